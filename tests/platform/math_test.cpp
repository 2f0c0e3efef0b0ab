/*
 * Pins down the conventions of the math types: axis directions, Euler order, angle ranges, matrix
 * inversion and colour parsing. Rotations are compared by what they do to a vector, except where
 * the angles themselves are under test.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

using namespace bw;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, AxisConventions) {
    // Positive yaw turns +z toward +x; positive pitch tips +z down; positive roll turns +x up.
    expectNear(Quat::euler({0, 90, 0}).rotate({0, 0, 1}), {1, 0, 0});
    expectNear(Quat::euler({90, 0, 0}).rotate({0, 0, 1}), {0, -1, 0});
    expectNear(Quat::euler({0, 0, 90}).rotate({1, 0, 0}), {0, 1, 0});
}

TEST(MathTest, EulerAppliesZThenXThenY) {
    Quat q = Quat::euler({30, 40, 50});
    // The rightmost factor acts first: roll by 50, then pitch by 30, then yaw by 40.
    Quat manual = Quat::axisAngle({0, 1, 0}, 40) * Quat::axisAngle({1, 0, 0}, 30) * Quat::axisAngle({0, 0, 1}, 50);
    Vec3 v{0.3f, -0.7f, 1.1f};
    expectNear(q.rotate(v), manual.rotate(v));
}

TEST(MathTest, EulerRoundTripsIntoZeroTo360) {
    struct Case {
        Vec3 in, out;
    };
    // Angles come back wrapped by whole turns: -90 becomes 270, 370 becomes 10.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}}, {{0, -90, 0}, {0, 270, 0}},
        {{-10, 370, -5}, {350, 10, 355}}, {{0, 45, 0}, {0, 45, 0}},
    };
    for (auto& c : cases) expectNear(Quat::euler(c.in).toEuler(), c.out, 2e-3f);
}

TEST(MathTest, GimbalLockStillRebuildsTheSameRotation) {
    // At 90 degrees of pitch, yaw and roll turn about the same axis, so many angle pairs give one
    // rotation and the angles need not match.
    Quat q = Quat::euler({90, 30, 20});
    Vec3 back = q.toEuler();
    Vec3 v{1, 2, 3};
    expectNear(Quat::euler(back).rotate(v), q.rotate(v), 2e-3f);
}

TEST(MathTest, InverseAffineUndoesTrs) {
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler({10, 20, 30}), {2, 3, 4});
    Vec3 p{5, -6, 7};
    expectNear(m.inverseAffine().transformPoint(m.transformPoint(p)), p, 1e-3f);
}

TEST(MathTest, HexColours) {
    Color c;
    EXPECT_TRUE(Color::parseHex("#FF8000", c));
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(c.a, 1);
    // A fourth pair of digits sets alpha, 0x80 giving 128/255; with six digits alpha is 1.
    EXPECT_TRUE(Color::parseHex("#00000080", c));
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6);
    for (const char* bad : {"FF8000", "#FF80", "#GG0000", "", "#FF800000FF"})
        EXPECT_FALSE(Color::parseHex(bad, c)) << bad;
}

}  // namespace
