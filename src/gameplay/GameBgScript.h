// Scenery that travels with the car: while the run is going it stands at the
// road position and rotation of the run clock, as the car does.
#pragma once

#include "platform/core/Component.h"

namespace bw {

class GameBgScript : public Component {
public:
    void update(float dt) override;
};

}  // namespace bw
