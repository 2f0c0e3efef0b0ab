// The tube round the road: the map's Tube cues play its animator's states
// ("tube_" + the cue's Other) at their times, in map order, one cue per frame.
#pragma once
#include <deque>

#include "gameplay/GameItemData.h"
#include "platform/core/Component.h"

namespace bw {

class Animator;

class TubeScript : public Component {
public:
    // The tube of the run in progress, or null.
    static TubeScript* s_instance();

    std::deque<GameItemData> list;  // Tube cues still to come, in map order

    // Plays a state of the tube's animator.
    void play(const std::string& aniName);

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;
};

}  // namespace bw
