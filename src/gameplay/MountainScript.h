// Rows of scenery that run towards the car: while the run is going, every
// child beyond the limit moves back along world z by `speed` each frame (a
// fixed step, so the rows run at 12 units a second at 60 frames a second and
// at 6 at 30), and the first child that has reached the limit jumps to `jiange`
// beyond the farthest one, so the row never runs out.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class MountainScript : public Component {
public:
    static void describe(Fields<MountainScript>& f);
    // One frame of a row under `row` whose limit is world z `limit`.
    static void stepRow(GameObject& row, float limit, float speed, float jiange);
    // Whether scenery runs this frame: a run in progress that is Gaming.
    static bool runIsGoing();

    bool isToFront = false;
    float speed = 0.2f;
    float quickSpeed = 1.2f;  // kept for templates; nothing reads it
    float endPos = 20;        // world z of the limit
    float jiange = 50;        // gap put behind the farthest child

    void update(float dt) override;
};

}  // namespace bw
