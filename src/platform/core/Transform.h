// Position, rotation and scale of a GameObject relative to its parent.
#pragma once
#include "platform/core/Math.h"

namespace bw {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vec3 localPosition() const { return pos_; }
    void setLocalPosition(Vec3 p) {
        pos_ = p;
        invalidateWorld();
    }
    Quat localRotation() const { return rot_; }
    void setLocalRotation(Quat q) {
        rot_ = q.normalized();
        invalidateWorld();
    }
    // Local Euler angles in degrees, each read back in [0, 360).
    Vec3 localEulerAngles() const { return rot_.toEuler(); }
    void setLocalEulerAngles(Vec3 deg) {
        rot_ = Quat::euler(deg);
        invalidateWorld();
    }
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 s) {
        scale_ = s;
        invalidateWorld();
    }

    // World-space position, rotation and Euler angles.
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().toEuler(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation().rotate({0, 0, 1}); }
    Vec3 right() const { return rotation().rotate({1, 0, 0}); }
    Vec3 up() const { return rotation().rotate({0, 1, 0}); }

    // Turns about a local or world axis by degrees.
    void rotate(Vec3 axis, float deg, bool world = false);
    Mat4 localToWorld() const { return world(); }
    Mat4 worldToLocal() const { return world().inverseAffine(); }

    GameObject* gameObject() const { return owner_; }

    // Internal: the object moved to another parent, so every world value below it is stale.
    void invalidateWorld();

private:
    const Mat4& world() const;

    GameObject* owner_;
    Vec3 pos_{};
    Quat rot_{};
    Vec3 scale_{1, 1, 1};
    // World matrix and rotation, computed on first read after a change here or above.
    // A stale value here means every value below is stale too, so marking stops early.
    mutable Mat4 world_;
    mutable Quat worldRot_;
    mutable bool worldValid_ = false;
    mutable bool worldRotValid_ = false;
};

}  // namespace bw
