// The motion of a moving box over one frame, from its pose in the previous
// frame to its pose now, cut into steps short enough to test as straight
// slides (see sweptOverlap).
//
// Only the two poses are known, so the motion between them is taken to be the
// steadiest one that joins them: a screw about one fixed axis (turn plus
// slide along the axis). A car that follows a bend at constant speed moves
// exactly like that, so its box sweeps the arc it drove rather than the
// chord that cuts the corner. Turns above 90 degrees in one frame are not
// driving; they are taken as a straight slide with the box turning about its
// centre. Each step's box is widened by how far the true motion can stray
// from that step's straight slide, so nothing on the way is missed.
#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Obb.h"

namespace bw {

struct Pose {
    Vec3 position;
    Quat rotation;
};

class SweepMotion {
public:
    // The motion of a box of half extents `half` (in its own axes) from `from` to `to`.
    SweepMotion(Pose from, Pose to, Vec3 half);

    // Number of straight steps.
    int steps() const { return static_cast<int>(poses_.size()) - 1; }
    // The box at the start of step k (0 <= k < steps), turned to the middle of
    // the step and widened by the step's margin.
    Obb stepBox(int k) const;
    // Where step k carries the box's centre.
    Vec3 stepMotion(int k) const { return poses_[k + 1].position - poses_[k].position; }
    // Bounds of everything the motion sweeps.
    const Aabb& bounds() const { return bounds_; }
    // The pose after fraction s (0..1) of the motion.
    Pose at(float s) const;

private:
    Pose from_, to_;
    Vec3 half_;
    bool screw_ = false;
    Vec3 axis_, centre_;  // of the screw
    float angle_ = 0, slide_ = 0;
    float margin_ = 0;
    std::vector<Pose> poses_;
    Aabb bounds_;
};

}  // namespace bw
