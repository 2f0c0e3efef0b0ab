/*
 * Tests BezierCurve against curves whose answers follow from geometry: straight lines, quarter
 * circles, loops and a long pseudo-random road. The curves come from anchors alone, with the
 * handles left to the curve, or from full control lists, and are then asked for points, frames and
 * rotations by distance along the curve, not by segment parameter. Where no simple formula exists,
 * a finely cut polyline made from the same segments is the measure. Later tests turn to roll,
 * vertical stretches, nearest-point search and input that is empty, repeated or left over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/path/BezierCurve.h"

using namespace bw;

namespace {

constexpr double kQuarterHandle = 0.5522847498;  // handle length of a quarter circle of radius 1

double dist(Vec3d a, Vec3d b) { return (a - b).length(); }
double angleDeg(Vec3d a, Vec3d b) {
    // Rounding can push the dot product of two unit vectors a hair past 1, where acos gives NaN
    // and the comparison would fail for equal directions.
    return std::acos(std::clamp(dot(a.normalized(), b.normalized()), -1.0, 1.0)) * 180 / kPi;
}

BezierCurve throughPoints(std::vector<Vec3d> p, bool closed = false) {
    BezierCurve c;
    c.setAnchors(p, closed);
    return c;
}

BezierCurve withControls(std::vector<Vec3d> p, bool closed = false) {
    BezierCurve c;
    // The list runs anchor, handle, handle, anchor and so on, so an open curve of n segments takes
    // 3n + 1 points. setControls answers false when points are left over, hence the check here.
    EXPECT_TRUE(c.setControls(p, closed));
    return c;
}

// Quarter circle of radius r in the ground plane from (0,0,0) heading +z, turning toward +x.
BezierCurve quarterCircle(double r) {
    // The circle's centre is (r, 0, 0). For r = 50 the handle is about 27.61, which gives the
    // controls (0,0,0), (0,0,27.61), (22.39,0,50) and (50,0,50).
    double h = kQuarterHandle * r;
    return withControls({{0, 0, 0}, {0, 0, h}, {r - h, 0, r}, {r, 0, r}});
}

TEST(BezierCurve, LengthOfKnownCurves) {
    EXPECT_NEAR(throughPoints({{0, 0, 0}, {0, 0, 100}}).length(), 100.0, 1e-9);
    // Two collinear 3-4-5 legs of 50 each: a middle anchor on the line must not add length.
    EXPECT_NEAR(throughPoints({{0, 0, 0}, {30, 0, 40}, {60, 0, 80}}).length(), 100.0, 1e-9);
    // The cubic quarter circle strays from the true radius by at most 0.027 %.
    for (double r : {1.0, 50.0, 400.0}) EXPECT_NEAR(quarterCircle(r).length(), kPi * r / 2, kPi * r / 2 * 3e-4) << r;
}

TEST(BezierCurve, StraightLineIsEvenlyParameterisedAndClamped) {
    BezierCurve c = throughPoints({{0, 0, 0}, {0, 0, 100}});
    EXPECT_LT(dist(c.pointAt(37), {0, 0, 37}), 1e-9);
    // Distances outside 0 to length stop at the ends, so -5 gives the start and 105 the far end.
    // The frames below must keep the end directions in the same way.
    EXPECT_LT(dist(c.pointAt(-5), {0, 0, 0}), 1e-12);
    EXPECT_LT(dist(c.pointAt(105), {0, 0, 100}), 1e-12);
    EXPECT_LT(dist(c.frameAt(-5).forward, c.frameAt(0).forward), 1e-12);
    EXPECT_LT(dist(c.frameAt(1e9).forward, c.frameAt(100).forward), 1e-12);
}

TEST(BezierCurve, ClosedCurveWrapsInsteadOfClamping) {
    BezierCurve c = throughPoints({{0, 0, 0}, {20, 0, 20}, {0, 0, 40}, {-20, 0, 20}}, true);
    double len = c.length();
    EXPECT_LT(dist(c.pointAt(0), c.pointAt(len)), 1e-6);
    // On a closed curve distance counts modulo the length, for negative values too: -3 is 3 units
    // before the start, reached from the far side.
    EXPECT_LT(dist(c.pointAt(len + 3), c.pointAt(3)), 1e-6);
    EXPECT_LT(dist(c.pointAt(-3), c.pointAt(len - 3)), 1e-6);
}

// Handles of very different lengths make the parameter speed swing widely
// (from 3 to over 100 units per unit of parameter on the straight first
// segment): equal steps of distance must still be equal steps along the curve.
TEST(BezierCurve, EqualDistancesAreEqualLengthsAlongTheCurve) {
    BezierCurve c = withControls({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 60}, {0, 0, 80}, {8, 1, 95}, {20, 0, 100}});
    const double step = 0.05;
    Vec3d prev = c.pointAt(0);
    // The chord between neighbours stands in for the arc, which at steps of 0.05 is close enough
    // for the 1e-6 limit. Taking the parameter in proportion to distance would fail at once on
    // this first segment.
    for (double d = step; d <= c.length(); d += step) {
        Vec3d p = c.pointAt(d);
        ASSERT_NEAR(dist(p, prev), step, 1e-6) << "at " << d;
        prev = p;
    }
}

// A reference arc-length table from a very fine polyline, independent of the one under test.
struct Reference {
    std::vector<Vec3d> points;
    std::vector<double> dist;
    // Points and dist run in parallel: dist[i] is the polyline length up to points[i]. The inner
    // loop starts at 1 because a segment begins where the one before it ended.
    explicit Reference(const BezierCurve& c, int perSegment) {
        points.push_back(c.segments().front().p0);
        dist.push_back(0);
        for (const CubicSegment& s : c.segments())
            for (int i = 1; i <= perSegment; ++i) {
                Vec3d p = s.point(static_cast<double>(i) / perSegment);
                dist.push_back(dist.back() + (p - points.back()).length());
                points.push_back(p);
            }
    }
    // Needs 0 <= d < dist.back(), since it reads entry i + 1. With dist {0, 2, 5} and d = 3,
    // upper_bound stops at index 2, so i = 1 and x = 1/3 of the way to the next point.
    Vec3d at(double d) const {
        size_t i = static_cast<size_t>(std::upper_bound(dist.begin(), dist.end(), d) - dist.begin()) - 1;
        double x = (d - dist[i]) / (dist[i + 1] - dist[i]);
        return points[i] + (points[i + 1] - points[i]) * x;
    }
};

TEST(BezierCurve, FiveKilometresAreAccurateToAMillimetre) {
    // Fifty 100 m segments that wander sideways and up and down.
    uint32_t seed = 12345;
    auto rnd = [&seed](double lo, double hi) {
        // Unsigned overflow wraps by definition, so the same road comes out on every run. The
        // shift leaves 24 bits, and dividing by 2^24 brings them into 0 up to but not including 1.
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * (seed >> 8) / 16777216.0;
    };
    std::vector<Vec3d> controls{{0, 0, 0}};
    Vec3d anchor{0, 0, 0}, dir{0, 0, 1};
    for (int i = 0; i < 50; ++i) {
        Vec3d next = anchor + Vec3d{rnd(-40, 40), rnd(-8, 8), 100};
        // One direction serves both handles at an anchor, the one arriving and the one leaving, so
        // the tangent does not jump between segments.
        Vec3d nextDir = Vec3d{rnd(-0.5, 0.5), rnd(-0.1, 0.1), 1}.normalized();
        controls.push_back(anchor + dir * rnd(10, 45));
        controls.push_back(next - nextDir * rnd(10, 45));
        controls.push_back(next);
        anchor = next, dir = nextDir;
    }
    BezierCurve c = withControls(controls);
    // Each segment advances 100 along z and also wanders sideways, so fifty of them must be longer
    // than 5000.
    ASSERT_GT(c.length(), 5000.0);
    Reference ref(c, 20000);
    EXPECT_NEAR(c.length(), ref.dist.back(), 1e-4);
    double worst = 0;
    // The odd step does not divide the segment spacing, so the samples land at varied places
    // within the segments.
    for (double d = 0.37; d < c.length(); d += 24.71) worst = std::max(worst, dist(c.pointAt(d), ref.at(d)));
    EXPECT_LT(worst, 1e-3);
}

struct HeadingCase {
    Vec3d direction;
    float yaw;
};

TEST(BezierCurve, RotationFollowsTheTangentWithPositiveYawTowardX) {
    const HeadingCase cases[] = {
        {{0, 0, 1}, 0}, {{1, 0, 0}, 90}, {{1, 0, 1}, 45}, {{-1, 0, 0}, 270}, {{0, 0, -1}, 180}};
    for (const HeadingCase& hc : cases) {
        BezierCurve c = throughPoints({{5, 1, 5}, Vec3d{5, 1, 5} + hc.direction * 20});
        Quat q = c.rotationAt(7);
        // Adding 540, taking the remainder by 360 and subtracting 180 folds the difference into
        // -180 to 180, so equal headings agree across the wrap. A yaw of -90 against 270 gives
        // -360 + 540 = 180, then 0.
        EXPECT_NEAR(std::fmod(q.toEuler().y - hc.yaw + 540.0f, 360.0f) - 180.0f, 0, 1e-3) << hc.yaw;
        EXPECT_LT(angleDeg(Vec3d(q.rotate({0, 0, 1})), hc.direction), 1e-3) << hc.yaw;
        EXPECT_LT(angleDeg(Vec3d(q.rotate({0, 1, 0})), {0, 1, 0}), 1e-3) << hc.yaw;
    }
}

TEST(BezierCurve, FramesTrackTheCurveAndKeepUpNearWorldUp) {
    // A quarter turn to the right that also climbs.
    BezierCurve c = withControls({{0, 0, 0}, {0, 2, 20}, {20, 8, 40}, {40, 10, 40}});
    const double e = 1e-4;
    double lastYaw = -1;
    // Staying 0.5 from both ends keeps d - e and d + e on the curve, where the central difference
    // gives the tangent without clamping.
    for (double d = 0.5; d < c.length() - 0.5; d += 0.5) {
        CurveFrame f = c.frameAt(d);
        Vec3d tangent = (c.pointAt(d + e) - c.pointAt(d - e)).normalized();
        ASSERT_LT(angleDeg(f.forward, tangent), 1e-3) << d;
        ASSERT_NEAR(f.right.y, 0, 1e-9) << "no bank without roll, at " << d;
        ASSERT_GT(f.up.y, 0.9) << d;
        ASSERT_NEAR(dot(f.up, f.forward), 0, 1e-9);
        // This fixes the handedness of the frame: up +y crossed with forward +z gives right +x.
        ASSERT_LT(dist(cross(f.up, f.forward), f.right), 1e-9);
        double yaw = c.rotationAt(d).toEuler().y;
        ASSERT_GT(yaw, lastYaw) << "a right turn yaws steadily toward +x";
        lastYaw = yaw;
    }
}

TEST(BezierCurve, RollBanksAndTwistsTheRoad) {
    BezierCurve banked = throughPoints({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
    banked.setRoll({30, 30, 30});
    CurveFrame f = banked.frameAt(40);
    EXPECT_NEAR(angleDeg(f.up, {0, 1, 0}), 30, 1e-6);
    EXPECT_GT(f.right.y, 0.4) << "positive roll raises the right edge";
    EXPECT_LT(angleDeg(f.forward, {0, 0, 1}), 1e-9);

    // A full twist over a straight road: the roll grows evenly with distance.
    BezierCurve spiral = throughPoints({{0, 0, 0}, {0, 0, 25}, {0, 0, 50}, {0, 0, 75}, {0, 0, 100}});
    spiral.setRoll({0, 90, 180, 270, 360});
    for (double d : {0.0, 12.5, 33.0, 50.0, 81.0, 100.0}) {
        CurveFrame s = spiral.frameAt(d);
        // 360 degrees over 100 units is 3.6 degrees a unit. At d = 12.5, between two anchors, the
        // roll is 45 degrees and up is about (-0.707, 0.707, 0).
        double roll = 3.6 * d * kPi / 180;
        Vec3d expectUp{-std::sin(roll), std::cos(roll), 0};
        EXPECT_LT(angleDeg(s.up, expectUp), 0.01) << d;
    }
    EXPECT_NEAR(spiral.frameAt(50).up.y, -1, 1e-9) << "upside down halfway";
}

TEST(BezierCurve, VerticalStretchKeepsAWellDefinedUp) {
    // Climbs from level into a quarter loop, then runs straight up.
    double h = kQuarterHandle * 10;
    // The first segment is a quarter circle about (0, 10, 0). The second runs parallel to world
    // up, where a frame built from world up alone would have no defined right side.
    BezierCurve c =
        withControls({{0, 0, 0}, {0, 0, h}, {0, 10 - h, 10}, {0, 10, 10}, {0, 15, 10}, {0, 25, 10}, {0, 30, 10}});
    Vec3d lastUp = c.frameAt(0).up;
    for (double d = 0; d <= c.length(); d += 0.25) {
        CurveFrame f = c.frameAt(d);
        ASSERT_NEAR(f.up.length(), 1, 1e-9) << d;
        ASSERT_NEAR(dot(f.up, f.forward), 0, 1e-6) << d;
        // A step of 0.25 on radius 10 turns about 1.4 degrees, so 5 leaves room for the curve but
        // not for a flip.
        ASSERT_LT(angleDeg(f.up, lastUp), 5) << "up turns smoothly, at " << d;
        lastUp = f.up;
    }
    EXPECT_LT(angleDeg(c.frameAt(c.length() - 1).up, {0, 0, -1}), 1e-3) << "up carried on from the loop";
}

TEST(BezierCurve, NearestDistanceFindsThePointBesideTheCurve) {
    BezierCurve c =
        withControls({{0, 0, 0}, {0, 0, 30}, {40, 0, 30}, {40, 0, 70}, {40, 0, 110}, {0, 3, 100}, {0, 3, 140}});
    for (double d : {0.0, 3.3, 31.0, 77.7, c.length() - 2}) {
        CurveFrame f = c.frameAt(d);
        // The offset is square to the tangent and, at about 1.6 units, small beside the bends, so
        // the closest point of the curve is the one at d.
        Vec3d beside = f.position + f.right * 1.5 + f.up * 0.5;
        EXPECT_NEAR(c.nearestDistance(beside), d, 1e-4) << d;
    }
    EXPECT_NEAR(c.nearestDistance({0, 0, -50}), 0, 1e-6);
}

TEST(BezierCurve, DegenerateInputsAnswerWithoutFailing) {
    BezierCurve empty;
    empty.setAnchors({}, false);
    EXPECT_EQ(empty.length(), 0);
    EXPECT_LT(dist(empty.pointAt(10), {0, 0, 0}), 1e-12);

    BezierCurve single = throughPoints({{3, 4, 5}});
    EXPECT_EQ(single.length(), 0);
    EXPECT_LT(dist(single.pointAt(2), {3, 4, 5}), 1e-12);
    EXPECT_NEAR(single.frameAt(2).up.y, 1, 1e-12);

    // Repeated anchors and a handle lying on its anchor still give unit frames.
    BezierCurve repeated = throughPoints({{0, 0, 0}, {0, 0, 10}, {0, 0, 10}, {10, 0, 20}});
    // The first handle lies on its anchor, so the derivative is zero at the start and gives no
    // direction; it must come from the next handle.
    BezierCurve stopped = withControls({{0, 0, 0}, {0, 0, 0}, {10, 0, 10}, {10, 0, 20}});
    for (const BezierCurve* c : {&repeated, &stopped})
        for (double d = 0; d <= c->length(); d += 0.5) {
            CurveFrame f = c->frameAt(d);
            ASSERT_NEAR(f.forward.length(), 1, 1e-9) << d;
            ASSERT_NEAR(f.up.length(), 1, 1e-9) << d;
        }
    EXPECT_LT(angleDeg(stopped.frameAt(0).forward, {1, 0, 1}), 1e-6) << "leaves toward the far handle";

    // Seven controls make two whole segments; the eighth is left over.
    BezierCurve extra;
    EXPECT_FALSE(
        extra.setControls({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}, {0, 0, 5}, {0, 0, 6}, {9, 9, 9}},
                          false));
    EXPECT_EQ(extra.segmentCount(), 2u);
    // A length of 6 shows that the two whole segments were kept and (9, 9, 9) did not enter the
    // curve.
    EXPECT_NEAR(extra.length(), 6, 1e-9);
}

}  // namespace
