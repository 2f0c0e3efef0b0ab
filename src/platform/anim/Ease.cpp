/*
 * Computes eased progress from closed formulas, keeping no state between calls. easeAt answers the
 * two ends itself and passes what lies strictly between them to between, which picks the formula
 * for the curve. The helpers above that switch hold the longer formulas, and several in-out curves
 * join two halves that meet at 0.5.
 */
#include "platform/anim/Ease.h"

#include <cmath>

namespace bw {
namespace {

constexpr float kPiF = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;  // the usual overshoot of about 10 %
constexpr float kBackInOut = kBack * 1.525f;

float powi(float x, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= x;
    return r;
}

// In, out and in-out of t^n share one shape.
float polyIn(float t, int n) { return powi(t, n); }
// The in curve turned round: with n = 2, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
float polyOut(float t, int n) { return 1 - powi(1 - t, n); }
// The factor 2^(n-1) makes the halves meet: for n = 3 at t = 0.5 the first form gives 4 * 0.125 =
// 0.5 and the second 1 - 1/2 = 0.5.
float polyInOut(float t, int n) { return t < 0.5f ? powi(2, n - 1) * powi(t, n) : 1 - powi(-2 * t + 2, n) / 2; }

// Four parabolas in a row; each branch after the first shifts t to the middle of its arc and adds
// the arc's lowest value. For t = 0.5 the second branch applies: t becomes about -0.045, and
// 7.5625 * 0.00207 + 0.75 gives about 0.766.
float bounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A sine inside an envelope that doubles every 0.1 of t. At t = 0 the formula leaves about
// -0.0005, not 0.
float elasticIn(float t) { return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPiF / 3)); }
float elasticOut(float t) { return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * (2 * kPiF / 3)) + 1; }
float elasticInOut(float t) {
    const float c = 2 * kPiF / 4.5f;
    return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                    : (std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
}

float backInOut(float t) {
    const float c = kBackInOut;
    return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                    : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
}

float circInOut(float t) {
    return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
}

float expoInOut(float t) { return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2; }

float between(Ease e, float t) {
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPiF / 2);
        case Ease::OutSine: return std::sin(t * kPiF / 2);
        case Ease::InOutSine: return -(std::cos(kPiF * t) - 1) / 2;
        case Ease::InQuad: return polyIn(t, 2);
        case Ease::OutQuad: return polyOut(t, 2);
        case Ease::InOutQuad: return polyInOut(t, 2);
        case Ease::InCubic: return polyIn(t, 3);
        case Ease::OutCubic: return polyOut(t, 3);
        case Ease::InOutCubic: return polyInOut(t, 3);
        case Ease::InQuart: return polyIn(t, 4);
        case Ease::OutQuart: return polyOut(t, 4);
        case Ease::InOutQuart: return polyInOut(t, 4);
        case Ease::InQuint: return polyIn(t, 5);
        case Ease::OutQuint: return polyOut(t, 5);
        case Ease::InOutQuint: return polyInOut(t, 5);
        case Ease::InExpo: return std::exp2(10 * t - 10);
        case Ease::OutExpo: return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo: return expoInOut(t);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc: return circInOut(t);
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: return 1 + (kBack + 1) * powi(t - 1, 3) + kBack * powi(t - 1, 2);
        case Ease::InOutBack: return backInOut(t);
        case Ease::InElastic: return elasticIn(t);
        case Ease::OutElastic: return elasticOut(t);
        case Ease::InOutElastic: return elasticInOut(t);
        case Ease::InBounce: return 1 - bounceOut(1 - t);
        case Ease::OutBounce: return bounceOut(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
    }
    // Reached only for a value outside the enum, which then plays as linear.
    return t;
}

}  // namespace

// The first test is written as !(t > 0) so that a NaN also gives 0.
float easeAt(Ease ease, float t) {
    // The ends are answered exactly: expo, elastic and bounce formulas only
    // come within rounding of 0 and 1 there.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return between(ease, t);
}

const char* easeName(Ease ease) {
    // Indexed by enum value, so the order must match Ease in the header.
    static const char* const names[] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
        "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
        "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
        "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
    };
    // The cast turns a negative value into a huge index, so the single bound check catches both
    // sides.
    auto i = static_cast<unsigned>(ease);
    return i < sizeof names / sizeof names[0] ? names[i] : "?";
}

}  // namespace bw
