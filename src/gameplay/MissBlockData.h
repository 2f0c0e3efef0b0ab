// A block row to be judged: its kind, its time on the road (calibration
// applied) and how many blocks the row has.
#pragma once
#include "gameplay/BlockType.h"
#include "gameplay/GameItemData.h"

namespace bw {

struct MissBlockData {
    BlockType blockType = BlockType::Standard;
    float time = 0;
    int rowCount = 0;

    // The record of an element, as a judgement or a miss names it.
    static MissBlockData of(const GameItemData& item) { return {item.blockType, item.time, item.rowCount()}; }
};

}  // namespace bw
