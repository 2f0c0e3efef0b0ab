/*
 * Drives the tap-along from a single clock, trackTime_, that update() advances by the frame time.
 * begin() resets the clock and the analysis; each frame then starts due clicks, judges a new tap
 * and checks for the end of the track. finish() shows the outcome, and the buttons pass it to the
 * owner through onAccept and onBack. The panel does not hide itself: that is left to those
 * callbacks.
 */
#include "calibration/TapAlongPanel.h"

#include <cmath>
#include <string>

#include "audio/AudioScript.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "util/CommonUtil.h"
#include "util/LanguageManager.h"

namespace bw {

namespace {

void playSound(const char* name) {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound(name, 1.0f);
}

std::string signedMs(double ms) {
    long v = std::lround(ms);
    return (v > 0 ? "+" : "") + std::to_string(v);
}

// Replaces just the first "[0]" of the translated text; a text without that mark is returned
// unchanged.
std::string withValue(const std::string& key, const std::string& value) {
    std::string s = LanguageManager::getValueByKey(key);
    if (size_t at = s.find("[0]"); at != std::string::npos) s.replace(at, 3, value);
    return s;
}

void show(const Ref<Button>& b, bool on) {
    if (b) b->gameObject()->setActive(on);
}

}  // namespace

void TapAlongPanel::describe(Fields<TapAlongPanel>& f) {
    f.ref("obj_tapArea", &TapAlongPanel::obj_tapArea)
        .ref("obj_errors", &TapAlongPanel::obj_errors)
        .ref("text_tip", &TapAlongPanel::text_tip)
        .ref("text_proposal", &TapAlongPanel::text_proposal)
        .ref("btn_accept", &TapAlongPanel::btn_accept)
        .ref("btn_again", &TapAlongPanel::btn_again)
        .ref("btn_back", &TapAlongPanel::btn_back);
}

std::vector<double> TapAlongPanel::beatTimes() {
    std::vector<double> t;
    for (int b = 0; b < kBeats; ++b) t.push_back(beatTime(b));
    return t;
}

void TapAlongPanel::awake() {
    Ref<TapAlongPanel> self(this);
    auto bind = [&self](Ref<Button>& b, void (TapAlongPanel::*handler)()) {
        if (!b) return;
        b->removeAllListeners();
        b->addListener([self, handler] {
            if (TapAlongPanel* me = self.get()) (me->*handler)();
        });
    };
    bind(btn_accept, &TapAlongPanel::onClickAccept);
    bind(btn_again, &TapAlongPanel::onClickAgain);
    bind(btn_back, &TapAlongPanel::onClickBack);
}

void TapAlongPanel::begin() {
    // A new analysis drops the old taps and also the beat times that the previous run had moved to
    // its own frames.
    analysis_ = TapAlongAnalysis(beatTimes());
    trackTime_ = 0;
    nextClick_ = 0;
    running_ = true;
    for (int b = 0; b < kBeats; ++b)
        if (Text* t = errorText(b)) t->setText("-");
    if (Text* t = text_tip.get()) t->setText(LanguageManager::getValueByKey("tap_along_hint"));
    if (Text* t = text_proposal.get()) t->setText("");
    show(btn_accept, false);
    show(btn_again, false);
}

void TapAlongPanel::stop() { running_ = false; }

void TapAlongPanel::update(float dt) {
    if (!running_) return;
    trackTime_ += dt;
    // Clicks come before the tap, so a tap on the frame where a beat sounds is measured against
    // the time that beat really started.
    playDueClicks(dt);
    // A tap is seen on the first frame after the finger came down, as the run's steering sees it.
    if (Input::getMouseButtonDown() && CommonUtil::mousePosIsInContent(obj_tapArea.get())) {
        int beat = analysis_.addTap(trackTime_);
        if (beat >= 0) showError(beat);
    }
    // The last beat is due at 1.0 + 11 * 0.6 = 7.6 s, so the track ends on the first frame after
    // 7.85 s, leaving the full tap distance for a late tap.
    if (trackTime_ > beatTime(kBeats - 1) + TapAlongAnalysis::kMaxDistanceSeconds) finish();
}

// Half a frame of lead picks the nearer frame. With dt at 0.02 s, the first beat, due at 3.4 s,
// starts on the first frame at or after 3.39 s, and that frame's time replaces 3.4 in the
// analysis. The loop lets one long frame catch up on several clicks.
void TapAlongPanel::playDueClicks(float dt) {
    // A click can only start on a frame: the one nearest its time, which then is the beat's time.
    while (nextClick_ < kCountIn + kBeats && trackTime_ >= clickTime(nextClick_) - dt * 0.5) {
        bool countIn = nextClick_ < kCountIn;
        playSound(countIn ? kCountInSound : kBeatSound);
        if (!countIn) analysis_.setBeatTime(nextClick_ - kCountIn, trackTime_);
        ++nextClick_;
    }
}

// Returns null when the row, the cell or its Text is absent, and callers then skip the display
// while the tap still counts.
Text* TapAlongPanel::errorText(int beat) const {
    GameObject* row = obj_errors.get();
    GameObject* cell = row ? row->find("e" + std::to_string(beat)) : nullptr;
    return cell ? cell->getComponent<Text>() : nullptr;
}

void TapAlongPanel::showError(int beat) {
    if (Text* t = errorText(beat))
        if (auto e = analysis_.errorMs(beat)) t->setText(signedMs(*e));
}

// With fewer than four judged taps there is no proposal: the text says so and accept stays hidden,
// leaving another try.
void TapAlongPanel::finish() {
    running_ = false;
    std::optional<int> proposal = analysis_.proposedCalibrationMs();
    if (Text* t = text_proposal.get())
        t->setText(proposal ? withValue("tap_along_result", signedMs(*proposal))
                            : LanguageManager::getValueByKey("tap_along_few"));
    show(btn_accept, proposal.has_value());
    show(btn_again, true);
}

void TapAlongPanel::onClickAccept() {
    std::optional<int> proposal = analysis_.proposedCalibrationMs();
    // A proposal exists as soon as four taps are in, so the running check keeps an unfinished
    // track from being accepted.
    if (running_ || !proposal) return;
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
    if (onAccept) onAccept(*proposal);
}

void TapAlongPanel::onClickAgain() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
    begin();
}

void TapAlongPanel::onClickBack() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
    // Stopped before the owner is told, so the track stays quiet even when no onBack is set.
    stop();
    if (onBack) onBack();
}

}  // namespace bw
