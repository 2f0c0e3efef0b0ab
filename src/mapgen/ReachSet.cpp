/*
 * Does interval arithmetic on lateral offsets. The operations edit parts_ freely, and normalise()
 * then clips, sorts and merges it, so each of them has to end with that call.
 */
#include "mapgen/ReachSet.h"

#include <algorithm>

#include "mapgen/Steering.h"

namespace bw::mapgen {

using steering::kRange;

ReachSet ReachSet::point(double x) {
    ReachSet s;
    s.parts_.push_back({x, x});
    s.normalise();
    return s;
}

ReachSet ReachSet::full() { return point(0).expanded(kRange); }

ReachSet ReachSet::around(const std::vector<double>& xs, double reach) {
    ReachSet s;
    for (double x : xs) s.parts_.push_back({x - reach, x + reach});
    s.normalise();
    return s;
}

ReachSet ReachSet::avoiding(const std::vector<double>& xs, double clearance) {
    ReachSet s = full();
    for (double x : xs) {
        std::vector<Interval> kept;
        // Each band cuts what the earlier ones left: one x of 0 with clearance 2 turns [-4, 4]
        // into [-4, -2] and [2, 4]. The strict tests drop pieces that would be a single point.
        for (const Interval& p : s.parts_) {
            if (p.lo < x - clearance) kept.push_back({p.lo, std::min(p.hi, x - clearance)});
            if (p.hi > x + clearance) kept.push_back({std::max(p.lo, x + clearance), p.hi});
        }
        s.parts_ = kept;
    }
    s.normalise();
    return s;
}

ReachSet ReachSet::expanded(double r) const {
    ReachSet s = *this;
    s.expand(r);
    return s;
}

void ReachSet::expand(double r) {
    for (Interval& p : parts_) {
        p.lo -= r;
        p.hi += r;
    }
    // Grown neighbours may now overlap or leave the range.
    normalise();
}

void ReachSet::intersect(const ReachSet& other) {
    std::vector<Interval> out;
    for (const Interval& a : parts_)
        for (const Interval& b : other.parts_) {
            double lo = std::max(a.lo, b.lo), hi = std::min(a.hi, b.hi);
            // Touching intervals count: [-4, 0] and [0, 4] share the point [0, 0], which makes
            // widest() 0 although the set is not empty.
            if (lo <= hi) out.push_back({lo, hi});
        }
    parts_ = out;
    normalise();
}

double ReachSet::widest() const {
    double w = 0;
    for (const Interval& p : parts_) w = std::max(w, p.hi - p.lo);
    return w;
}

void ReachSet::normalise() {
    std::vector<Interval> clipped;
    for (Interval p : parts_) {
        p.lo = std::max(p.lo, -kRange);
        p.hi = std::min(p.hi, kRange);
        // An interval wholly outside the range is inverted by the clipping, as [5, 6] becomes [5,
        // 4], and is dropped.
        if (p.lo <= p.hi) clipped.push_back(p);
    }
    std::sort(clipped.begin(), clipped.end(), [](const Interval& a, const Interval& b) { return a.lo < b.lo; });
    parts_.clear();
    for (const Interval& p : clipped) {
        // Sorted by lo, an interval can only join the last one kept. The max matters when it lies
        // inside: [0, 3] then [1, 2] must still end at 3.
        if (!parts_.empty() && p.lo <= parts_.back().hi)
            parts_.back().hi = std::max(parts_.back().hi, p.hi);
        else
            parts_.push_back(p);
    }
}

}  // namespace bw::mapgen
