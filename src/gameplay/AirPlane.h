// The airplane of the laser section: a portal brings it in, and the map's
// Laser cues then fire its lasers in map order, one cue per frame, until the
// "end" cue sends it away. Cues that fall due before the airplane is there
// wait at the front and follow one a frame once it is.
#pragma once
#include <deque>
#include <string>

#include "gameplay/GameItemData.h"
#include "platform/core/Component.h"

namespace bw {

class AirPlane : public Component {
public:
    // The set piece of the run in progress, or null.
    static AirPlane* s_instance();
    // Whether the airplane is on screen: the one rule death, revival, pause
    // and resume use to freeze and restart the tunnel camera.
    static bool isPresent();

    std::deque<GameItemData> list_point;  // Laser cues still to come, in map order
    Ref<GameObject> airPlane;             // the airplane while it is present

    // The portal was crossed: the preloaded airplane appears under the scene.
    void addAirPlane();
    // The leaving animation ended: the airplane goes, and later cues wait for good.
    void onEndAniEnd();

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    void fire(const GameItemData& cue);
};

}  // namespace bw
