// The space tunnel has two looks: on half of the runs, drawn at random when it
// starts, its meshes wear the alternative picture instead of their own.
#pragma once

#include "platform/core/Component.h"

namespace bw {

class SpaceTunnelScript : public Component {
public:
    static constexpr const char* kAlternative = "Textures/Space/Space_B";

    void start() override;
};

}  // namespace bw
