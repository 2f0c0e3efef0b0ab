// A MountainScript whose limit is an object (its world z), so the limit can
// travel with the car; it rests while the camera no longer follows the car.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class MountainScript2 : public Component {
public:
    static void describe(Fields<MountainScript2>& f);

    bool isToFront = false;
    float speed = 0.2f;
    float quickSpeed = 1.2f;  // kept for templates; nothing reads it
    Ref<GameObject> endPos;   // its world z is the limit
    float jiange = 50;

    void update(float dt) override;
};

}  // namespace bw
