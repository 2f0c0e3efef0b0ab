// Oriented and axis-aligned boxes in world space, and the swept overlap test
// the contact system is built on.
#pragma once
#include "platform/core/Math.h"

namespace bw {

struct Aabb {
    Vec3 min, max;
    // Whether the two boxes share any point (touching counts).
    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
    // The smallest box holding both.
    Aabb merged(const Aabb& o) const;
};

struct Obb {
    Vec3 center;
    Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit, square to each other
    Vec3 half;                                         // half extent along each axis

    // The axis-aligned box around this one, widened by `margin` on every side.
    Aabb bounds(float margin = 0) const;
    // The same box turned to `rotation` (its axes become the rotated unit axes).
    Obb turnedTo(Quat rotation) const;
};

// Whether box `moving`, carried straight along `motion` without turning,
// touches box `still` anywhere on the way (touching counts). Exact: a
// separating-axis test on the volume the moving box sweeps out.
bool sweptOverlap(const Obb& moving, Vec3 motion, const Obb& still);

}  // namespace bw
