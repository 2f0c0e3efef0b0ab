/*
 * Checks the trail at ten frames a second: which points it keeps, when it adds one, how points
 * fade and how emission stops and restarts. The ribbon's samples are the stored points, oldest
 * first. The trail's points() are what is drawn, and can hold one more, a live head at the node
 * when the node has moved on from the last sample. The tests move a node with drive() and compare
 * the two lists with counts worked out from the frame time.
 */
#include <cmath>
#include <vector>

#include "FxFixture.h"
#include "platform/assets/Template.h"
#include "platform/fx/Trail.h"

using namespace bw;
using namespace bw::test;

namespace {

class Trails : public FxFixture {
protected:
    // Settings are changed before any frame is stepped, so the first sample is already taken under
    // them.
    Trail* trailOn(GameObject* node, float time, float minDistance) {
        auto* t = node->addComponent<Trail>();
        t->settings.time = time;
        t->settings.minVertexDistance = minDistance;
        return t;
    }
    // Moves `node` by `step` along x each frame for n frames.
    void drive(GameObject* node, float step, int n) {
        for (int i = 0; i < n; ++i) {
            // The move comes before the step, so the trail sees the new position within that same
            // frame.
            node->transform().setPosition(node->transform().position() + Vec3{step, 0, 0});
            frames(1);
        }
    }
};

TEST_F(Trails, KeepsOnlyPointsWithinItsTimeWindow) {
    auto* car = GameObject::create("car");
    auto* trail = trailOn(car, 0.45f, 0.1f);
    drive(car, 1.0f, 20);
    const auto& samples = trail->ribbon().samples();
    // Twenty samples were taken, one a frame, but the next older one would be 0.5 s old, beyond
    // the window of 0.45 s.
    ASSERT_EQ(samples.size(), 5u);  // ages 0 to 0.4 at ten frames a second
    for (auto& s : samples) EXPECT_LE(trail->ribbon().now() - s.born, 0.45 + 1e-9);
    EXPECT_NEAR(trail->ribbon().now() - samples.front().born, 0.4, 1e-5);
    EXPECT_EQ(samples.back().position, car->transform().position());
}

TEST_F(Trails, AddsAPointOnlyOnceTheNodeMovedTheMinimumDistance) {
    auto* car = GameObject::create("car");
    auto* trail = trailOn(car, 10, 0.1f);
    drive(car, 0.03f, 24);  // 0.72 units
    const auto& samples = trail->ribbon().samples();
    // Three frames cover 0.09, under the minimum of 0.1, and the fourth makes 0.12. The last
    // sample is at x = 0.63 and the node ends at 0.72, again only 0.09 away, so the gap is closed
    // by the head and not by a seventh sample.
    ASSERT_EQ(samples.size(), 6u);  // frames 1, 5, 9, 13, 17, 21: every fourth frame, 0.12 apart
    for (size_t i = 1; i < samples.size(); ++i)
        EXPECT_GE((samples[i].position - samples[i - 1].position).length(), 0.1f - 1e-6f);
    // The ribbon still reaches the node: the live head comes last.
    const auto& points = trail->points();
    ASSERT_EQ(points.size(), samples.size() + 1);
    EXPECT_EQ(points.back().position, car->transform().position());

    // The time window is 10 s and the whole test takes 5.4 s, so an unchanged count also means
    // that nothing has expired.
    frames(30);  // standing still adds nothing
    EXPECT_EQ(trail->ribbon().samples().size(), 6u);
}

TEST_F(Trails, WidthAndColourFadeWithAge) {
    auto* car = GameObject::create("car");
    auto* trail = trailOn(car, 0.5f, 0.1f);
    trail->settings.startWidth = 1;
    trail->settings.endWidth = 0;
    trail->settings.startColor = {1, 1, 1, 1};
    trail->settings.endColor = {1, 0, 0, 0};
    drive(car, 1.0f, 10);
    const auto& points = trail->points();
    // No extra head here: the node moved a full unit in the last frame, so the newest sample
    // already sits on it.
    ASSERT_EQ(points.size(), 5u);  // ages 0, 0.1, ..., 0.4
    for (size_t i = 0; i < points.size(); ++i) {
        // Points run from oldest to newest, so index 0 has age 0.4 and width 1 - 0.4 / 0.5 = 0.2,
        // and the last has age 0 and width 1.
        float age = 0.1f * static_cast<float>(points.size() - 1 - i);
        EXPECT_NEAR(points[i].width, 1 - age / 0.5f, 1e-4) << i;
        EXPECT_NEAR(points[i].color.a, 1 - age / 0.5f, 1e-4) << i;
        EXPECT_NEAR(points[i].color.g, 1 - age / 0.5f, 1e-4) << i;
    }
    EXPECT_FLOAT_EQ(points.back().width, 1);
}

TEST_F(Trails, StopsEmittingAndFadesOutThenStartsFreshWhenReenabled) {
    auto* car = GameObject::create("car");
    auto* trail = trailOn(car, 0.45f, 0.1f);
    drive(car, 1.0f, 10);
    trail->emitting = false;
    drive(car, 1.0f, 3);
    // The newest sample is now 0.3 s old and the one before it 0.4 s; older ones are past 0.45 s.
    // Three more frames remove these two as well.
    EXPECT_EQ(trail->points().size(), 2u);  // nothing new, no head
    drive(car, 1.0f, 3);
    EXPECT_TRUE(trail->points().empty());

    trail->emitting = true;
    drive(car, 1.0f, 5);
    car->setActive(false);
    // Moved while inactive. If the old samples survived reactivation, the ribbon would stretch
    // from the old place to x = 100.
    car->transform().setPosition({100, 0, 0});
    car->setActive(true);
    frames(1);
    ASSERT_EQ(trail->points().size(), 1u);  // no streak from the old place
    EXPECT_EQ(trail->points()[0].position, (Vec3{100, 0, 0}));
}

TEST_F(Trails, TemplatesSetTheRibbonsFields) {
    auto* obj = instantiateJson(nlohmann::json::parse(R"({"name": "tuoweiL", "components": [{"type": "Trail",
        "time": 0.3, "minVertexDistance": 0.25, "startWidth": 0.6, "endWidth": 0.1,
        "startColor": "#FFFFFFFF", "endColor": "#00FFFF00", "emitting": false, "material": "Materials/fx/tuowei"}]})"),
                                nullptr, "Prefabs/Car/TrailTest");
    auto* t = obj->getComponent<Trail>();
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->settings.time, 0.3f);
    EXPECT_FLOAT_EQ(t->settings.minVertexDistance, 0.25f);
    EXPECT_FLOAT_EQ(t->settings.startWidth, 0.6f);
    EXPECT_FLOAT_EQ(t->settings.endWidth, 0.1f);
    // Text colours are read as red, green, blue, alpha, so #00FFFF00 is cyan with zero alpha.
    EXPECT_EQ(t->settings.endColor, (Color{0, 1, 1, 0}));
    EXPECT_FALSE(t->emitting);
    EXPECT_EQ(t->material, "Materials/fx/tuowei");
}

}  // namespace
