#include "gameplay/CameraFollowScript.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace bw {

void CameraFollowScript::awake() {
    offset_ = 0;
    place(0);
}

void CameraFollowScript::step(float carX, float dt, bool tracking) {
    float target = tracking ? kFollowShare * carX : 0.0f;
    // Frame-rate independent easing: the same catch-up at 30 and at 60 frames per second.
    float k = dt > 0 ? 1.0f - std::exp(-dt / kFollowSeconds) : 0.0f;
    offset_ += (target - offset_) * k;
    if (tracking) offset_ = std::clamp(offset_, carX - kMaxLag, carX + kMaxLag);
    place(tracking ? carX : offset_);
}

void CameraFollowScript::place(float carX) {
    // Backed off as far as the camera stands out wide, or as far as it trails the car
    // during a flick (twice the trail: at rest the trail is half the camera's offset).
    float wide = std::max(std::fabs(offset_), 2.0f * std::fabs(carX - offset_));
    float out = std::min(wide / kFullBackOffAt, 1.0f);
    // Eased at both ends, so neither the centre nor the edge lanes feel a kink.
    float backOff = out * out * (3.0f - 2.0f * out);
    gameObject()->transform().setLocalPosition({offset_, kRise * backOff, -kBackOff * backOff});
}

}  // namespace bw
