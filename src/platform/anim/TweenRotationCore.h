// A rotation tween of a transform, local or world, either the shortest way to
// an orientation or angle by angle as written (whole turns and beyond).
#pragma once
#include "platform/anim/TweenCore.h"
#include "platform/core/Math.h"

namespace bw {

class Transform;

class TweenRotationCore : public TweenCore {
public:
    TweenRotationCore(Transform* transform, Vec3 eulerDeg, float duration, RotateMode mode, bool world);

    bool setRelative(bool on) override {
        relative_ = on;
        return true;
    }

protected:
    void begin() override;
    void render(const Point& p, bool silent) override;

private:
    Quat read() const;
    void writeEuler(Vec3 deg);
    void writeQuat(Quat q);

    Transform* transform_;  // valid while the target lives (the tween dies with it)
    Vec3 input_;
    RotateMode mode_;
    bool world_;
    bool relative_ = false;
    Vec3 fromEuler_, toEuler_;
    Quat fromQ_, toQ_;
};

}  // namespace bw
