// A shipped song's level built for real: the setup screen opens over it, and
// a tap on it starts the run through the camera's start animation.
#include <gtest/gtest.h>

#include "gameplay/CarComponents.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "profile/GameData.h"
#include "setup/GameSetCarLayer.h"
#include "support/ScreenFixture.h"

using namespace bw;
using bw::test::ScreenFixture;

namespace {

TEST(RunStart, TheSetupScreensTapStartsTheRunOnceTheStartAnimationEnds) {
    registerCarComponents();
    ScreenFixture fx;
    GameData::changeUsingCar(1);
    Ref<GameObject> obj(instantiate("Prefabs/Layers/GameLayer"));
    ASSERT_TRUE(obj);
    GameLayer* level = obj->getComponent<GameLayer>();
    ASSERT_NE(level, nullptr);
    level->init(1001, 0);
    fx.frames(1);
    GameSetCarLayer* setup = GameSetCarLayer::s_instance();
    ASSERT_NE(setup, nullptr);
    GameUILayer* hud = GameUILayer::s_instance();
    ASSERT_NE(hud, nullptr);
    // The HUD already exists while the setup screen is open, but scale zero keeps it out of sight
    // until the tap.
    EXPECT_FLOAT_EQ(hud->transform().localScale().x, 0.0f);
    EXPECT_EQ(level->gameState, Consts::GameState::Ready);
    // Sixty idle frames show that no timer starts the run by itself.
    fx.frames(60);
    EXPECT_EQ(level->gameState, Consts::GameState::Ready) << "the run waits for the tap";

    fx.tap({0, 100});
    fx.frames(1);
    // The instance is asked for again because the setup pointer taken earlier must not be used
    // once the screen has closed.
    EXPECT_EQ(GameSetCarLayer::s_instance(), nullptr);
    EXPECT_FLOAT_EQ(hud->transform().localScale().x, 1.0f);
    // The animation's length is not fixed here: frames run until Gaming is reached, 600 at the
    // most, and a timeout ends the test.
    ASSERT_TRUE(fx.tg().runUntil([&] { return level->gameState == Consts::GameState::Gaming; }, 600));
    EXPECT_TRUE(hud->btn_pause->activeSelf());
    float t = level->passTime;
    fx.frames(30);
    EXPECT_GT(level->passTime, t);
}

}  // namespace
