/*
 * Supplies the box-specific part of Collider: whether center or size was edited, and the oriented
 * world box they give under the node's transform.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace bw {

void BoxCollider::describe(Fields<BoxCollider>& f) {
    f.add("center", &BoxCollider::center).add("size", &BoxCollider::size);
    // The flags live in the base class, so their member type is spelled out.
    f.add<bool>("isTrigger", &BoxCollider::isTrigger).add<bool>("body", &BoxCollider::body);
}

bool BoxCollider::shapeChanged() const {
    // built_ makes the first call answer true even if the fields equal the recorded defaults.
    if (built_ && builtCenter_ == center && builtSize_ == size) return false;
    built_ = true;
    builtCenter_ = center;
    builtSize_ = size;
    return true;
}

Obb BoxCollider::computeWorldBox() const {
    Mat4 m = transform().localToWorld();
    Obb box;
    box.center = m.transformPoint(center);
    float extent[3] = {size.x, size.y, size.z}, half[3];
    for (int i = 0; i < 3; ++i) {
        // Each column is a node axis in world space and its length is the scale along it: size 2
        // under scale 3 gives half 3. A column of no length cannot be normalised, so that axis
        // keeps its initial value.
        Vec3 column{m.m[4 * i], m.m[4 * i + 1], m.m[4 * i + 2]};
        float len = column.length();
        half[i] = std::fabs(extent[i]) * 0.5f * len;
        if (len > 0) box.axis[i] = column * (1 / len);
    }
    box.half = {half[0], half[1], half[2]};
    return box;
}

}  // namespace bw
