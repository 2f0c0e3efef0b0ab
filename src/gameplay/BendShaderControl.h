// Bends the meshes of its node and everything under it with the run's
// BendShaderControlManager: it writes the node's material floats "_IsBend",
// "_BendX" and "_BendY", which the world renderer applies to the subtree.
// The values are written only when they change; becoming active forgets the
// last values written, so the next frame writes them again.
#pragma once
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class BendShaderControl : public Component {
public:
    static constexpr float kUnwritten = -999;

    float _BendX = kUnwritten, _BendY = kUnwritten;  // the values last written

    void onEnable() override;
    void start() override;
    void update(float dt) override;

    // Writes the bend as the manager has it now (after the node's look was swapped).
    void reGetComponent();
    // Straightens the node while the manager does not bend.
    void onInvokeSecond();
};

}  // namespace bw
