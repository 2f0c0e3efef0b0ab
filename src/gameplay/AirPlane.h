// The airplane of the laser section: a portal brings it in, and the map's
// Laser cues then fire its lasers in map order, one cue per frame, until the
// "end" cue sends it away. Cues that fall due before the airplane is there
// wait at the front and follow one a frame once it is.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/GameItemData.h"
#include "platform/core/Component.h"

namespace bw {

// A lane a laser makes unsafe, and for how long (run time in seconds).
struct LaserThreat {
    float laneX;
    float from;
    float until;
};

class AirPlane : public Component {
public:
    // A laser's lane is unsafe from its cue until its last beam is out: the aim line
    // shows at once and the longest shot of the laser models burns until 1.5 s after
    // it. The road's lanes the cues' second field names ("L", "M", "R").
    static constexpr float kLaserUnsafeSeconds = 1.5f;
    static std::optional<float> laneOf(const std::string& lane);
    // The threat of a cue fired at `firedAt`, or none for "end" and cues naming no lane.
    static std::optional<LaserThreat> threatOf(const std::string& other, float firedAt);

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
    // Lasers fired and still burning, and cues that will fire, as a player sees them
    // coming: nothing while the airplane is away, since its cues then wait.
    std::vector<LaserThreat> threats(float now) const;

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    void fire(const GameItemData& cue);

    std::vector<LaserThreat> burning_;  // lasers fired, until their lane is safe again
};

}  // namespace bw
