// Song time to road position and rotation on straight and curved roads.
#include <gtest/gtest.h>

#include <cmath>

#include "RoadFixture.h"
#include "gameplay/GameLayerLinks.h"
#include "platform/path/BezierPath.h"

using namespace bw;
using namespace bw::test;

namespace {

void expectNear(Vec3 a, Vec3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// The path swings out to x 90 and comes back to 60, so it bends both ways; y stays 0, which lets
// the rotation test expect an upright car.
const nlohmann::json kCurved = {{0, 0, 0}, {0, 0, 200}, {90, 0, 420}, {60, 0, 700}, {60, 0, 900}};

}  // namespace

// 800 units over 10 s make 80 units a second: 2.5 s is z 200 and 9.99 s is z 799.2. Times -1 and
// 12 lie outside the song and are held at 0 and 800.
TEST(RoadPosition, TimeMapsToItsShareOfAStraightRoadAndClampsAtTheEnds) {
    RoadFixture f;
    f.level().songAllTime = 10;
    GameRoadScript* road = f.addRoad(RoadFixture::pathRoad({{0, 0, 0}, {0, 0, 800}}));
    ASSERT_NEAR(road->pathLength(), 800, 1e-3);
    struct Case {
        float time, z;
    } cases[] = {{0, 0}, {2.5f, 200}, {5, 400}, {9.99f, 799.2f}, {10, 800}, {-1, 0}, {12, 800}};
    for (const Case& c : cases)
        expectNear(road->getRoadPos(c.time), {0, 0, c.z}, 1e-3f, "time " + std::to_string(c.time));
    struct ProgressCase {
        float progress, z;
    } progress[] = {{0, 0}, {0.25f, 200}, {1, 800}, {-0.5f, 0}, {1.5f, 800}};
    for (const ProgressCase& c : progress)
        expectNear(road->getRoadPosByProgress(c.progress), {0, 0, c.z}, 1e-3f,
                   "progress " + std::to_string(c.progress));
}

TEST(RoadPosition, OnACurvedRoadTheCarStandsAtItsShareOfThePathLength) {
    RoadFixture f;
    f.level().songAllTime = 12;
    GameRoadScript* road = f.addRoad(RoadFixture::pathRoad(kCurved));
    BezierPath* path = road->path.get();
    ASSERT_TRUE(path);
    float len = path->length();
    // The straight line from the first point to the last is sqrt(60 * 60 + 900 * 900), about 902
    // units, so 905 is out of reach without a bend.
    ASSERT_GT(len, 905);  // longer than its straight-line span: the road does bend
    for (float t : {0.5f, 3.3f, 6.0f, 11.0f}) {
        float d = t / 12 * len;
        SCOPED_TRACE("time " + std::to_string(t));
        Vec3 p = road->getRoadPos(t);
        expectNear(p, path->pointAt(d), 1e-3f, "point");
        // Goes the other way, from the point back to its distance along the path, so a point on
        // the wrong stretch fails.
        EXPECT_NEAR(path->nearestDistance(p), d, 0.05f);
        // The level places the car (and everything else) through the road.
        expectNear(GameLayerLinks::roadPos(t), p, 1e-4f, "level's road link");
    }
    expectNear(road->getRoadPos(-4), path->pointAt(0), 1e-4f, "before the start");
    expectNear(road->getRoadPos(12), path->pointAt(len), 1e-3f, "song end");
    expectNear(road->getRoadPos(500), path->pointAt(len), 1e-3f, "past the end");
    expectNear(road->getRoadPosByProgress(1), path->pointAt(len), 1e-3f, "progress 1");
}

TEST(RoadPosition, RotationFollowsTheRoadAndKeepsTheCarUpright) {
    RoadFixture f;
    f.level().songAllTime = 12;
    GameRoadScript* road = f.addRoad(RoadFixture::pathRoad(kCurved));
    BezierPath* path = road->path.get();
    float len = path->length();
    for (float t : {1.0f, 4.0f, 7.5f}) {
        SCOPED_TRACE("time " + std::to_string(t));
        float d = t / 12 * len;
        // Measures the direction from two points 0.1 units apart around d, independently of the
        // rotation code. The times stay clear of both ends, so both points lie on the path.
        Vec3 tangent = (path->pointAt(d + 0.05f) - path->pointAt(d - 0.05f)).normalized();
        for (Quat q : {road->getRoadRotate(t), road->getRoadPathRotate(t)}) {
            expectNear(q.rotate({0, 0, 1}), tangent, 2e-3f, "forward");
            expectNear(q.rotate({0, 1, 0}), {0, 1, 0}, 2e-3f, "up");
        }
        Quat link = GameLayerLinks::roadRotate(t);
        expectNear(link.rotate({0, 0, 1}), tangent, 2e-3f, "level's road link");
    }
    // Past the end the road keeps the direction it ends with.
    Vec3 endDir = road->getRoadRotateByProgress(1).rotate({0, 0, 1});
    expectNear(road->getRoadRotate(99).rotate({0, 0, 1}), endDir, 1e-4f, "past the end");
    // Measured backwards over the last 0.1 units, since the path has no point beyond its end.
    expectNear(endDir, (path->pointAt(len) - path->pointAt(len - 0.1f)).normalized(), 2e-3f, "end direction");
}

TEST(RoadPosition, BeforeTheSongLengthIsKnownEveryTimeIsTheStart) {
    RoadFixture f;
    GameRoadScript* road = f.addRoad(RoadFixture::pathRoad({{0, 0, 0}, {0, 0, 400}}));
    // None of these lengths can turn a time into a share: zero, a negative length and NaN must
    // each give the start point, not a NaN or reversed position.
    for (float all : {0.0f, -3.0f, NAN}) {
        f.level().songAllTime = all;
        Vec3 p = road->getRoadPos(5);
        expectNear(p, {0, 0, 0}, 1e-5f, "song length " + std::to_string(all));
    }
    // With a valid length a NaN time must fall back to the start too, while progress 0.5 gives 200
    // of the 400 units.
    f.level().songAllTime = 10;
    expectNear(road->getRoadPos(NAN), {0, 0, 0}, 1e-5f, "no time");
    expectNear(road->getRoadPosByProgress(0.5f), {0, 0, 200}, 1e-3f, "progress needs no song length");
}

TEST(RoadPosition, TheRoadIsTheCurrentOneWhileItLives) {
    RoadFixture f;
    f.level().songAllTime = 10;
    GameRoadScript* road = f.addRoad(RoadFixture::pathRoad({{0, 0, 0}, {0, 0, 100}}));
    EXPECT_EQ(GameRoadScript::s_instance(), road);
    GameObject::destroy(road->gameObject());
    // The frame lets the destruction take effect; after it the static pointer must be cleared, or
    // later callers would reach a dead road.
    f.frames(1);
    EXPECT_EQ(GameRoadScript::s_instance(), nullptr);
}
