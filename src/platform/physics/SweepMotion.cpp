#include "platform/physics/SweepMotion.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

constexpr float kStepAngle = 3 * kDeg2Rad;  // largest turn within one straight step
constexpr float kMaxScrewAngle = 90 * kDeg2Rad;
constexpr float kMinScrewAngle = 1e-4f;
constexpr int kMaxSteps = 64;

}  // namespace

SweepMotion::SweepMotion(Pose from, Pose to, Vec3 half) : from_(from), to_(to), half_(half) {
    Quat turn = (to.rotation * from.rotation.inverse()).normalized();
    if (turn.w < 0) turn = {-turn.x, -turn.y, -turn.z, -turn.w};  // the short way round
    float sinHalf = std::sqrt(turn.x * turn.x + turn.y * turn.y + turn.z * turn.z);
    angle_ = 2 * std::atan2(sinHalf, turn.w);
    float radius = 0;
    if (angle_ > kMinScrewAngle && angle_ <= kMaxScrewAngle) {
        // Split the displacement into a slide along the turn's axis and a turn
        // about a parallel axis through `centre_`.
        screw_ = true;
        axis_ = Vec3{turn.x, turn.y, turn.z} * (1 / sinHalf);
        Vec3 t = to.position - turn.rotate(from.position);
        slide_ = dot(t, axis_);
        Vec3 across = t - axis_ * slide_;
        centre_ = (across + cross(axis_, across) * (1 / std::tan(angle_ / 2))) * 0.5f;
        Vec3 arm = from.position - centre_;
        radius = (arm - axis_ * dot(arm, axis_)).length();
    }
    int n = std::clamp(static_cast<int>(std::ceil(angle_ / kStepAngle)), 1, kMaxSteps);
    float stepAngle = angle_ / static_cast<float>(n);
    // Within a step the box's corners stray from the middle turn by up to
    // |half diagonal| * stepAngle / 2, and a screw's centre from the chord by its sagitta.
    margin_ = half.length() * stepAngle * 0.5f + (screw_ ? radius * (1 - std::cos(stepAngle * 0.5f)) : 0.0f);
    poses_.reserve(static_cast<size_t>(n) + 1);
    for (int k = 0; k <= n; ++k) poses_.push_back(k == n ? to : at(static_cast<float>(k) / static_cast<float>(n)));
    bounds_ = stepBox(0).bounds();
    for (int k = 0; k < n; ++k) {
        Obb end = stepBox(k);
        end.center = poses_[k + 1].position;
        bounds_ = bounds_.merged(end.bounds());
    }
}

Pose SweepMotion::at(float s) const {
    if (!screw_) return {lerp(from_.position, to_.position, s), Quat::slerp(from_.rotation, to_.rotation, s)};
    Quat part = Quat::axisAngle(axis_, angle_ * s * kRad2Deg);
    return {centre_ + part.rotate(from_.position - centre_) + axis_ * (slide_ * s),
            (part * from_.rotation).normalized()};
}

Obb SweepMotion::stepBox(int k) const {
    float n = static_cast<float>(steps());
    Obb box;
    box.center = poses_[static_cast<size_t>(k)].position;
    box.half = half_ + Vec3{margin_, margin_, margin_};
    return box.turnedTo(at((static_cast<float>(k) + 0.5f) / n).rotation);
}

}  // namespace bw
