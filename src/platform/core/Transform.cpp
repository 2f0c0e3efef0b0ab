#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace bw {

static const Transform* parentOf(const GameObject* o) { return o && o->parent() ? &o->parent()->transform() : nullptr; }

Mat4 Transform::localToWorld() const {
    Mat4 local = Mat4::trs(pos_, rot_, scale_);
    const Transform* p = parentOf(owner_);
    return p ? p->localToWorld() * local : local;
}

Vec3 Transform::position() const {
    const Transform* p = parentOf(owner_);
    return p ? p->localToWorld().transformPoint(pos_) : pos_;
}

void Transform::setPosition(Vec3 w) {
    const Transform* p = parentOf(owner_);
    pos_ = p ? p->worldToLocal().transformPoint(w) : w;
}

Quat Transform::rotation() const {
    const Transform* p = parentOf(owner_);
    return p ? (p->rotation() * rot_).normalized() : rot_;
}

void Transform::setRotation(Quat q) {
    const Transform* p = parentOf(owner_);
    rot_ = p ? (p->rotation().inverse() * q).normalized() : q.normalized();
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parentOf(owner_);
    return p ? scaleEach(p->lossyScale(), scale_) : scale_;
}

void Transform::rotate(Vec3 axis, float deg, bool world) {
    Quat r = Quat::axisAngle(axis.normalized(), deg);
    if (world)
        setRotation(r * rotation());
    else
        rot_ = (rot_ * r).normalized();
}

}  // namespace bw
