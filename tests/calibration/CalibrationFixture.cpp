/*
 * Drives a booted game through its ScreenFixture: pointer calls convert a canvas point to screen
 * coordinates and queue the event, which then waits for a frame to run. tapOn runs those frames
 * itself, while down, move and up leave that to the caller.
 */
#include "CalibrationFixture.h"

#include <algorithm>

#include "audio/AudioScript.h"
#include "home/MainLayerScript.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

namespace bw::test {

namespace {

TestGameOptions optionsFor(int fps, int width, int height) {
    TestGameOptions o;
    o.fps = fps;
    o.width = width;
    o.height = height;
    return o;
}

}  // namespace

// The limit scales with the frame rate, so it stays at 30 seconds of game time: 1800 frames at 60
// fps, 3600 at 120.
CalibrationScreen::CalibrationScreen(int fps, int width, int height)
    : fx_(std::make_unique<ScreenFixture>(optionsFor(fps, width, height))) {
    // At a high frame rate the start-up screen needs more frames than the fixture waits.
    fx_->tg().runUntil([] { return MainLayerScript::s_instance() != nullptr; }, 30 * fps);
    frames(1);
}

void CalibrationScreen::down(Vec2 p) {
    fx_->tg().engine().inputState().push({PointerEvent::Down, Canvas::canvasToScreen(p)});
}

void CalibrationScreen::move(Vec2 p) {
    fx_->tg().engine().inputState().push({PointerEvent::Move, Canvas::canvasToScreen(p)});
}

void CalibrationScreen::up(Vec2 p) {
    fx_->tg().engine().inputState().push({PointerEvent::Up, Canvas::canvasToScreen(p)});
}

void CalibrationScreen::tapOn(const GameObject* node) {
    // The centre is read once, so press and release hit the same point even if the node moves or
    // scales while pressed.
    Vec2 p = centreOf(node);
    down(p);
    frames(1);
    up(p);
    frames(1);
}

bool CalibrationScreen::started(const std::string& sound) {
    auto names = fx_->playingSounds();
    bool playing = std::any_of(names.begin(), names.end(),
                               [&](const std::string& n) { return n == sound || n == "Audios/" + sound; });
    // Only the change from silent to playing counts; a name not asked about before starts as
    // silent.
    bool rising = playing && !wasPlaying_[sound];
    wasPlaying_[sound] = playing;
    return rising;
}

void CalibrationScreen::playSomeMusic() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playMusic("Audios/song/song_1001", true);
}

bool CalibrationScreen::musicPlaying() {
    AudioScript* a = AudioScript::s_audioScript();
    return a && a->musicPlayer() && a->musicPlayer()->isPlaying();
}

}  // namespace bw::test
