#include "platform/anim/TweenRotationCore.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace bw {
namespace {

// q turned `times` times as far about its own axis (the change of an incremental loop, repeated).
Quat repeatTurn(Quat q, int64_t times) {
    q = q.normalized();
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    double w = std::fmin(1.0, static_cast<double>(q.w));
    double half = std::acos(w);
    double s = std::sin(half);
    if (s < 1e-9) return {};
    double turns = std::fmod(half * 2.0 * static_cast<double>(times), 4.0 * 3.14159265358979323846);
    double h = turns / 2.0;
    double k = std::sin(h) / s;
    return Quat{static_cast<float>(q.x * k), static_cast<float>(q.y * k), static_cast<float>(q.z * k),
                static_cast<float>(std::cos(h))}
        .normalized();
}

// from + (cycles + p) x change, folded into (-360, 360) so that an endless spin
// keeps full float precision however long it runs.
float turnAngle(float from, float to, float p, int64_t cycles) {
    double change = static_cast<double>(to) - from;
    double v = from + change * (static_cast<double>(cycles) + p);
    return static_cast<float>(std::fmod(v, 360.0));
}

}  // namespace

TweenRotationCore::TweenRotationCore(Transform* transform, Vec3 eulerDeg, float duration, RotateMode mode, bool world)
    : TweenCore(duration), transform_(transform), input_(eulerDeg), mode_(mode), world_(world) {}

Quat TweenRotationCore::read() const { return world_ ? transform_->rotation() : transform_->localRotation(); }

void TweenRotationCore::writeEuler(Vec3 deg) {
    if (world_)
        transform_->setEulerAngles(deg);
    else
        transform_->setLocalEulerAngles(deg);
}

void TweenRotationCore::writeQuat(Quat q) {
    if (world_)
        transform_->setRotation(q);
    else
        transform_->setLocalRotation(q);
}

void TweenRotationCore::begin() {
    fromQ_ = read();
    fromEuler_ = fromQ_.toEuler();
    toEuler_ = relative_ ? fromEuler_ + input_ : input_;
    toQ_ = Quat::euler(toEuler_);
}

void TweenRotationCore::render(const Point& p, bool) {
    const int64_t cycles = cycleOf(p.loop);
    if (cycles == 0 && p.progress == 0) {
        writeQuat(fromQ_);
        return;
    }
    if (cycles == 0 && p.progress == 1) {
        // The end is written as Euler angles, exactly as setting them by hand would.
        writeEuler(toEuler_);
        return;
    }
    if (mode_ == RotateMode::Beyond360) {
        writeEuler({turnAngle(fromEuler_.x, toEuler_.x, p.progress, cycles),
                    turnAngle(fromEuler_.y, toEuler_.y, p.progress, cycles),
                    turnAngle(fromEuler_.z, toEuler_.z, p.progress, cycles)});
        return;
    }
    Quat q = Quat::slerp(fromQ_, toQ_, p.progress);
    if (cycles != 0) q = repeatTurn(toQ_ * fromQ_.inverse(), cycles) * q;
    writeQuat(q);
}

}  // namespace bw
