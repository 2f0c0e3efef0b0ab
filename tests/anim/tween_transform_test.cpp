/*
 * Runs tweens on engine objects, steps a set number of frames and reads the driven property back.
 * Timing is checked by stopping just short of the end, or half way, and again on the last frame.
 * Mid-flight values are compared within a tolerance, while end values are mostly compared exactly,
 * because a finished tween has to leave precisely the number it was given. Rotation tests cover
 * both the shortest way and turns beyond a full circle. The last test covers a tween with no
 * target.
 */
#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Graphic.h"

using namespace bw;
using bw::test::TweenFixture;

namespace {

using TweenTransformTest = TweenFixture;

// One row of the end-value table. `start` builds the tween on a fresh object, and `read` turns
// whatever it drives into a Vec3, so one loop can check moves, scales and rotations with the same
// exact comparison.
struct EndCase {
    std::string name;
    std::function<Tween(GameObject*)> start;
    std::function<Vec3(GameObject*)> read;
    Vec3 end;
    // Duration plus delay, times 60: 0.25 s is 15 frames, and the delayed case with 0.5 s of each
    // is 60.
    int frames;  // at 60 frames per second
};

// Drops w so that a rotation fits the Vec3 rows. Where the sign of the quaternion matters, w has
// to be compared separately.
Vec3 quatAsVec(Quat q) { return {q.x, q.y, q.z}; }

TEST_F(TweenTransformTest, EachKindLandsExactlyOnItsEndOnItsLastFrame) {
    // Built from the same angles as the localRotate case, since the exact comparison needs the
    // same bits and not just the same orientation.
    const Quat yaw45 = Quat::euler({0, 45, 0});
    const std::vector<EndCase> cases = {
        {"localMove",
         [](GameObject* o) {
             return Tween::localMove(o, {3.3f, -2.1f, 5.7f}, 0.5f);
         },
         [](GameObject* o) { return o->transform().localPosition(); },
         {3.3f, -2.1f, 5.7f},
         30},
        {"localMoveY",
         [](GameObject* o) { return Tween::localMoveY(o, 7.3f, 0.25f); },
         [](GameObject* o) { return o->transform().localPosition(); },
         {1, 7.3f, 1},
         15},
        {"scaleUniform",
         [](GameObject* o) { return Tween::scale(o, 1.7f, 0.3f).setEase(Ease::OutBack); },
         [](GameObject* o) { return o->transform().localScale(); },
         {1.7f, 1.7f, 1.7f},
         18},
        {"scaleVec",
         [](GameObject* o) {
             return Tween::scale(o, {0.1f, 2.2f, 3.3f}, 1.0f).setEase(Ease::InOutElastic);
         },
         [](GameObject* o) { return o->transform().localScale(); },
         {0.1f, 2.2f, 3.3f},
         60},
        {"scaleX",
         [](GameObject* o) { return Tween::scaleX(o, 0.3f, 0.5f); },
         [](GameObject* o) { return o->transform().localScale(); },
         {0.3f, 1, 1},
         30},
        {"localRotate",
         [](GameObject* o) {
             return Tween::localRotate(o, {0, 45, 0}, 1.0f).setEase(Ease::InOutQuad);
         },
         [](GameObject* o) { return quatAsVec(o->transform().localRotation()); }, quatAsVec(yaw45), 60},
        {"delayed",
         [](GameObject* o) {
             return Tween::localMove(o, {0, 9, 0}, 0.5f).setDelay(0.5f);
         },
         [](GameObject* o) { return o->transform().localPosition(); },
         {0, 9, 0},
         60},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = make();
        // Starts away from zero, so the single-axis localMoveY case, which expects {1, 7.3, 1},
        // also shows that x and z keep their old values.
        o->transform().setLocalPosition({1, 1, 1});
        int completed = 0;
        Tween t = c.start(o);
        // The callback holds a reference to this iteration's counter, so the tween must finish
        // before the loop body ends. The frames stepped below see to that.
        t.onComplete([&] { ++completed; });
        frames(c.frames - 1);
        EXPECT_NE(c.read(o), c.end) << "arrived a frame early";
        EXPECT_EQ(completed, 0);
        frames(1);
        // Bit-exact: the last frame writes the end value itself, not start + change x 1.
        EXPECT_EQ(c.read(o), c.end);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t.isActive());
        // A finished tween must neither write its target again nor report completion a second
        // time.
        frames(3);
        EXPECT_EQ(c.read(o), c.end);
        EXPECT_EQ(completed, 1);
        GameObject::destroy(o);
    }
}

