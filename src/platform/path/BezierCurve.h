// A chain of cubic Bézier segments in its own (local) space, queried by
// distance along it. Distances outside [0, length] are clamped to the ends,
// or wrapped round when the curve is closed.
//
// Frames: forward follows the tangent; up stays as close to +y as the tangent
// allows, then turns about forward by the roll of the anchors (degrees,
// interpolated smoothly by distance; positive roll raises the right edge, as a
// positive Euler z does). Roll values are not wrapped, so 0 -> 360 over a few
// anchors twists the road through a full turn. Where the tangent runs straight
// up or down, up carries on from the last well-defined frame; a loop that
// should keep its inside up needs roll.
#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/path/ArcLengthTable.h"
#include "platform/path/Vec3d.h"

namespace bw {

struct CurveFrame {
    Vec3d position;
    Vec3d forward, up, right;  // orthonormal, left-handed: right = up x forward
};

class BezierCurve {
public:
    // Builds a smooth curve through `anchors`, placing the handles itself.
    void setAnchors(const std::vector<Vec3d>& anchors, bool closed);
    // Builds from explicit controls: anchor, out handle, in handle, anchor, ...
    // (3n - 2 points for n anchors; 3n when closed, the last handles leading back
    // to the first anchor). False when the count does not fit: the whole
    // segments that do fit are kept.
    bool setControls(const std::vector<Vec3d>& controls, bool closed);
    // Roll in degrees per anchor; missing entries are 0.
    void setRoll(std::vector<double> degrees) { roll_ = std::move(degrees); }

    // Total length; 0 when there are fewer than two distinct anchors.
    double length() const { return table_.length(); }
    // Whether the last anchor joins back to the first.
    bool closed() const { return closed_; }
    // The Bézier segments, in order along the curve.
    size_t segmentCount() const { return segments_.size(); }
    const std::vector<CubicSegment>& segments() const { return segments_; }
    // Distance from the start to anchor i.
    double anchorDistance(size_t i) const { return table_.segmentStart(i); }

    // The point at distance d.
    Vec3d pointAt(double d) const;
    // Position and orientation at distance d.
    CurveFrame frameAt(double d) const;
    // The orientation at distance d as a rotation (+z forward, +y up).
    Quat rotationAt(double d) const;
    // The distance whose point lies nearest to p.
    double nearestDistance(Vec3d p) const;

private:
    void rebuild();
    double wrapDistance(double d) const;
    double rollAt(double d, size_t segment) const;
    double rollSlope(size_t anchor) const;
    double anchorRoll(size_t anchor) const;
    Vec3d tangentAt(double u) const;
    Vec3d evaluate(double u) const;
    Vec3d upAt(Vec3d forward, size_t knot) const;

    size_t anchorCount() const;
    double segmentLength(size_t i) const;

    std::vector<CubicSegment> segments_;
    Vec3d firstAnchor_;  // where a curve without segments stands
    std::vector<double> roll_;
    bool closed_ = false;
    ArcLengthTable table_;
    std::vector<Vec3d> knotPoints_;  // for the nearest-point search
    std::vector<Vec3d> knotUps_;     // up carried through vertical stretches
};

}  // namespace bw
