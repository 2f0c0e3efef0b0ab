// The road's bend driven by the map's Curve cues.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RunFixture.h"
#include "gameplay/BendShaderControlManager.h"
#include "platform/anim/AnimatorFloats.h"
#include "platform/core/GameObject.h"

using namespace bw;
using bw::test::El;
using bw::test::RunFixture;

namespace {

// Values of the map's Type field. A Curve element carries its direction as text in Other.
constexpr int S = 1, CURVE = 18;

// Gives -1 both when the level has no AnimatorFloats and when the name was not set, so neither can
// pass for the 0 or 1 the tests expect of _IsBend.
float levelFloat(GameLayer* gl, const char* name) {
    auto* f = gl->gameObject()->getComponent<AnimatorFloats>();
    return f ? f->get(name, -1) : -1;
}

struct BendCase {
    int graphic;
    bool curves;
    bool bends;
};

TEST(RunBend, BendsOnlyWithGraphicsAboveLowOnASongWithCurves) {
    // All four combinations of the two conditions; only the first, with both met, may bend.
    const BendCase cases[] = {{2, true, true}, {1, true, false}, {2, false, false}, {1, false, false}};
    for (const BendCase& c : cases) {
        SCOPED_TRACE("graphic " + std::to_string(c.graphic) + (c.curves ? " with curves" : " without curves"));
        RunFixture f;
        f.setGraphic(c.graphic);
        if (c.curves)
            f.writeMap({{S, 1000}, {CURVE, 500, 0, 0, "4"}, {S, 9000}});
        else
            f.writeMap({{S, 1000}, {S, 9000}});
        GameLayer* gl = f.buildAndStart();
        ASSERT_NE(gl, nullptr);
        f.runTo(2.5f);  // a decision at start and two more since
        BendShaderControlManager* m = BendShaderControlManager::s_instance();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->isBend, c.bends);
        EXPECT_EQ(levelFloat(gl, "_IsBend"), c.bends ? 1.0f : 0.0f);
        if (c.bends) {
            // The cue comes at 0.5 s, so about two seconds of easing have passed: 0.12 x (1 -
            // e^-1) is about 0.076, comfortably over the limit.
            EXPECT_GT(m->curValueX, 0.05f);
        } else {
            EXPECT_EQ(m->curValueX, 0.0f) << "no bend is eased toward while off";
        }
    }
}

TEST(RunBend, CurveFourHeadsForPointTwelveHalvingAboutEveryOnePointFourSeconds) {
    RunFixture f;
    f.setGraphic(2);
    f.writeMap({{S, 1000}, {CURVE, 500, 0, 0, "4"}, {CURVE, 8000, 0, 0, "0"}, {S, 20000}});
    GameLayer* gl = f.buildAndStart();
    ASSERT_NE(gl, nullptr);
    // Just past the cue at 0.5 s, so it has been taken and the one at 8 s is the single point
    // still waiting in list_point.
    f.runTo(0.52f);
    BendShaderControlManager* m = BendShaderControlManager::s_instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->direction, 4);
    EXPECT_FLOAT_EQ(m->targetValueX, 0.12f);
    EXPECT_FLOAT_EQ(m->targetValueY, 0.0f);
    ASSERT_EQ(m->list_point.size(), 1u);

    // Each frame leaves (1 - 0.5 x frame time) of the distance, which over t seconds is close to
    // e^(-0.5t). That is one half at ln 2 / 0.5, about 1.386 s.
    const float halving = std::log(2.0f) / 0.5f;  // h = 0.5 x frame time of the distance left, at speed 1
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE("after " + std::to_string(k) + " halvings");
        // Counted from the cue at 0.5 s: after one halving 0.06 of the way to 0.12 is left, after
        // three 0.015. The tolerance covers the frame steps.
        f.runTo(0.5f + k * halving);
        EXPECT_NEAR(0.12f - m->curValueX, 0.12f / static_cast<float>(1 << k), 0.002f);
        // What the renderer bends by follows the manager.
        EXPECT_FLOAT_EQ(levelFloat(gl, "_BendX"), m->curValueX);
        EXPECT_FLOAT_EQ(levelFloat(gl, "_IsBend"), 1.0f);
    }
    f.runTo(8.05f);
    EXPECT_EQ(m->direction, 0);
    EXPECT_FLOAT_EQ(m->targetValueX, 0.0f);
    EXPECT_TRUE(m->list_point.empty());
    float before = m->curValueX;
    f.runTo(9.0f);
    EXPECT_LT(m->curValueX, before) << "heading back to straight";
}

TEST(RunBend, SetDataTargetsEachDirectionAndIgnoresOthers) {
    BendShaderControlManager m;
    const float want[] = {0, -0.06f, -0.12f, 0.06f, 0.12f};
    for (int d = 0; d <= 4; ++d) {
        // A non-zero value is put in first, so the check below proves that setData() writes Y and
        // does not merely find it at zero.
        m.targetValueY = 1;
        m.setData(d);
        EXPECT_EQ(m.direction, d);
        EXPECT_FLOAT_EQ(m.targetValueX, want[d]);
        EXPECT_FLOAT_EQ(m.targetValueY, 0.0f);
    }
    // Follows the loop's last call, setData(4): an unknown direction is stored, but the target
    // stays at that call's 0.12.
    m.setData(7);
    EXPECT_EQ(m.direction, 7);
    EXPECT_FLOAT_EQ(m.targetValueX, 0.12f);
}

}  // namespace
