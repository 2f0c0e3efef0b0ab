// One beat-map element as the run uses it: the loaded element (shared, so a
// row size written through it is seen by every holder), its kind and its
// time on the road in seconds, calibration applied.
#pragma once
#include <memory>

#include "config/SongEntity.h"
#include "gameplay/BlockType.h"

namespace bw {

struct GameItemData {
    std::shared_ptr<SongData> songData;
    BlockType blockType = BlockType::Standard;
    float time = 0;  // the element's Time minus the player's calibration

    // False for the empty value ("none").
    bool has() const { return songData != nullptr; }
    // The element's own Time in seconds (without calibration); 0 for none.
    float songTime() const { return songData ? songData->Time : 0.0f; }
    int rowCount() const { return songData ? songData->rowCount : 0; }
    int index() const { return songData ? songData->Index : 0; }
};

}  // namespace bw
