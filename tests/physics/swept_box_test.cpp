#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Obb.h"
#include "platform/physics/SweepMotion.h"

using namespace bw;

namespace {

Obb box(Vec3 center, Vec3 half, float yawDeg = 0) {
    Obb b;
    b.center = center;
    b.half = half;
    return b.turnedTo(Quat::euler({0, yawDeg, 0}));
}

struct SweepCase {
    const char* name;
    Obb moving;
    Vec3 motion;
    Obb still;
    bool touches;
};

TEST(SweptOverlap, CoversTheWholeSlideAndNothingBeside) {
    const Obb car = box({0, 0, 0}, {1, 0.5f, 2});
    const SweepCase cases[] = {
        {"through a thin wall in one slide", car, {0, 0, 50}, box({0, 0, 25}, {2, 1, 0.01f}), true},
        {"wall well beside the slide", car, {0, 0, 50}, box({3.5f, 0, 25}, {1, 1, 0.01f}), false},
        {"resting inside, no motion", car, {0, 0, 0}, box({0.5f, 0, 1}, {0.2f, 0.2f, 0.2f}), true},
        {"apart, no motion", car, {0, 0, 0}, box({0, 0, 2.2f}, {1, 1, 0.1f}), false},
        {"touching face to face", car, {0, 0, 0}, box({2, 0, 0}, {1, 1, 1}), true},
        // The boxes at either end miss the post; the slide between them clips it.
        {"post clipped mid-way on a diagonal",
         box({0, 0, 0}, {0.5f, 0.5f, 0.5f}),
         {4, 0, 4},
         box({2.5f, 0, 1.6f}, {0.1f, 0.5f, 0.1f}),
         true},
        {"post clear of a diagonal slide",
         box({0, 0, 0}, {0.5f, 0.5f, 0.5f}),
         {4, 0, 4},
         box({3.6f, 0, 0.4f}, {0.1f, 0.5f, 0.1f}),
         false},
        // Bounds overlap at the far corner of the slide; only the turned block's true outline decides.
        {"turned block off the slide's corner", car, {0, 0, 20}, box({1.6f, 0, 22.6f}, {0.5f, 0.5f, 0.5f}, 45), false},
        {"turned block over the slide's corner", car, {0, 0, 20}, box({1.3f, 0, 22.3f}, {0.5f, 0.5f, 0.5f}, 45), true},
    };
    for (const SweepCase& c : cases) EXPECT_EQ(sweptOverlap(c.moving, c.motion, c.still), c.touches) << c.name;
}

TEST(SweepMotion, FollowsTheArcOfATurnAndTheLineOfASlide) {
    // A car on a circle of radius 30 about (30, 0, 0), 48 degrees apart: it turns as it drives.
    const float r = 30, turn = 48;
    auto onCircle = [&](float deg) {
        float a = deg * kDeg2Rad;
        return Pose{{r - r * std::cos(a), 0, r * std::sin(a)}, Quat::euler({0, deg, 0})};
    };
    SweepMotion arc(onCircle(0), onCircle(turn), {1, 0.5f, 2});
    ASSERT_GE(arc.steps(), 16);
    for (int k = 0; k < arc.steps(); ++k) {
        Vec3 c = arc.stepBox(k).center;
        ASSERT_NEAR((c - Vec3{r, 0, 0}).length(), r, 1e-3) << "step " << k << " starts on the arc";
    }
    EXPECT_LT(arc.stepBox(0).half.x, 1.1f) << "short steps need only a thin widening";

    SweepMotion slide({{0, 0, 0}, {}}, {{0, 0, 30}, {}}, {1, 1, 1});
    EXPECT_EQ(slide.steps(), 1);
    EXPECT_NEAR(slide.stepMotion(0).z, 30, 1e-5);
    EXPECT_NEAR(slide.stepBox(0).half.x, 1, 1e-6) << "no turn, no widening";

    // A half turn in one frame is no drive: the centre slides straight.
    SweepMotion spin({{0, 0, 0}, {}}, {{0, 0, 10}, Quat::euler({0, 180, 0})}, {1, 1, 1});
    for (int k = 0; k < spin.steps(); ++k) ASSERT_NEAR(spin.stepBox(k).center.x, 0, 1e-4) << k;
}

// The widened straight steps must hold the true box at every moment of the
// motion, corners included, or a contact grazing a corner could be missed.
TEST(SweepMotion, StepsHoldTheTrueBoxThroughoutTheMotion) {
    const Vec3 half{1, 0.5f, 2};
    const Pose start{{0, 0, 0}, {}};
    const Pose ends[] = {{{9.93f, 0, 22.3f}, Quat::euler({0, 48, 0})},  // a bend
                         {{0, 0, 10}, Quat::euler({0, 170, 0})},        // a spin while sliding
                         {{0, 3, 20}, Quat::euler({20, 30, 10})}};      // everything at once
    for (const Pose& end : ends) {
        SweepMotion m(start, end, half);
        const int n = m.steps();
        for (int k = 0; k < n; ++k)
            for (float f : {0.0f, 0.3f, 0.5f, 0.8f, 1.0f}) {
                Pose p = m.at((static_cast<float>(k) + f) / static_cast<float>(n));
                for (int c = 0; c < 8; ++c) {
                    Vec3 corner{c & 1 ? half.x : -half.x, c & 2 ? half.y : -half.y, c & 4 ? half.z : -half.z};
                    Obb dot;
                    dot.center = p.position + p.rotation.rotate(corner);
                    dot.half = {1e-4f, 1e-4f, 1e-4f};
                    ASSERT_TRUE(sweptOverlap(m.stepBox(k), m.stepMotion(k), dot)) << "step " << k << " at " << f;
                }
            }
    }
}

}  // namespace