// Two position tweens of different lengths share one object. At frame 30 x has arrived at 4 while
// y is half way from 0 to -2, at -1. No tween touches z, so it has to stay 9.
TEST_F(TweenTransformTest, AxisTweensOnOneObjectLeaveEachOtherAlone) {
    GameObject* o = make();
    o->transform().setLocalPosition({0, 0, 9});
    Tween::localMoveX(o, 4, 0.5f).setEase(Ease::Linear);
    Tween::localMoveY(o, -2, 1.0f).setEase(Ease::Linear);
    frames(30);
    EXPECT_EQ(o->transform().localPosition().x, 4.0f);
    EXPECT_NEAR(o->transform().localPosition().y, -1.0f, 1e-4f);
    // The x tween is over by now, and y goes on writing for 30 more frames without pulling x off
    // 4.
    frames(30);
    EXPECT_EQ(o->transform().localPosition(), Vec3(4, -2, 9));
}

// The parent's scale and quarter turn put the child's local {1, 0, 0} at world {10, 0, -2}, so
// half way to {1, 2, 3} is {5.5, 1, 0.5}. A tween that took the target as a local position would
// miss both checks. Tolerances are needed because the world position is worked out through the
// parent.
TEST_F(TweenTransformTest, WorldMoveTravelsAStraightWorldLineUnderATurnedParent) {
    GameObject* parent = make("parent");
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalEulerAngles({0, 90, 0});
    parent->transform().setLocalScale({2, 2, 2});
    GameObject* child = GameObject::create("child", parent);
    child->transform().setLocalPosition({1, 0, 0});
    // Read before the tween starts, as the child's position changes from the first frame on.
    const Vec3 from = child->transform().position(), to{1, 2, 3};
    Tween::move(child, to, 0.5f).setEase(Ease::Linear);
    frames(15);
    Vec3 mid = child->transform().position(), expected = lerp(from, to, 0.5f);
    EXPECT_NEAR(mid.x, expected.x, 1e-3f);
    EXPECT_NEAR(mid.y, expected.y, 1e-3f);
    EXPECT_NEAR(mid.z, expected.z, 1e-3f);
    frames(15);
    Vec3 end = child->transform().position();
    EXPECT_NEAR(end.x, to.x, 1e-4f);
    EXPECT_NEAR(end.y, to.y, 1e-4f);
    EXPECT_NEAR(end.z, to.z, 1e-4f);
}

// From 350 to 10 degrees is 20 degrees through zero, so half way the object must be at the
// identity rotation. Checking the end alone would not tell the two directions apart.
TEST_F(TweenTransformTest, ShortestRotationCrossesZeroInsteadOfGoingRound) {
    GameObject* o = make();
    o->transform().setLocalEulerAngles({0, 350, 0});
    const Quat start = o->transform().localRotation();
    Tween::localRotate(o, {0, 10, 0}, 1.0f).setEase(Ease::Linear);
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // Keeps the largest angle from the start seen on the way. The long way round would pass
        // the opposite heading and push this towards 180 instead of 20.
        widest = std::fmax(widest, angleBetween(start, o->transform().localRotation()));
        if (i == 29) {
            EXPECT_LT(angleBetween(o->transform().localRotation(), Quat{}), 0.01f);
        }
    }
    EXPECT_NEAR(widest, 20.0f, 0.01f);
}

// The same -360 target in both modes. Over 120 frames the spinner is at -90 after 30 and at -180,
// the same orientation as 180, after 60. For the shortest mode start and end are one orientation,
// so nothing moves.
TEST_F(TweenTransformTest, Beyond360TurnsAWholeCircleWhereShortestStaysStill) {
    GameObject* spinner = make("spinner");
    GameObject* still = make("still");
    Tween::localRotate(spinner, {0, 0, -360}, 2.0f, RotateMode::Beyond360).setEase(Ease::Linear);
    Tween::localRotate(still, {0, 0, -360}, 2.0f, RotateMode::Shortest).setEase(Ease::Linear);
    frames(30);
    EXPECT_LT(angleBetween(spinner->transform().localRotation(), Quat::euler({0, 0, -90})), 0.01f);
    frames(30);
    EXPECT_LT(angleBetween(spinner->transform().localRotation(), Quat::euler({0, 0, 180})), 0.01f);
    EXPECT_LT(angleBetween(still->transform().localRotation(), Quat{}), 0.01f);
    frames(60);
    // A quaternion and its negation are the same rotation, so w is compared as well to pin down
    // the exact end value.
    Quat end = spinner->transform().localRotation(), expected = Quat::euler({0, 0, -360});
    EXPECT_EQ(quatAsVec(end), quatAsVec(expected));
    EXPECT_EQ(end.w, expected.w);
}

