// A booted headless game at a chosen frame rate and screen size for the
// calibration and sensitivity screens: opens a screen as the settings do,
// drives the pointer in screen pixels and watches the sound effects.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "frame/LayerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "support/ScreenFixture.h"

namespace bw::test {

class CalibrationScreen {
public:
    explicit CalibrationScreen(int fps = 60, int width = 720, int height = 1560);

    ScreenFixture& fx() { return *fx_; }
    void frames(int n) { fx_->frames(n); }
    float dt() const { return fx_->dt(); }

    // Opens the screen as the settings tab does and runs the frame that starts it.
    template <class T>
    T* open(LayerManager::Layer layer) {
        GameObject* o = LayerManager::showLayer(layer, false);
        T* c = o ? o->getComponent<T>() : nullptr;
        frames(1);
        return c;
    }

    // Pointer events at a point of the main canvas, applied on the next frame.
    void down(Vec2 canvasPoint);
    void move(Vec2 canvasPoint);
    void up(Vec2 canvasPoint);
    // A press and, a frame later, its release over the node's centre.
    void tapOn(const GameObject* node);

    // Whether an effect player started `sound` since the last call (call once a frame).
    bool started(const std::string& sound);
    // Plays a shipped song on the music player, as the home screen's preview does.
    static void playSomeMusic();
    static bool musicPlaying();

private:
    std::unique_ptr<ScreenFixture> fx_;
    std::map<std::string, bool> wasPlaying_;
};

}  // namespace bw::test
