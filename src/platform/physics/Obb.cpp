#include "platform/physics/Obb.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

constexpr float kAxisEpsilon = 1e-6f;  // squared length below which a cross product names no axis
constexpr float kGap = 1e-5f;          // separations smaller than this still count as touching

// Whether `axis` separates the swept box from the still one.
bool separates(Vec3 axis, const Obb& a, Vec3 motion, const Obb& b, Vec3 between) {
    float lenSq = dot(axis, axis);
    if (lenSq < kAxisEpsilon) return false;
    Vec3 l = axis * (1.0f / std::sqrt(lenSq));
    float ra = a.half.x * std::fabs(dot(a.axis[0], l)) + a.half.y * std::fabs(dot(a.axis[1], l)) +
               a.half.z * std::fabs(dot(a.axis[2], l));
    float rb = b.half.x * std::fabs(dot(b.axis[0], l)) + b.half.y * std::fabs(dot(b.axis[1], l)) +
               b.half.z * std::fabs(dot(b.axis[2], l));
    float reach = ra + rb + 0.5f * std::fabs(dot(motion, l));
    return std::fabs(dot(between, l)) > reach + kGap;
}

}  // namespace

Aabb Aabb::merged(const Aabb& o) const {
    return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)},
            {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)}};
}

Aabb Obb::bounds(float margin) const {
    Vec3 r{margin, margin, margin};
    float h[3] = {half.x, half.y, half.z};
    for (int i = 0; i < 3; ++i) {
        r.x += h[i] * std::fabs(axis[i].x);
        r.y += h[i] * std::fabs(axis[i].y);
        r.z += h[i] * std::fabs(axis[i].z);
    }
    return {center - r, center + r};
}

Obb Obb::turnedTo(Quat rotation) const {
    Obb o = *this;
    o.axis[0] = rotation.rotate({1, 0, 0});
    o.axis[1] = rotation.rotate({0, 1, 0});
    o.axis[2] = rotation.rotate({0, 0, 1});
    return o;
}

bool sweptOverlap(const Obb& a, Vec3 motion, const Obb& b) {
    // The swept volume is the convex hull of the box at both ends: its faces
    // are the box's faces and the planes through the motion and each box edge,
    // its edges the box's edges and the motion itself.
    Vec3 between = b.center - (a.center + motion * 0.5f);
    for (int i = 0; i < 3; ++i) {
        if (separates(a.axis[i], a, motion, b, between)) return false;
        if (separates(b.axis[i], a, motion, b, between)) return false;
        if (separates(cross(motion, a.axis[i]), a, motion, b, between)) return false;
        if (separates(cross(motion, b.axis[i]), a, motion, b, between)) return false;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separates(cross(a.axis[i], b.axis[j]), a, motion, b, between)) return false;
    return true;
}

}  // namespace bw