TEST_F(TweenTransformTest, RotateByTurnsOnFromTheCurrentAngles) {
    GameObject* o = make();
    o->transform().setLocalEulerAngles({0, 30, 0});
    Tween::localRotateBy(o, {0, 450, 0}, 1.0f).setEase(Ease::Linear);
    frames(30);  // 30 + 225
    EXPECT_LT(angleBetween(o->transform().localRotation(), Quat::euler({0, 255, 0})), 0.01f);
    // 30 + 450 = 480, which is one whole turn and 120 degrees.
    frames(30);
    EXPECT_LT(angleBetween(o->transform().localRotation(), Quat::euler({0, 120, 0})), 0.01f);
}

TEST_F(TweenTransformTest, FadeAndColourDriveAGraphic) {
    GameObject* o = make();
    Graphic* fading = o->addComponent<Graphic>();
    Graphic* tinted = make("tinted")->addComponent<Graphic>();
    // Three different channel values, so a fade that disturbed or swapped red, green or blue would
    // show.
    fading->setColor({0.2f, 0.4f, 0.6f, 1});
    Tween::fade(fading, 0, 0.5f).setEase(Ease::Linear);
    Tween::color(tinted, {0, 1, 1, 0.5f}, 0.5f);
    frames(15);
    EXPECT_NEAR(fading->alpha(), 0.5f, 1e-4f);
    frames(15);
    EXPECT_EQ(fading->color(), (Color{0.2f, 0.4f, 0.6f, 0}));  // the colour itself is left alone
    EXPECT_EQ(tinted->color(), (Color{0, 1, 1, 0.5f}));
}

// These tweens have no target object; the setters write to locals by reference, so the tweens must
// run out within the test. The vector and colour finish at frame 30, when the counter is half way
// to 250, and the counter finishes at frame 60.
TEST_F(TweenTransformTest, ValueTweensFeedTheirSetterUpToTheExactEnd) {
    float counter = -1;
    Vec3 point;
    Color tint;
    Tween::value(0.0f, 250.0f, 1.0f, [&](float v) { counter = v; }).setEase(Ease::Linear);
    Tween::value(Vec3{0, 0, 0}, Vec3{0.7f, 0.1f, 0.3f}, 0.5f, [&](Vec3 v) { point = v; });
    Tween::value(Color{1, 1, 1, 1}, Color{0.1f, 0.2f, 0.3f, 0.4f}, 0.5f, [&](Color c) { tint = c; });
    frames(30);
    EXPECT_NEAR(counter, 125.0f, 0.01f);
    EXPECT_EQ(point, Vec3(0.7f, 0.1f, 0.3f));
    EXPECT_EQ(tint, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    frames(30);
    EXPECT_EQ(counter, 250.0f);
}

TEST_F(TweenTransformTest, ZeroDurationCompletesOnItsFirstTick) {
    GameObject* o = make();
    int completed = 0;
    Tween now = Tween::localMove(o, {5, 5, 5}, 0).onComplete([&] { ++completed; });
    Tween later = Tween::scale(o, 3.0f, 0).setDelay(0.5f).onComplete([&] { ++completed; });
    frames(1);
    EXPECT_EQ(o->transform().localPosition(), Vec3(5, 5, 5));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(now.isActive());
    frames(28);
    EXPECT_EQ(o->transform().localScale(), Vec3(1, 1, 1));
    frames(1);
    EXPECT_EQ(o->transform().localScale(), Vec3(3, 3, 3));
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenTransformTest, MissingTargetIsLoggedAndGivesADeadHandle) {
    // Has to exist before the call below, which is the one that logs.
    LogCapture log;
    Tween t = Tween::localMove(nullptr, {1, 1, 1}, 1.0f);
    EXPECT_FALSE(t.isActive());
    t.kill();  // a no-op, not a crash
    EXPECT_TRUE(log.contains("Tween.localMove: no target"));
}

}  // namespace
