// A road-line piece that switches itself off once the car is more than 40
// units past it along world z (the road runs along +z), so pieces behind
// the car cost nothing.
#pragma once

#include "platform/core/Component.h"

namespace bw {

class RoadLineScript : public Component {
public:
    // How far behind the car a piece stays shown.
    static constexpr float kKeepBehind = 40.0f;

    void update(float dt) override;
};

}  // namespace bw
