// The testers' hidden panel. It sits in the scene from start-up, shrunk to
// nothing (scale 0), and opens with a swipe to the right across the top of
// the screen, but only in a debug configuration. Its switches are read by the
// run, the settlement and the advertising; its buttons change the profile or
// the running song.
//
// Sources: DebugPanelScript.cpp (opening, switches, the speed field),
// DebugPanelButtons.cpp (the buttons), DebugPanelRun.cpp (what the buttons do
// to a running song).
#pragma once
#include <optional>
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bw {

class GameLayer;
class InputField;

class DebugPanelScript : public Component {
public:
    // Both ends of the opening swipe lie at least this high (interface units,
    // origin at the centre), and it travels more than kOpenSwipe to the right.
    static constexpr float kOpenMinHeight = 580.0f;
    static constexpr float kOpenSwipe = 100.0f;
    static constexpr int kGrant = 10000;
    static constexpr int kGrantExp = 36000;
    static constexpr float kMusicStep = 5.0f;
    static constexpr float kLowResolution = 0.6f;

    static void describe(Fields<DebugPanelScript>& f);
    static DebugPanelScript* s_instance();

    Ref<InputField> carSpeed;  // when it holds a number, the run's road speed
    Vec2 touchBegin;
    bool isOpenAd = true;
    bool isWuDi = false;
    bool isSanXing = false;
    bool isShowFPS = false;

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

    static bool isSwipeToOpen(Vec2 begin, Vec2 end);
    bool isShown() const;
    void show();
    void onClickClose();
    // The speed field's number, when it holds a usable one (finite, above 0).
    std::optional<float> speedOverride() const;
    static std::optional<float> parseSpeed(const std::string& text);

    // One switch of the panel, by its button's name ("btn_wudi", ...).
    void onClickSwitch(const std::string& name);
    bool switchState(const std::string& name) const;

    // --- Buttons (DebugPanelButtons.cpp) ---
    void onClickMusicForward();
    void onClickToEnd();
    void onClickDamage();
    void onClickGameOver();
    void onClickAddGold();
    void onClickAddDiamond();
    void onClickClearData();
    void onClickUnlockSongs();
    void onClickUnlockCars();
    void onClickAddExp();
    void onClickAdTest();
    void onClickDevice();
    void onClickABValue();
    void onClickResolution();
    void onClickResolutionScale(float scale);
    // Removes everything inside the folder, keeping the folder; answers the entries removed.
    static int clearFolder(const std::string& folder);

private:
    void bindButtons();
    void applySwitches();
    void refreshLabel(const std::string& name);
    // The running level, or null after the "not in a game" toast.
    static GameLayer* runOrToast();
    // Moves the run's clock and music to `t` and puts the car there at once.
    static void jumpRunTo(GameLayer& run, float t);
};

}  // namespace bw
