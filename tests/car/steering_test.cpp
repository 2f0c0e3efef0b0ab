// Steering from pointer drags: gain, frame time, range, tilt and drift, and
// the double-tap spin with its 300 ms window.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "car/CarRun.h"
#include "platform/core/GameObject.h"
#include "profile/GameTempData.h"

using namespace bw;
using bw::test::CarRun;
using bw::test::CarRunOptions;

namespace {

float lateral(const CarRun& r) { return r.carParent()->transform().localPosition().x; }

float yaw(const CarRun& r) {
    float y = r.carParent()->transform().localEulerAngles().y;
    return y >= 180 ? y - 360 : y;
}

// A press at x0, then one move per frame by each step.
void drag(CarRun& r, float x0, std::initializer_list<float> steps) {
    r.press(x0);
    r.frames(1);
    float x = x0;
    for (float s : steps) {
        x += s;
        r.moveTo(x);
        r.frames(1);
    }
}

TEST(CarSteering, MovesByPixelsTimesSensitivityTimesFrameTimeWithinTheRange) {
    struct Case {
        int fps;
        float sensitivity;
        std::initializer_list<float> steps;
        float want;
    };
    const Case cases[] = {
        {60, 0.9f, {100}, 1.5f},            // the reference drag
        {30, 0.9f, {100}, 3.0f},            // the same finger movement at half the frame rate goes twice as far
        {60, 1.0f, {-60}, -1.0f},           // leftwards
        {60, 0.9f, {100, 100, 100}, 4.0f},  // 4.5 would pass the right edge
        {60, 0.9f, {-400}, -4.0f},          // and the left one
        {60, 2.0f, {30, -30}, 0.0f},        // there and back
    };
    for (const Case& c : cases) {
        CarRunOptions o;
        o.fps = c.fps;
        o.sensitivity = c.sensitivity;
        CarRun r(o);
        r.start();
        EXPECT_FLOAT_EQ(r.car()->sensitivity, c.sensitivity) << "the car takes the player's setting";
        drag(r, 300, c.steps);
        EXPECT_NEAR(lateral(r), c.want, 1e-4) << c.fps << " fps, sensitivity " << c.sensitivity;
    }
}

TEST(CarSteering, NoSteeringBeforeTheRunStarts) {
    CarRun r;
    drag(r, 300, {100, 100});
    EXPECT_FLOAT_EQ(lateral(r), 0);
    r.start();
    drag(r, 300, {100});
    EXPECT_NEAR(lateral(r), 1.5f, 1e-4);
}

TEST(CarSteering, TiltFollowsFlicksOfMoreThanTwoPixels) {
    struct Case {
        float dx;
        float wantTarget;
    };
    const Case cases[] = {{2.0f, 0}, {2.5f, 3.75f}, {-4.0f, -6.0f}, {10.0f, 10.0f}, {-80.0f, -10.0f}};
    for (const Case& c : cases) {
        CarRun r;
        r.start();
        drag(r, 300, {c.dx});
        EXPECT_FLOAT_EQ(r.car()->curTargetAngle_y, c.wantTarget) << "dx " << c.dx;
        EXPECT_NE(lateral(r), 0.0f) << "every step moves the car, tilted or not";
        float steepest = 0;
        for (int i = 0; i < 14; ++i) {
            r.frames(1);
            if (std::fabs(yaw(r)) > std::fabs(steepest)) steepest = yaw(r);
        }
        EXPECT_NEAR(steepest, c.wantTarget, 0.05f) << "dx " << c.dx;
    }
}

TEST(CarSteering, ARunningTiltGivesWayOnlyToTheOtherWayOrASteeperOne) {
    CarRun r;
    r.start();
    struct Step {
        float dx;
        float wantTarget;
    };
    // One drag, a step a frame, all within the 0.2 s of the first lean.
    const Step steps[] = {{4, 6}, {3, 6}, {5, 7.5f}, {4, 7.5f}, {-3, -4.5f}, {-2.5f, -4.5f}, {-6, -9}};
    r.press(300);
    r.frames(1);
    float x = 300;
    for (const Step& s : steps) {
        x += s.dx;
        r.moveTo(x);
        r.frames(1);
        EXPECT_FLOAT_EQ(r.car()->curTargetAngle_y, s.wantTarget) << "step " << s.dx;
    }
}

TEST(CarSteering, TheDriftAfterATiltIsNotClampedUntilTheNextStep) {
    CarRun r;
    r.start();
    drag(r, 100, {400});  // to the right edge, tilted by 10 degrees
    ASSERT_FLOAT_EQ(lateral(r), 4.0f);
    // 0.2 s to lean, then 1 x 0.15 s back upright while drifting 0.9 further out.
    r.frames(30);
    EXPECT_EQ(r.car()->curTargetAngle_y, 0);
    EXPECT_NEAR(lateral(r), 4.9f, 1e-3);
    EXPECT_NEAR(yaw(r), 0, 0.01f);
    r.moveTo(501);  // a one-pixel step
    r.frames(1);
    EXPECT_FLOAT_EQ(lateral(r), 4.0f);
}

// What a player (and the autopilot) allows for: from any frame of the straightening,
// where the car is plus the drift still to come is where it comes to rest.
TEST(CarSteering, TheDriftStillToComeIsWhereTheLeanLeavesTheCar) {
    for (float flick : {12.0f, -5.0f}) {
        CarRun r;
        r.start();
        drag(r, 300, {flick});
        std::vector<float> predicted;
        float leanedAt = 0;
        for (int i = 0; i < 30; ++i) {
            r.frames(1);
            if (r.car()->curTargetAngle_y != 0) continue;
            if (predicted.empty()) leanedAt = lateral(r);
            predicted.push_back(lateral(r) + r.car()->driftToCome());
        }
        ASSERT_FALSE(predicted.empty()) << "the car straightened up";
        EXPECT_NEAR(yaw(r), 0, 0.01f);
        EXPECT_GT(std::fabs(lateral(r) - leanedAt), 0.2f) << "it drifted on";
        for (float p : predicted) EXPECT_NEAR(p, lateral(r), 0.02f) << "flick " << flick;
    }
}

// At 1000 frames a second every millisecond is a frame, so the window's edge can be pinned.
TEST(CarDoubleTap, TwoPressesAtMost300MsApartSpinTheCar) {
    struct Case {
        int gapMs;
        bool spins;
    };
    for (const Case c : {Case{300, true}, Case{301, false}, Case{120, true}}) {
        CarRunOptions o;
        o.fps = 1000;
        CarRun r(o);
        r.start();
        r.tap();
        EXPECT_TRUE(r.car()->isCanDoubleClick) << "one press is not a double tap";
        r.frames(c.gapMs - 1);
        r.tap();
        EXPECT_EQ(r.carState() == "yuandixuanzhuan", c.spins) << c.gapMs << " ms";
        EXPECT_EQ(r.car()->isCanDoubleClick, !c.spins) << c.gapMs << " ms";
        EXPECT_EQ(r.cameraState() == "jingtou_yuandixuanzhuan", c.spins) << c.gapMs << " ms";
    }
}

TEST(CarDoubleTap, AfterASpinTapsWaitForTheLandingEventOfItsAnimation) {
    CarRunOptions o;
    o.fps = 1000;
    CarRun r(o);
    r.start();
    r.tap();
    r.frames(99);
    r.tap();
    ASSERT_EQ(r.carState(), "yuandixuanzhuan");
    r.frames(99);
    r.tap();  // a third press 100 ms later
    EXPECT_FALSE(r.car()->isCanDoubleClick);
    EXPECT_GT(r.car()->animator->stateTime(), 0.09f) << "the spin was not started again";
    // The spin's clip raises its landing event at its end (0.5 s).
    r.frames(400);
    EXPECT_TRUE(r.car()->isCanDoubleClick);
    r.tap();
    r.frames(199);
    r.tap();
    EXPECT_FALSE(r.car()->isCanDoubleClick) << "a new double tap spins again";
    EXPECT_LT(r.car()->animator->stateTime(), 0.01f);
}

}  // namespace

