// Hit points, the invulnerability after a hit, death on the last point,
// revival two seconds back with one point, and the music and siren around them.
#include <gtest/gtest.h>

#include "car/CarRun.h"
#include "gameplay/CarScriptLinks.h"
#include "gameplay/GameLayerLinks.h"
#include "platform/core/GameObject.h"
#include "profile/GameData.h"

using namespace bw;
using bw::test::CarRun;
using bw::test::CarRunOptions;

namespace {

CarRunOptions car(int id) {
    CarRunOptions o;
    o.carId = id;
    return o;
}

TEST(CarHitPoints, ComeFromTheCarTableAndHitsWithinTwoSecondsAreIgnored) {
    CarRun r(car(3));  // 3 hit points
    r.start();
    CarScript* c = r.car();
    ASSERT_EQ(c->fullBlood, 3);
    ASSERT_EQ(c->curBlood, 3);
    // Each step runs its frames on from the step before, so the times add up: 10, 124, 136, 196
    // and 262 frames.
    struct Step {
        int framesBefore;  // at 60 fps
        int wantBlood;
    };
    // The hit at 1.9 s is ignored and must not restart the invulnerability. The next one comes 114
    // + 12 = 126 frames (2.1 s) after the first and counts, which it could not do if the ignored
    // hit had opened a new window. The last two steps repeat this with 60 + 66 frames.
    const Step steps[] = {
        {10, 2},   // first hit
        {114, 2},  // 1.9 s later: still invulnerable
        {12, 1},   // 2.1 s after the first hit
        {60, 1},   // 1 s later
        {66, 0},   // 2.1 s after the second: the last point, and death
    };
    for (const Step& s : steps) {
        r.frames(s.framesBefore);
        c->damage(1, nullptr);
        EXPECT_EQ(c->curBlood, s.wantBlood) << "after " << s.framesBefore << " frames";
    }
    EXPECT_EQ(r.level()->gameState, Consts::GameState::Pause) << "death pauses the run; Die is never entered";
    EXPECT_EQ(r.carState(), "Car_die");
    // Without this the last hit would be ignored as invulnerable, and the check would say nothing
    // about the floor at 0.
    c->restWuDiTime = 0;
    c->damage(1, nullptr);
    EXPECT_EQ(c->curBlood, 0) << "no hit point below 0";
}

TEST(CarHitPoints, AHitEmptiesTheFeverGaugeUnlessFeverRuns) {
    // The same hit is taken with fever off and on: 0.6 drops to 0 without fever and stays 0.6 with
    // it, while the hit animation plays in both cases.
    for (bool fever : {false, true}) {
        CarRun r(car(3));
        r.start();
        r.level()->feverProgress = 0.6f;
        r.level()->isFever = fever;
        r.car()->damage(1, nullptr);
        EXPECT_FLOAT_EQ(r.level()->feverProgress, fever ? 0.6f : 0.0f) << "fever " << fever;
        EXPECT_EQ(r.carState(), "Car_hit");
    }
}

TEST(CarHitPoints, AHitGivesDoubleTapsBackEvenInTheMiddleOfASpin) {
    CarRun r(car(3));
    r.start();
    // The spin takes the double tap away. The assert makes sure of that first, or the flag could
    // be true at the end without the hit having restored it.
    r.car()->rotateCar();
    ASSERT_FALSE(r.car()->isCanDoubleClick);
    r.car()->damage(1, nullptr);
    EXPECT_TRUE(r.car()->isCanDoubleClick);
}

TEST(CarMusic, AHitDucksTheMusicThenItComesBackToThePlayersVolume) {
    struct Case {
        float setting;
        float ducked;
        int stillRising;  // frames after the hit, at 0.4 a second
        int backUp;
    };
    // The frame counts bracket the climb back at 0.4 a second. From 0.2 to 1.0 is 0.8, so 2 s or
    // 120 frames, checked at 115 and 125; from 0.2 to 0.5 takes 45 frames, checked at 40 and 50. A
    // setting of 0.1 is already below the ducked level, so the hit must not raise it, and one
    // frame ends the recovery.
    for (const Case c : {Case{1.0f, 0.2f, 115, 125}, Case{0.5f, 0.2f, 40, 50}, Case{0.1f, 0.1f, 0, 1}}) {
        CarRun r(car(3));
        GameData::changeSetData<float>(SetData::volume, c.setting);
        r.start();
        r.car()->damage(1, nullptr);
        EXPECT_FLOAT_EQ(CarScriptLinks::musicVolume(), c.ducked) << c.setting;
        EXPECT_TRUE(r.car()->isResumeVolume);
        if (c.stillRising > 0) {
            r.frames(c.stillRising);
            EXPECT_TRUE(r.car()->isResumeVolume) << c.setting;
        }
        // Both counts start at the hit, so only the difference is left to run.
        r.frames(c.backUp - c.stillRising);
        EXPECT_FALSE(r.car()->isResumeVolume) << c.setting;
        EXPECT_FLOAT_EQ(CarScriptLinks::musicVolume(), c.setting) << c.setting;
    }
}

TEST(CarRevival, WindsTheClockBackTwoSecondsWithOneHitPoint) {
    struct Case {
        float deathAt;
        float wantClock;
    };
    // Death at 10.0 rewinds to 8.0. Death at 1.5 would give -0.5, so the clock stops at 0.
    for (const Case c : {Case{10.0f, 8.0f}, Case{1.5f, 0.0f}}) {
        CarRun r(car(3));
        r.start();
        r.runTo(c.deathAt);
        // The exact comparisons below need the clock on deathAt itself, not on whichever frame
        // came nearest to it.
        r.jumpTo(c.deathAt);
        CarScript* car = r.car();
        // The car has 3 points, so three hits kill it, provided the invulnerability is cleared
        // before each one.
        for (int i = 0; i < 3; ++i) {
            car->restWuDiTime = 0;
            car->damage(1, nullptr);
        }
        ASSERT_EQ(r.level()->gameState, Consts::GameState::Pause);
        r.frames(90);  // the offer is up; nothing moves meanwhile
        EXPECT_FLOAT_EQ(r.level()->passTime, c.deathAt);
        car->relive();
        EXPECT_EQ(car->curBlood, 1);
        EXPECT_EQ(car->fullBlood, 3);
        EXPECT_EQ(r.level()->gameState, Consts::GameState::Gaming);
        EXPECT_FLOAT_EQ(r.level()->passTime, c.wantClock) << c.deathAt;
        EXPECT_EQ(r.carState(), "Car_rebirth");
        // No frame runs between the revival and this reading, so relive itself has to place the
        // car.
        Vec3 at = r.carObj()->transform().position();
        EXPECT_NEAR(at.z, GameLayerLinks::roadPos(c.wantClock).z, 1e-3)
            << "the car is back on the rewound road at once";
    }
}

// Rewinding is a jump: an element the car passed before it died lies on the
// way back, and must be met when the car drives past it again, not on the jump.
TEST(CarRevival, TheRewindDoesNotSweepTheCarAcrossTheRoadItSkips) {
    CarRun r;
    r.start();
    r.jumpTo(9.0f);
    r.frames(1);
    r.car()->damage(1, nullptr);
    r.car()->restWuDiTime = 0;
    r.car()->damage(1, nullptr);
    ASSERT_EQ(r.level()->gameState, Consts::GameState::Pause);
    // The coin is placed after the death at 9.0, so the first pass cannot have collected it. At
    // 8.5 it lies inside the stretch from 7.0 to 9.0 that the rewind skips.
    GameObject* coin = r.spawn(BlockType::Coin, 8.5f);
    ASSERT_NE(coin, nullptr);
    r.car()->relive();  // back to 7.0
    r.frames(1);
    EXPECT_EQ(r.level()->gold, 0) << "swept across on the way back";
    r.runTo(8.7f);
    EXPECT_EQ(r.level()->gold, 10) << "met once on the way forward";
}

TEST(CarRevival, AHammerThatKilledTheCarIsRetimedToTheRewoundMusic) {
    CarRun r;  // 2 hit points
    r.start();
    // One hit leaves a single point, and the cleared invulnerability lets the hammer take it.
    r.car()->damage(1, nullptr);
    r.car()->restWuDiTime = 0;
    GameObject* hammer = r.spawn(BlockType::DaBaiChui, 1.0f, 0, "2");
    ASSERT_NE(hammer, nullptr);
    auto* item = hammer->getComponent<GameItemScript>();
    ASSERT_TRUE(r.tg().runUntil([&] { return r.car()->curBlood == 0; }, 90)) << "the hammer is the last hit";
    EXPECT_EQ(r.car()->hitSelfItem.get(), item);
    // The running swing is kept for comparison, because an active tween after the revival could
    // otherwise still be the old one.
    auto swingBefore = item->tween_dabaichui.core();
    ASSERT_NE(swingBefore, nullptr);
    r.car()->relive();
    EXPECT_NE(item->tween_dabaichui.core(), swingBefore) << "a new swing was started";
    EXPECT_TRUE(item->tween_dabaichui.isActive());
}

TEST(CarSiren, DeathStopsTheSirenKeepsItsStateAndRevivalStartsTheLoopAgain) {
    CarRun r;
    r.start();
    r.car()->policeSoundType = CarScript::PoliceSoundType::Mid;
    GameLayerLinks::playPoliceMid();
    r.car()->damage(1, nullptr);
    r.car()->restWuDiTime = 0;
    // The second hit takes the last of the default car's two points. The sound type must outlive
    // the death, since by then the loop itself is silent and no longer shows which one was
    // playing.
    r.car()->damage(1, nullptr);
    EXPECT_EQ(r.car()->policeSoundType, CarScript::PoliceSoundType::Mid);
    EXPECT_FALSE(CarScriptLinks::policeMidPlaying());
    EXPECT_TRUE(r.heard("police_fail"));
    r.car()->relive();
    EXPECT_TRUE(CarScriptLinks::policeMidPlaying());
}

TEST(CarSiren, AtTheFinishTheLoopFadesOutAndStops) {
    CarRun r;
    r.start();
    GameLayerLinks::playPoliceMid();
    ASSERT_TRUE(CarScriptLinks::policeMidPlaying());
    // The fade is measured from full volume: 60 frames at half a unit a second leave 0.5, and
    // silence comes at 120. The second stretch ends at frame 122, two frames past that.
    CarScriptLinks::setPoliceMidVolume(1);
    r.car()->isSmallPoliceSound = true;
    r.frames(60);  // half a second a second
    EXPECT_NEAR(CarScriptLinks::policeMidVolume(), 0.5f, 0.01f);
    r.frames(62);
    EXPECT_FALSE(CarScriptLinks::policeMidPlaying());
}

}  // namespace
