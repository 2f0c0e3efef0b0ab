// Coins and stars along the player's line: short lines of coins on the
// off-beats between rows, and exactly three stars spread over the drops.
#pragma once
#include "dsp/Rng.h"
#include "map/MapPlan.h"
#include "score/BeatGrid.h"
#include "score/Score.h"

namespace songsmith {

class PickupPlanner {
public:
    PickupPlanner(const Score& score, const BeatGrid& grid, const MapPlan& plan)
        : score_(score), grid_(grid), plan_(plan) {}

    // The coin and star elements (Index not yet set).
    BeatMap place();

private:
    std::vector<int> freeOffBeats(const SectionSpan& span) const;
    bool nearHazard(int step) const;

    const Score& score_;
    const BeatGrid& grid_;
    const MapPlan& plan_;
};

}  // namespace songsmith
