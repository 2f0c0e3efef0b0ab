/*
 * Turns the "_Scale" float into a smoothed pulse that drives the ring's x and z scale and its
 * emission. awake() keeps the resting values, and update() works from those each frame, so the
 * pulse never adds up.
 */
#include "home/HomeFloorRing.h"

#include <algorithm>

#include "platform/anim/AnimatorFloats.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace bw {

void HomeFloorRing::describe(Fields<HomeFloorRing>& f) {
    f.add("widen", &HomeFloorRing::widen).add("glow", &HomeFloorRing::glow).add("settle", &HomeFloorRing::settle);
    f.add("maxPulse", &HomeFloorRing::maxPulse);
}

void HomeFloorRing::awake() {
    baseScale_ = transform().localScale();
    if (auto* r = gameObject()->getComponent<MeshRenderer>()) baseEmission_ = r->emission;
}

void HomeFloorRing::update(float dt) {
    AnimatorFloats* floats = gameObject()->getComponent<AnimatorFloats>();
    float target = floats ? std::clamp(floats->get("_Scale", 0), 0.0f, maxPulse) : 0.0f;
    // At settle 8 and dt 0.016 this closes 12.8% of the gap; the cap at 1 keeps a long frame from
    // overshooting.
    shown_ += (target - shown_) * std::min(1.0f, settle * dt);
    float k = 1 + widen * shown_;
    transform().setLocalScale({baseScale_.x * k, baseScale_.y, baseScale_.z * k});
    if (auto* r = gameObject()->getComponent<MeshRenderer>())
        r->emission = std::min(1.0f, baseEmission_ + glow * shown_);
}

}  // namespace bw
