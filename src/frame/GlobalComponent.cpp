/*
 * Measures the screen when it awakes, makes itself reachable through s_instance until it is
 * destroyed, and drives the analytics every frame. In debug configurations the same update also
 * maintains the frame-rate text.
 */
#include "frame/GlobalComponent.h"

#include "frame/Instance.h"
#include "platform/core/DeviceId.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "profile/Config.h"
#include "services/AnalyticsUtil.h"
#include "util/ShowFPS.h"

namespace bw {

void GlobalComponent::describe(Fields<GlobalComponent>& f) {
    f.ref("Canvas_bg", &GlobalComponent::Canvas_bg)
        .ref("Canvas", &GlobalComponent::Canvas)
        .ref("MainWorld", &GlobalComponent::MainWorld)
        .ref("UICamera", &GlobalComponent::UICamera)
        .ref("WorldCamera", &GlobalComponent::WorldCamera)
        .ref("Text_fps", &GlobalComponent::Text_fps)
        .ref("world", &GlobalComponent::world)
        .ref("carPoint", &GlobalComponent::carPoint)
        .ref("mainWorldLight", &GlobalComponent::mainWorldLight)
        .ref("cheku_bg_circle", &GlobalComponent::cheku_bg_circle);
}

GlobalComponent* GlobalComponent::s_instance() { return instanceOf<GlobalComponent>(); }

// Scales the pixels outside the safe area to the 1560-high layout: 2340 high with a safe height of
// 2250 gives 90 * (1560 / 2340) = 60. A height of zero or less answers 0, which avoids the
// division.
float GlobalComponent::computeLiuhaiHeight(int screenHeight, int safeAreaHeight) {
    if (screenHeight <= 0) return 0;
    return static_cast<float>(screenHeight - safeAreaHeight) * (1560.0f / static_cast<float>(screenHeight));
}

// The flag is kept in the game's state under this local type, so a fresh Game starts with it off.
// Calling this without a live game aborts.
bool& GlobalComponent::fpsSwitch() {
    struct FpsSwitch {
        bool on = false;
    };
    return gameState<FpsSwitch>().on;
}

void GlobalComponent::awake() {
    registerInstance(this);
    int w = Screen::width(), h = Screen::height();
    liuhaiHeight = computeLiuhaiHeight(h, Screen::safeArea().height);
    Log::info(strf("Screen.width=", w, "  Screen.height", h, "  liuhaiHeight=", liuhaiHeight));
    Screen::setTargetFrameRate(60);
    defaultResolution = {w, h};
}

void GlobalComponent::onDestroy() { unregisterInstance(this); }

void GlobalComponent::update(float) {
    AnalyticsUtil::update();
    if (!Config::getConfigData().isDebug) return;
    Text* fps = Text_fps.get();
    if (!fps) return;
    // Switching off has to blank the text, or the last figure would stay on screen.
    if (!fpsSwitch()) {
        fps->setText("");
        return;
    }
    if (!ShowFPS::countDown(fpsFlag)) return;
    // Unscaled time keeps the figure independent of the game's time scale; 0.016 s shows 62, and a
    // zero step shows 0.
    float dt = Time::unscaledDeltaTime();
    fps->setText("fps:" + std::to_string(dt > 0 ? static_cast<int>(1.0f / dt) : 0));
}

std::string GlobalComponent::getUID() const { return deviceUniqueIdentifier(Engine::current().dataDir()); }

}  // namespace bw
