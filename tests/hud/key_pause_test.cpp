// The run's pause from the keyboard, a controller and the window losing the focus.
#include <gtest/gtest.h>

#include "frame/LayerManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "support/ScreenFixture.h"

using namespace bw;
using bw::test::ScreenFixture;

namespace {

using State = Consts::GameState;

class KeyPauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The focus, key and pad tests all begin from this state: a bare level already in Gaming,
        // with its HUD open.
        LayerManager::useKeys();
        level = fx.bareLevel();
        hud = fx.openHud();
        ASSERT_NE(hud, nullptr);
        // No start animation is played here, so the HUD's full scale and its active pause button,
        // which a real start brings about, are set by hand.
        hud->transform().setLocalScale({1, 1, 1});
        hud->btn_pause->setActive(true);
        fx.frames(1);
        // A fatal failure in SetUp keeps the test body from running, so the bodies use level and
        // hud without checking them.
        ASSERT_EQ(level->gameState, State::Gaming);
    }
    Engine& engine() { return fx.tg().engine(); }
    // Both halves must hold: a paused state without its panel, or a panel over a running level,
    // does not count.
    bool paused() const { return level->gameState == State::Pause && hud->panel_pause->activeSelf(); }

    ScreenFixture fx;
    GameLayer* level = nullptr;
    GameUILayer* hud = nullptr;
};

TEST_F(KeyPauseTest, LosingTheWindowsFocusPausesTheRunWithItsPanel) {
    engine().screen().hasFocus = false;
    fx.frames(1);
    EXPECT_TRUE(paused());
    // Taken once the pause is in force, so the 30 frames after it must add nothing.
    float held = level->passTime;
    fx.frames(30);
    EXPECT_FLOAT_EQ(level->passTime, held);
    // Coming back leaves the choice to the player: the panel stays until Continue.
    engine().screen().hasFocus = true;
    fx.frames(5);
    EXPECT_TRUE(paused());
}

TEST_F(KeyPauseTest, EscapePausesAndEscapeAgainContinues) {
    engine().inputState().pushKey(Key::Escape);
    fx.frames(1);
    EXPECT_TRUE(paused());
    engine().inputState().pushKey(Key::Escape);
    fx.frames(1);
    EXPECT_EQ(level->gameState, State::Gaming);
    EXPECT_FALSE(hud->panel_pause->activeSelf());
}

TEST_F(KeyPauseTest, StartPausesAndAPressesThePanelsContinue) {
    InputState& in = engine().inputState();
    // The pad is announced under id 2 before a button of that id is sent, and both events wait for
    // the same frame.
    in.pushPad({PadEvent::Added, 2});
    in.pushPad({PadEvent::Button, 2, PadButton::Start, true});
    fx.frames(1);
    ASSERT_TRUE(paused());
    in.pushPad({PadEvent::Button, 2, PadButton::A, true});
    fx.frames(1);
    EXPECT_EQ(level->gameState, State::Gaming) << "Continue is the panel's default";
}

}  // namespace