namespace {

// With ghost recording on, steering steps are sampled (every second one at a
// fast frame rate) and every spin is marked, times and offsets to 0.01.
TEST(CarGhostSamples, SteeringStepsAndSpinsAreSampled) {
    struct Case {
        int fps;
        size_t wantPlain;  // after four steering steps of one pixel
        float wantX;
    };
    for (const Case c : {Case{60, 2, 0.06f}, Case{30, 4, 0.12f}}) {
        CarRunOptions o;
        o.fps = c.fps;
        CarRun r(o);
        r.start();
        r.car()->isRecordPath = true;
        GameTempData::ghostPathDataList().clear();
        drag(r, 300, {1, 1, 1, 1});
        auto& samples = GameTempData::ghostPathDataList();
        EXPECT_EQ(samples.size(), c.wantPlain) << c.fps << " fps";
        r.frames(3);  // a hold without movement is no step
        EXPECT_EQ(samples.size(), c.wantPlain);
        r.jumpTo(1.2371f);
        r.car()->rotateCar();
        ASSERT_FALSE(samples.empty());
        EXPECT_EQ(samples.back().a, "rotate");
        EXPECT_FLOAT_EQ(samples.back().t, 1.24f);
        EXPECT_FLOAT_EQ(samples.back().x, c.wantX) << c.fps << " fps";
    }
}

}  // namespace
