// Component "BezierPath": a smooth path of cubic Bézier segments, queried by
// distance in world space (through its node's transform).
//
// Template fields (all optional):
//   "points":   [[x,y,z], ...]  anchors in the node's space; the handles are
//               placed automatically so the path runs smoothly through them.
//   "controls": [[x,y,z], ...]  explicit handles instead: anchor, out handle,
//               in handle, anchor, ... (3n - 2 points for n anchors, 3n when
//               closed). Wins over "points" when given.
//   "roll":     [deg, ...]      bank per anchor about the direction of travel
//               (positive raises the right edge); not wrapped, so 0 -> 360
//               over a few anchors twists the road through a full turn.
//   "closed":   false           true joins the last anchor back to the first.
// Distances before the start or past the end answer the end there; on a
// closed path they wrap round. Up stays as close to the node's up as the
// direction of travel allows. Lengths assume a uniform node scale (its x).
#pragma once
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/path/BezierCurve.h"

namespace bw {

class BezierPath : public Component {
public:
    static void describe(Fields<BezierPath>& f);

    std::vector<Vec3> points;
    std::vector<Vec3> controls;
    std::vector<float> roll;
    bool closed = false;

    // Rebuilds from the fields on next use; call after changing them in code.
    void markChanged();
    // Counts the changes, so that what is built from the path (a road mesh) knows when to rebuild.
    int version() const { return version_; }

    // Length in world units.
    float length() const;
    // World point at distance d along the path.
    Vec3 pointAt(float d) const;
    // World rotation at distance d: +z along the direction of travel, +y the road's up.
    Quat rotationAt(float d) const;
    // The distance whose point lies nearest to a world point.
    float nearestDistance(Vec3 worldPoint) const;
    // The curve in the node's own space (built on first use after a change).
    const BezierCurve& curve() const;

private:
    float scale() const;

    mutable BezierCurve curve_;
    mutable bool dirty_ = true;
    int version_ = 0;
};

}  // namespace bw
