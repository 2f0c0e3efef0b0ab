// The road's bend, one per run: the map's Curve cues set where the bend is
// heading (sideways 0, -0.06, -0.12, 0.06 or 0.12 for cue 0 to 4) and the bend
// eases there, halving the distance left about every 1.4 s at speed 1. It
// bends only with graphics above low on a song that has curves, which it
// decides when it starts and then once a second. What it bends are the nodes
// that carry a BendShaderControl; when it starts it gives the level's root
// one, so the whole level (road, scene, elements, car) bends as one.
#pragma once
#include <deque>

#include "gameplay/GameItemData.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class BendShaderControlManager : public Component {
public:
    static void describe(Fields<BendShaderControlManager>& f);
    // The bend of the run in progress, or null.
    static BendShaderControlManager* s_instance();

    std::deque<GameItemData> list_point;  // Curve cues still to come, in map order
    int direction = 0;
    float targetValueX = 0, curValueX = 0;
    float targetValueY = 0, curValueY = 0;
    float speedX = 1, speedY = 1;
    bool isBend = false;

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

    // Heads for the bend of cue `_direction` (0..4; others only set the direction).
    void setData(int _direction);
    // Decides whether to bend: graphics above low and a song with a Curve element.
    void onInvokeSecond();
};

}  // namespace bw
