/*
 * Runs tweens through repeated loops and checks their position on exact steps, above all where one
 * loop ends and the next begins. At 60 steps per second a 0.5 s loop is 30 steps, and the step
 * that closes a loop shows its end value, with movement resuming on the step after. The endless
 * tweens never complete; they end with their object or with the fixture's engine.
 */
#include <functional>
#include <vector>

#include "TweenFixture.h"

using namespace bw;
using bw::test::TweenFixture;

namespace {

using TweenLoopTest = TweenFixture;

float xOf(GameObject* o) { return o->transform().localPosition().x; }
float yOf(GameObject* o) { return o->transform().localPosition().y; }

TEST_F(TweenLoopTest, YoyoCountDecidesWhereItEnds) {
    struct Case {
        int loops;
        float end;
    };
    // Every second pass runs backwards: two loops go 0 to 1 to 0, a third goes up again and ends
    // at 1.
    for (Case c : {Case{2, 0.0f}, Case{3, 1.0f}}) {
        SCOPED_TRACE(c.loops);
        GameObject* o = make();
        std::vector<int> loopEnds;
        int frame = 0, completedAt = -1;
        Tween::localMoveX(o, 1, 0.5f)
            .setLoops(c.loops, LoopType::Yoyo)
            .onLoopComplete([&] { loopEnds.push_back(frame); })
            .onComplete([&] { completedAt = frame; });
        // The start value fills index 0, so x[n] is the position after step n.
        std::vector<float> x{0};
        for (frame = 1; frame <= 30 * c.loops + 10; ++frame) {
            frames(1);
            x.push_back(xOf(o));
        }
        EXPECT_EQ(x[30], 1.0f);
        EXPECT_EQ(x[60], 0.0f);
        EXPECT_GT(x[45], 0.0f);
        EXPECT_LT(x[45], 1.0f);
        EXPECT_EQ(x.back(), c.end);
        std::vector<int> expected;
        for (int k = 1; k <= c.loops; ++k) expected.push_back(30 * k);
        EXPECT_EQ(loopEnds, expected);
        EXPECT_EQ(completedAt, 30 * c.loops);
        GameObject::destroy(o);
    }
}

// The calibration bar: an endless fall that starts over from the top each time.
TEST_F(TweenLoopTest, EndlessRestartSitsExactlyOnTheEndAtEveryLoopBoundary) {
    GameObject* bar = make();
    int frame = 0;
    std::vector<int> beeps;
    Tween::localMoveY(bar, -250, 1.0f).setEase(Ease::Linear).setLoops(-1, LoopType::Restart).onLoopComplete([&] {
        beeps.push_back(frame);
    });
    for (frame = 1; frame <= 181; ++frame) {
        frames(1);
        if (frame % 60 == 0) {
            EXPECT_EQ(yOf(bar), -250.0f) << "frame " << frame;
        }
        // The step after a boundary is already one step into the new fall, at -250/60 or about
        // -4.17; the start height 0 itself is not shown again.
        if (frame % 60 == 1) {
            EXPECT_NEAR(yOf(bar), -250.0f / 60, 1e-3f) << "frame " << frame;
        }
    }
    EXPECT_EQ(beeps, (std::vector<int>{60, 120, 180}));
}

TEST_F(TweenLoopTest, IncrementalLoopsAddTheWholeChangeEachTime) {
    GameObject* o = make();
    o->transform().setLocalPosition({0.5f, 0, 0});
    // Relative makes 1.5 the change and not the goal: from 0.5 the three loops end at 2.0, 3.5 and
    // 5.0.
    Tween::localMoveX(o, 1.5f, 0.5f).setRelative().setLoops(3, LoopType::Incremental);
    frames(30);
    EXPECT_EQ(xOf(o), 2.0f);
    frames(30);
    EXPECT_EQ(xOf(o), 3.5f);
    frames(15);
    EXPECT_GT(xOf(o), 3.5f);
    frames(15);
    EXPECT_EQ(xOf(o), 5.0f);
    frames(30);
    EXPECT_EQ(xOf(o), 5.0f);
}

// The pop-up buttons' bob: down 10 units in 0.5 s and back, for ever.
TEST_F(TweenLoopTest, RelativeYoyoBobsAroundItsStart) {
    GameObject* o = make();
    o->transform().setLocalPosition({0, 40, 0});
    Tween::localMoveY(o, -10, 0.5f).setRelative().setLoops(-1, LoopType::Yoyo);
    for (int round = 1; round <= 3; ++round) {
        frames(30);
        EXPECT_EQ(yOf(o), 30.0f);
        frames(30);
        EXPECT_EQ(yOf(o), 40.0f);
    }
}

// The loading spinner and the crosses: -360 degrees every 2 s at constant speed,
// with no hitch where one loop hands over to the next.
TEST_F(TweenLoopTest, EndlessSpinKeepsConstantSpeedAcrossLoopBoundaries) {
    struct Case {
        const char* name;
        std::function<Tween(GameObject*)> start;
    };
    const std::vector<Case> cases = {
        {"incremental turn",
         [](GameObject* o) {
             return Tween::localRotateBy(o, {0, 0, -360}, 2.0f)
                 .setEase(Ease::Linear)
                 .setLoops(-1, LoopType::Incremental);
         }},
        {"restarting turn",
         [](GameObject* o) {
             return Tween::localRotate(o, {0, 0, -360}, 2.0f, RotateMode::Beyond360)
                 .setEase(Ease::Linear)
                 .setLoops(-1, LoopType::Restart);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = make();
        c.start(o);
        Quat prev = o->transform().localRotation();
        for (int frame = 1; frame <= 400; ++frame) {
            frames(1);
            Quat now = o->transform().localRotation();
            // 360 degrees in 2 s at 60 steps per second is 3 degrees a step. The 400 steps cross
            // the boundaries at 120, 240 and 360, where a repeated or skipped step would show as 0
            // or 6.
            ASSERT_NEAR(angleBetween(prev, now), 3.0f, 2e-3f) << "frame " << frame;
            // Turning clockwise seen from the front: +x heads toward -y.
            Vec3 step = cross(prev.rotate({1, 0, 0}), now.rotate({1, 0, 0}));
            // angleBetween has no sign, so the direction is read from the cross product.
            ASSERT_LT(step.z, 0.0f) << "frame " << frame;
            // 120 steps make a full turn, so the object must be back at its first orientation.
            if (frame % 120 == 0) {
                EXPECT_LT(angleBetween(now, Quat{}), 2e-3f) << "frame " << frame;
            }
            prev = now;
        }
        GameObject::destroy(o);
    }
}

TEST_F(TweenLoopTest, LoopCountZeroPlaysOnce) {
    GameObject* o = make();
    int loops = 0;
    // A count of 0 is treated as 1: one pass and one loop end, with no way back.
    Tween::localMoveX(o, 1, 0.25f).setLoops(0, LoopType::Yoyo).onLoopComplete([&] { ++loops; });
    frames(40);
    EXPECT_EQ(xOf(o), 1.0f);
    EXPECT_EQ(loops, 1);
}

}  // namespace
