/*
 * Converts a node's stored parent-relative position, rotation and scale to and from world space by
 * walking up its parents. The world matrix and rotation are cached on first read, and each setter
 * here clears both through invalidateWorld(), so a new setter must do the same.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace bw {

static const Transform* parentOf(const GameObject* o) { return o && o->parent() ? &o->parent()->transform() : nullptr; }

void Transform::invalidateWorld() {
    // Filling a cache first fills the same cache on every ancestor, so when both are stale here
    // nothing below can be valid and the walk may stop.
    if (!worldValid_ && !worldRotValid_) return;
    worldValid_ = false;
    worldRotValid_ = false;
    if (!owner_) return;
    for (const auto& child : owner_->children()) child->transform().invalidateWorld();
}

const Mat4& Transform::world() const {
    if (!worldValid_) {
        Mat4 local = Mat4::trs(pos_, rot_, scale_);
        const Transform* p = parentOf(owner_);
        world_ = p ? p->world() * local : local;
        worldValid_ = true;
    }
    return world_;
}

Vec3 Transform::position() const {
    const Transform* p = parentOf(owner_);
    return p ? p->world().transformPoint(pos_) : pos_;
}

void Transform::setPosition(Vec3 w) {
    const Transform* p = parentOf(owner_);
    pos_ = p ? p->worldToLocal().transformPoint(w) : w;
    invalidateWorld();
}

Quat Transform::rotation() const {
    if (!worldRotValid_) {
        const Transform* p = parentOf(owner_);
        worldRot_ = p ? (p->rotation() * rot_).normalized() : rot_;
        worldRotValid_ = true;
    }
    return worldRot_;
}

void Transform::setRotation(Quat q) {
    const Transform* p = parentOf(owner_);
    rot_ = p ? (p->rotation().inverse() * q).normalized() : q.normalized();
    invalidateWorld();
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parentOf(owner_);
    return p ? scaleEach(p->lossyScale(), scale_) : scale_;
}

void Transform::rotate(Vec3 axis, float deg, bool world) {
    Quat r = Quat::axisAngle(axis.normalized(), deg);
    if (world) {
        // A world turn is multiplied in front of the current rotation, a local one behind it.
        setRotation(r * rotation());
    } else {
        rot_ = (rot_ * r).normalized();
        invalidateWorld();
    }
}

}  // namespace bw
