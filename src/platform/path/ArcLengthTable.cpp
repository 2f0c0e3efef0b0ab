/*
 * Measures a chain of cubic segments and inverts the result, so that a distance gives a curve
 * parameter. build() walks the segments in order, and addSpan() halves each one until its length
 * and its fit hold, adding one knot per accepted span. Each knot's distance is the previous knot's
 * plus the span length, so spans must be added from start to end. lookup() works from the knots
 * alone and never goes back to the segments.
 */
#include "platform/path/ArcLengthTable.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

constexpr double kMaxSpan = 2.0;           // longest distance between knots, in path units
constexpr double kLengthTolerance = 1e-9;  // per span, so 5 km of spans stay far below a millimetre
constexpr double kFitTolerance = 1e-6;     // distance error of the Hermite fit at a span's midpoint
constexpr int kMaxDepth = 40;
constexpr double kTinySpeed = 1e-12;

// du/ds at t; where the curve stops (a handle on its anchor) the secant slope stands in.
double slopeAt(const CubicSegment& seg, double t, double secant) {
    double speed = seg.derivative(t).length();
    return speed > kTinySpeed ? 1.0 / speed : secant;
}

}  // namespace

// The speed |B'| is the root of a polynomial, so the quadrature is not exact; addSpan() judges the
// error by comparing a whole span with its two halves.
double ArcLengthTable::segmentLength(const CubicSegment& seg, double a, double b) {
    static const double x[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
    static const double w[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};
    double mid = 0.5 * (a + b), half = 0.5 * (b - a), sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += w[i] * (seg.derivative(mid - half * x[i]).length() + seg.derivative(mid + half * x[i]).length());
    return sum * half;
}

void ArcLengthTable::build(const std::vector<CubicSegment>& segments) {
    knots_.clear();
    segmentStarts_.assign(segments.size() + 1, 0.0);
    for (size_t i = 0; i < segments.size(); ++i) {
        const CubicSegment& seg = segments[i];
        double start = knots_.empty() ? 0.0 : knots_.back().s;
        segmentStarts_[i] = start;
        double len = segmentLength(seg, 0, 1);
        if (len <= 0) continue;
        double segIndex = static_cast<double>(i);
        double slope0 = slopeAt(seg, 0, 1.0 / len);
        // A skipped segment leaves a gap in u. If segment 1 has no length, the last knot has u = 1
        // when segment 2 starts, so a second knot with the same distance and u = 2 is added.
        if (knots_.empty() || knots_.back().u != segIndex)
            knots_.push_back({start, segIndex, slope0, slope0});
        else
            knots_.back().slopeAfter = slope0;
        addSpan(seg, segIndex, 0, 1, len, 0);
    }
    segmentStarts_[segments.size()] = length();
}

void ArcLengthTable::addSpan(const CubicSegment& seg, double segIndex, double a, double b, double len, int depth) {
    double m = 0.5 * (a + b);
    double left = segmentLength(seg, a, m), right = segmentLength(seg, m, b);
    double both = left + right;
    bool accept = depth >= kMaxDepth;
    if (!accept && both <= kMaxSpan && std::fabs(both - len) <= kLengthTolerance) {
        double secant = (b - a) / both;
        double s0 = slopeAt(seg, a, secant), s1 = slopeAt(seg, b, secant);
        double predicted = cubicHermite(a, s0, b, s1, both, left / both);
        // The fit is asked for the parameter at the distance of the midpoint; its error in u times
        // the speed there is an error in distance.
        accept = std::fabs(predicted - m) * seg.derivative(m).length() <= kFitTolerance;
    }
    if (!accept) {
        // The left half must come first, since each accepted span starts from the last knot in the
        // list.
        addSpan(seg, segIndex, a, m, left, depth + 1);
        addSpan(seg, segIndex, m, b, right, depth + 1);
        return;
    }
    double secant = (b - a) / both;
    knots_.back().slopeAfter = slopeAt(seg, a, secant);
    double end = slopeAt(seg, b, secant);
    knots_.push_back({knots_.back().s + both, segIndex + b, end, end});
}

ArcLengthTable::Lookup ArcLengthTable::lookup(double s) const {
    if (knots_.empty()) return {0.0, 0};
    if (s <= 0) return {knots_.front().u, 0};
    if (s >= length()) return {knots_.back().u, knots_.size() - 1};
    // With knots at 0, 2 and 4, s = 2 finds the knot at 4 and steps back to the one at 2. Among
    // knots at equal distance the last is taken, and the checks above ensure a knot on either
    // side.
    auto it = std::upper_bound(knots_.begin(), knots_.end(), s, [](double v, const Knot& k) { return v < k.s; });
    size_t i = static_cast<size_t>(it - knots_.begin()) - 1;
    const Knot& k0 = knots_[i];
    const Knot& k1 = knots_[i + 1];
    double h = k1.s - k0.s;
    if (h <= 0) return {k0.u, i};
    double u = cubicHermite(k0.u, k0.slopeAfter, k1.u, k1.slopeBefore, h, (s - k0.s) / h);
    return {std::clamp(u, k0.u, k1.u), i};
}

}  // namespace bw
