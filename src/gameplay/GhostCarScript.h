// The ghost car: a see-through car that replays the player's best run of the
// song a fifth of a second ahead of the player. It stands on the road at the
// run clock plus tiqianTime and takes the stored samples' lateral offsets and
// spins in order, at most one a frame. Its contacts (ramps, the finish flag)
// are in GhostTriggerEvent. Only made while ghost recording is switched on.
#pragma once
#include <deque>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "profile/GhostPathData.h"

namespace bw {

class GameLayer;

class GhostCarScript : public Component {
public:
    // The ghost of the run in progress, or null.
    static GhostCarScript* s_instance();
    // The template every ghost is copied from.
    static constexpr const char* kTemplate = "Prefabs/CarGhost/Car";

    Ref<GameObject> trans_car;                    // "carParent/BC_Car"
    Ref<GameObject> carParent;                    // "carParent": its local x replays the lateral offset
    Ref<Animator> animator;                       // on the first child of the first child
    std::deque<GhostPathData> ghostPathDataList;  // the samples still to replay
    int carId = 0;
    float tiqianTime = 0.2f;  // how far ahead of the player the ghost runs, seconds
    // Set by the finish flag: from then on the ghost coasts on by itself.
    bool isArriveEndFlag = false;

    // When ghost recording is on and song `run->songID` has a readable ghost
    // file, copies the ghost under the level and starts its replay; a file that
    // is missing or refused leaves the run without a ghost.
    static void loadFor(GameLayer* run);

    // Keeps the samples still ahead: those at tiqianTime or earlier would replay
    // before the player could see them.
    void init(int _carId, const std::vector<GhostPathData>& _ghostPathDataList);
    // The ghost's spin.
    void rotateCar();
    void destroy();

    void awake() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    void placeOnRoad(float passTime);
    bool placedOnce_ = false;
    float lastPlacedTime_ = 0;
};

}  // namespace bw
