// Distance along a chain of cubic segments -> curve parameter.
//
// Knots are placed by adaptive bisection until, between two knots, a cubic
// Hermite fit of parameter over distance (with the exact slopes 1/|B'| at both
// ends) reproduces the midpoint to a micrometre and the Gauss-Legendre length
// has converged. A lookup is then a binary search plus one Hermite
// evaluation, and equal distances give equal lengths along the curve.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/path/Vec3d.h"

namespace bw {

class ArcLengthTable {
public:
    struct Knot {
        double s;            // distance from the start
        double u;            // global parameter: segment index + local t
        double slopeAfter;   // du/ds leaving the knot
        double slopeBefore;  // du/ds arriving at the knot (differs at segment joins)
    };
    struct Lookup {
        double u;     // global parameter
        size_t knot;  // index of the knot at or before the distance
    };

    // Rebuilds the table for `segments` (zero-length segments are stepped over).
    void build(const std::vector<CubicSegment>& segments);
    // Total length; 0 for no segments.
    double length() const { return knots_.empty() ? 0.0 : knots_.back().s; }
    // The parameter at distance s, with s clamped to [0, length].
    Lookup lookup(double s) const;
    // Distance from the start to where segment i begins (i == count gives the length).
    double segmentStart(size_t i) const { return segmentStarts_[i]; }
    // The knots, in order of distance.
    const std::vector<Knot>& knots() const { return knots_; }

    // The arc length of `seg` between parameters a and b (8-point Gauss-Legendre).
    static double segmentLength(const CubicSegment& seg, double a, double b);

private:
    void addSpan(const CubicSegment& seg, double segIndex, double a, double b, double len, int depth);

    std::vector<Knot> knots_;
    std::vector<double> segmentStarts_;
};

}  // namespace bw
