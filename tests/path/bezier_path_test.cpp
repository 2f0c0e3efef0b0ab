/*
 * Checks the component that puts a Bezier curve on a game object and answers in world space
 * through that object's transform. Paths come from JSON templates or from fields set in code,
 * where markChanged() has to follow the edit. Each test runs with a new engine and with log output
 * to stderr switched off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/path/BezierPath.h"
#include "platform/path/PathComponents.h"

using namespace bw;

namespace {

float dist(Vec3 a, Vec3 b) { return (a - b).length(); }

class BezierPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        // The type is registered before any template names it in its "type" field.
        registerPathComponents();
        engine = std::make_unique<Engine>(EngineOptions{});
    }
    void TearDown() override {
        // The engine goes first, while stderr is still off, so messages from its shutdown stay out
        // of the test output.
        engine.reset();
        Log::setStderr(true);
    }
    GameObject* make(const char* json) { return instantiateJson(Json::parse(json), nullptr, "test road"); }
    std::unique_ptr<Engine> engine;
};

TEST_F(BezierPathTest, TemplateFieldsBuildThePath) {
    GameObject* road = make(R"({"name": "road", "components": [{"type": "BezierPath",
        "points": [[0, 0, 0], [0, 0, 40], [0, 0, 100]], "roll": [0, 20, 0]}]})");
    auto* path = road->getComponent<BezierPath>();
    ASSERT_TRUE(path);
    EXPECT_FALSE(path->closed);
    EXPECT_NEAR(path->length(), 100, 1e-4);
    EXPECT_LT(dist(path->pointAt(55), {0, 0, 55}), 1e-4);
    // The road is straight, so its middle anchor at z = 40 is also at distance 40, where its roll
    // of 20 applies in full.
    EXPECT_NEAR(path->rotationAt(40).toEuler().z, 20, 1e-3) << "the roll of the anchor at 40";

    // A closed control list leaves out the repeated first point: six controls make two segments,
    // and the second ends at (0, 0, 0) again.
    GameObject* loop = make(R"({"components": [{"type": "BezierPath", "closed": true,
        "controls": [[0, 0, 0], [10, 0, 0], [10, 0, 10], [10, 0, 20], [10, 0, 30], [0, 0, 30]]}]})");
    auto* ring = loop->getComponent<BezierPath>();
    EXPECT_TRUE(ring->closed);
    EXPECT_LT(dist(ring->pointAt(ring->length() + 1), ring->pointAt(1)), 1e-3);
}

TEST_F(BezierPathTest, AnswersInWorldSpaceThroughTheNode) {
    GameObject* parent = GameObject::create("parent");
    parent->transform().setLocalPosition({100, 5, 0});
    GameObject* node = GameObject::create("road", parent);
    node->transform().setLocalEulerAngles({0, 90, 0});
    node->transform().setLocalScale({2, 2, 2});
    auto* path = node->addComponent<BezierPath>();
    path->points = {{0, 0, 0}, {0, 0, 10}, {10, 0, 20}};
    path->markChanged();

    const BezierCurve& local = path->curve();
    // The node's scale of 2 doubles the length, so world distance d corresponds to d / 2 on the
    // local curve.
    EXPECT_NEAR(path->length(), 2 * local.length(), 1e-4);
    Quat turn = Quat::euler({0, 90, 0});
    for (float d : {0.0f, 7.0f, 20.0f, path->length()}) {
        // The local point is scaled first, then turned, then moved by the parent's position.
        Vec3 expect = Vec3{100, 5, 0} + turn.rotate(local.pointAt(d / 2).toFloat() * 2);
        EXPECT_LT(dist(path->pointAt(d), expect), 1e-3) << d;
        Vec3 forward = turn.rotate(local.rotationAt(d / 2).rotate({0, 0, 1}));
        EXPECT_LT(dist(path->rotationAt(d).rotate({0, 0, 1}), forward), 1e-5) << d;
    }
    float yawTurn = path->rotationAt(0).toEuler().y - local.rotationAt(0).toEuler().y;
    // The yaw difference may come out as 90 or as -270; adding 360 and taking the remainder gives
    // 90 for both.
    EXPECT_NEAR(std::fmod(yawTurn + 360.0f, 360.0f), 90, 1e-3) << "the node's yaw adds to the path's";
    // The curve is flat, so a point lifted by 1 still has its nearest place at 13.
    EXPECT_NEAR(path->nearestDistance(path->pointAt(13) + Vec3{0, 1, 0}), 13, 1e-2);
}

TEST_F(BezierPathTest, ChangesTakeEffectAfterMarkChanged) {
    auto* path = GameObject::create("road")->addComponent<BezierPath>();
    // A path without points has length 0 and answers every distance with the node's own place.
    EXPECT_EQ(path->length(), 0);
    EXPECT_LT(dist(path->pointAt(5), {0, 0, 0}), 1e-6);
    int before = path->version();
    path->points = {{0, 0, 0}, {0, 0, 30}};
    path->markChanged();
    // The version grows with each change, which lets a user of the path tell that its shape is
    // new.
    EXPECT_GT(path->version(), before);
    EXPECT_NEAR(path->length(), 30, 1e-4);
}

TEST_F(BezierPathTest, ControlsThatDoNotMakeWholeSegmentsAreReported) {
    // Capturing starts before the object is made, so the report is caught whether the curve is
    // built on loading or on the first question.
    LogCapture log;
    GameObject* road = make(R"({"name": "bent", "components": [{"type": "BezierPath",
        "controls": [[0, 0, 0], [0, 0, 1], [0, 0, 2], [0, 0, 3], [0, 0, 4]]}]})");
    auto* path = road->getComponent<BezierPath>();
    // Four of the five controls form a segment from z = 0 to z = 3, and the fifth is left over.
    EXPECT_NEAR(path->length(), 3, 1e-4) << "the whole segment is kept";
    EXPECT_TRUE(log.contains("BezierPath")) << "reported when first built";
    EXPECT_TRUE(log.contains("bent"));
}

}  // namespace
