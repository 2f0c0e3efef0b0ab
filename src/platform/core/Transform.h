// Position, rotation and scale of a GameObject relative to its parent.
#pragma once
#include "platform/core/Math.h"

namespace bw {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vec3 localPosition() const { return pos_; }
    void setLocalPosition(Vec3 p) { pos_ = p; }
    Quat localRotation() const { return rot_; }
    void setLocalRotation(Quat q) { rot_ = q.normalized(); }
    // Local Euler angles in degrees, each read back in [0, 360).
    Vec3 localEulerAngles() const { return rot_.toEuler(); }
    void setLocalEulerAngles(Vec3 deg) { rot_ = Quat::euler(deg); }
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 s) { scale_ = s; }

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
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().inverseAffine(); }

    GameObject* gameObject() const { return owner_; }

private:
    GameObject* owner_;
    Vec3 pos_{};
    Quat rot_{};
    Vec3 scale_{1, 1, 1};
};

}  // namespace bw
