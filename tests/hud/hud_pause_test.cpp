// The pause panel and the double-tap lesson.
#include <gtest/gtest.h>

#include "gameplay/CarScript.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "support/ScreenFixture.h"

using namespace bw;
using bw::test::ScreenFixture;

namespace {

using State = Consts::GameState;

class PauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        level = fx.bareLevel();
        hud = fx.openHud();
        ASSERT_NE(hud, nullptr);
        hud->transform().setLocalScale({1, 1, 1});
    }
    void click(GameObject* node) { node->getComponent<Button>()->click(); }
    // The shipped car, on its last hit point.
    CarScript* carWithOneHitPoint() {
        GameObject* obj = instantiate("Prefabs/Car/Car1");
        if (!obj) return nullptr;
        CarScript* car = obj->getComponent<CarScript>();
        if (!car) car = obj->addComponent<CarScript>();
        car->curBlood = 1;
        return car;
    }
    // Moves the engine's clock on without a frame, as time between two taps passes.
    void advanceClockMs(int ms) { fx.tg().engine().timeState().startMs += ms; }

    ScreenFixture fx;
    GameLayer* level = nullptr;
    GameUILayer* hud = nullptr;
};

TEST_F(PauseTest, PauseHoldsTheRunClockAndContinueLetsItRunAgain) {
    click(hud->btn_pause.get());
    EXPECT_TRUE(hud->panel_pause->activeSelf());
    EXPECT_EQ(level->gameState, State::Pause);
    float held = level->passTime;
    fx.frames(30);
    EXPECT_FLOAT_EQ(level->passTime, held);
    click(hud->panel_pause->find("btn_continue"));
    EXPECT_FALSE(hud->panel_pause->activeSelf());
    EXPECT_EQ(level->gameState, State::Gaming);
    fx.frames(30);
    EXPECT_NEAR(level->passTime, held + 0.5f, 1e-3f);
}

TEST_F(PauseTest, PauseDoesNothingOnceTheFinishFlagIsReached) {
    level->isArriveEndFlag = true;
    hud->onClickPause();
    EXPECT_FALSE(hud->panel_pause->activeSelf());
    EXPECT_EQ(level->gameState, State::Gaming);
}

// In the second between a death and the revive offer the run waits in Pause
// as well; neither the pause button nor a Continue may take a car without
// hit points back onto the road.
TEST_F(PauseTest, ADeadCarIsNeitherPausedNorContinued) {
    CarScript* car = carWithOneHitPoint();
    ASSERT_NE(car, nullptr);
    car->damage(1, nullptr);
    ASSERT_EQ(car->curBlood, 0);
    EXPECT_TRUE(level->isCarDead());
    EXPECT_FALSE(level->isPausedAlive());
    click(hud->btn_pause.get());
    EXPECT_FALSE(hud->panel_pause->activeSelf()) << "no pause panel over a dead car";
    hud->onClickContinue();
    EXPECT_EQ(level->gameState, State::Pause);
    float held = level->passTime;
    fx.frames(10);
    EXPECT_FLOAT_EQ(level->passTime, held) << "the run clock waits for the revive offer";
}

TEST_F(PauseTest, ACarThatDiesUnderTheLessonStaysDeadWhenTheLessonEnds) {
    CarScript* car = carWithOneHitPoint();
    ASSERT_NE(car, nullptr);
    hud->guideDoubleClick();
    fx.frames(290);
    car->damage(1, nullptr);  // a hammer still touching the car as the lesson holds the run
    ASSERT_EQ(car->curBlood, 0);
    fx.frames(11);  // the lesson ends by itself, before the revive offer would end the run
    EXPECT_FALSE(hud->panel_doubleClickGuide->activeSelf());
    EXPECT_EQ(level->gameState, State::Pause);
    EXPECT_TRUE(level->isCarDead());
}

TEST_F(PauseTest, ExitEndsTheRunAsFailedAtNormalTimeScale) {
    LogCapture log;
    hud->onClickPause();
    Time::setTimeScale(0);
    click(hud->panel_pause->find("btn_home"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(log.contains("GameLayer.GameOver: the run ends, failure"));
    EXPECT_EQ(GameLayer::s_instance(), nullptr);
}

TEST_F(PauseTest, TheLessonHoldsTheRunWithoutThePausePanelAndEndsByItselfAfterFiveSeconds) {
    hud->guideDoubleClick();
    EXPECT_TRUE(hud->panel_doubleClickGuide->activeSelf());
    EXPECT_FALSE(hud->panel_pause->activeSelf());
    EXPECT_EQ(level->gameState, State::Pause);
    fx.frames(299);
    EXPECT_TRUE(hud->panel_doubleClickGuide->activeSelf());
    EXPECT_EQ(fx.countSent("event:tutorial_doubleclick"), 0);
    fx.frames(1);
    EXPECT_FALSE(hud->panel_doubleClickGuide->activeSelf());
    EXPECT_EQ(level->gameState, State::Gaming);
    EXPECT_EQ(fx.countSent("event:tutorial_doubleclick"), 1);
}

TEST_F(PauseTest, TwoTapsCloserThan300MsEndTheLessonAtOnceAndOnlyOnce) {
    struct Case {
        int gapMs;
        bool endsAtOnce;
    };
    for (Case c : {Case{299, true}, Case{300, false}, Case{1000, false}}) {
        SCOPED_TRACE(c.gapMs);
        hud->guideDoubleClick();
        hud->onClickDoubleGuide();
        advanceClockMs(c.gapMs);
        hud->onClickDoubleGuide();
        EXPECT_EQ(!hud->panel_doubleClickGuide->activeSelf(), c.endsAtOnce);
        EXPECT_EQ(level->gameState == State::Gaming, c.endsAtOnce);
        int lessons = fx.countSent("event:tutorial_doubleclick");
        fx.frames(301);  // the automatic end: cancelled after a double tap, due otherwise
        EXPECT_FALSE(hud->panel_doubleClickGuide->activeSelf());
        EXPECT_EQ(fx.countSent("event:tutorial_doubleclick"), c.endsAtOnce ? lessons : lessons + 1);
        EXPECT_EQ(level->gameState, State::Gaming);
        advanceClockMs(5000);
    }
}

TEST_F(PauseTest, TheLevelShowsTheLessonWhenTheRunClockReachesItsTime) {
    level->doubleClickTime = 5.4f;
    fx.frames(318);  // 5.3 s
    EXPECT_FALSE(hud->panel_doubleClickGuide->activeSelf());
    fx.frames(12);  // 5.5 s
    EXPECT_TRUE(hud->panel_doubleClickGuide->activeSelf());
    EXPECT_EQ(level->gameState, State::Pause);
}

}  // namespace
