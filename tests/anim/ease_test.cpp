#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "platform/anim/Ease.h"

using namespace bw;

namespace {

struct EaseCase {
    Ease ease;
    float atHalf;  // the curve's textbook value at t = 0.5
};

// Values worked out by hand from the standard curve definitions.
const std::vector<EaseCase> kCases = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

void PrintTo(const EaseCase& c, std::ostream* os) { *os << easeName(c.ease); }

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, EndsAreExactAndMiddleMatchesTheCurve) {
    const EaseCase& c = GetParam();
    // Exact, not near: a finished tween relies on landing on 0 and 1 bit for bit.
    EXPECT_EQ(easeAt(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(easeAt(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(easeAt(c.ease, 0.5f), c.atHalf, 1e-5f);
    // Out of range input is clamped to the ends.
    EXPECT_EQ(easeAt(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(easeAt(c.ease, 1.5f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(AllCurves, EaseTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(easeName(info.param.ease)); });

// Each family's out curve is its in curve turned round, and its in-out curve is
// point-symmetric about the middle; a sign or offset slip in one formula breaks this.
TEST(Ease, FamiliesAreMirrorImages) {
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},          {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},       {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},       {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},          {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}, {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (auto& f : families) {
        for (float t : {0.1f, 0.25f, 0.4f, 0.7f, 0.9f}) {
            SCOPED_TRACE(std::string(easeName(f[0])) + " t=" + std::to_string(t));
            EXPECT_NEAR(easeAt(f[1], t), 1 - easeAt(f[0], 1 - t), 2e-5f);
            EXPECT_NEAR(easeAt(f[2], 1 - t), 1 - easeAt(f[2], t), 2e-5f);
        }
    }
}

// Curves without overshoot never leave [0, 1] and never run backwards.
TEST(Ease, PlainCurvesRiseSteadily) {
    for (Ease e : {Ease::Linear, Ease::InOutSine, Ease::OutQuad, Ease::InOutCubic, Ease::InOutQuint, Ease::InOutExpo,
                   Ease::InOutCirc}) {
        float prev = 0;
        for (int i = 1; i <= 100; ++i) {
            float v = easeAt(e, i / 100.0f);
            EXPECT_GE(v, prev - 1e-6f) << easeName(e) << " at " << i;
            EXPECT_LE(v, 1.0f) << easeName(e);
            prev = v;
        }
    }
}

}  // namespace
