// The sideways follow of the run's camera. The rig above it stands on the
// road's centre line, where the car stands; this node, between the rig and the
// camera's shots, carries the camera most of the way towards the car's lateral
// offset, so a car on an outer lane stays whole on a portrait screen while the
// road still swings a little under it. Out wide it also backs off and rises a
// little, so the far side of the road stays in view, and so it does while it
// trails the car during a flick; at rest at the centre the authored shot is
// untouched (the start and finish shots play there).
//
// It only moves the picture: the car, its contacts and the run's clock never
// read it.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bw {

class CameraFollowScript : public Component {
public:
    // The share of the car's lateral offset the camera takes once it has caught up.
    static constexpr float kFollowShare = 2.0f / 3.0f;
    // Time constant of the catch-up, seconds: short enough to keep up with a flick,
    // long enough that a flick does not jerk the whole world sideways.
    static constexpr float kFollowSeconds = 0.12f;
    // Furthest the camera may trail the car sideways, road units: a flick faster
    // than the catch-up carries the camera along at the car's own speed here, so
    // the car never leaves the picture.
    static constexpr float kMaxLag = 1.5f;
    // Lateral offset of the camera at which the back-off is complete (the follow's
    // share of the car's full steering range).
    static constexpr float kFullBackOffAt = kFollowShare * 4.0f;
    // How far the camera backs off and rises when fully out wide, road units.
    static constexpr float kBackOff = 3.2f;
    static constexpr float kRise = 0.8f;

    // One step after the car has moved this frame: `carX` is the car's lateral
    // offset. While `tracking`, the camera follows it; otherwise (the finish) it
    // eases back to the road's centre, where the finish shot is authored.
    void step(float carX, float dt, bool tracking);

    // The camera's lateral offset now.
    float offset() const { return offset_; }

    void awake() override;

private:
    void place(float carX);
    float offset_ = 0;
};

}  // namespace bw
