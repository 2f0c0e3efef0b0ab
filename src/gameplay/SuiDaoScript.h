// The start tunnel creeps forward, half a unit along world z every frame, so
// the car takes longer to leave it.
#pragma once

#include "platform/core/Component.h"

namespace bw {

class SuiDaoScript : public Component {
public:
    static constexpr float kStep = 0.5f;

    void update(float dt) override;
};

}  // namespace bw
