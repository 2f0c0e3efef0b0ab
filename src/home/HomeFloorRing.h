// The showroom's floor ring made visible: the home screen writes the music's
// loudness into the ring's material float "_Scale"; this widens the ring and
// brightens its glow with it, easing back when the music is quiet.
//
// Template: {"type": "HomeFloorRing", "widen": 0.05, "glow": 0.5, "settle": 8}
#pragma once
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bw {

class HomeFloorRing : public Component {
public:
    static void describe(Fields<HomeFloorRing>& f);

    float widen = 0.05f;  // share of the width added per unit of "_Scale"
    float glow = 0.5f;    // emission added per unit of "_Scale"
    float settle = 8.0f;  // how fast the shown pulse follows the value, per second
    float maxPulse = 3.0f;

    void awake() override;
    void update(float dt) override;
    float shownPulse() const { return shown_; }

private:
    Vec3 baseScale_{1, 1, 1};
    float baseEmission_ = 0;
    float shown_ = 0;
};

}  // namespace bw
