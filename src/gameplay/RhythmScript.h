// The road-line switch: the map's RoadLine cues turn the road's lines on
// ("1") and off ("0") at their times, in map order, one cue per frame.
// The state is the road's own look: while open, the node named by
// `obj_lines` is shown, while closed it is hidden.
#pragma once
#include <deque>

#include "gameplay/GameItemData.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class RhythmScript : public Component {
public:
    static void describe(Fields<RhythmScript>& f);
    // The switch of the run in progress, or null.
    static RhythmScript* s_instance();

    bool isOpen = false;            // the road lines are on
    std::deque<GameItemData> list;  // RoadLine cues still to come, in map order
    Ref<GameObject> obj_lines;      // shown while open (optional)

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    void showLines();
};

}  // namespace bw
