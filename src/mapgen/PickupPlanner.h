// Coins and stars along the player's line: short lines of coins on the
// off-beats between rows, and exactly three stars spread over the drops.
#pragma once
#include "mapgen/MapMusic.h"
#include "mapgen/MapPlan.h"
#include "mapgen/Rng.h"

namespace bw::mapgen {

class PickupPlanner {
public:
    PickupPlanner(const MapMusic& music, const TimeGrid& grid, const MapPlan& plan)
        : music_(music), grid_(grid), plan_(plan) {}

    // The coin and star elements (Index not yet set).
    BeatMap place();

private:
    std::vector<int> freeOffBeats(const SectionSpan& span) const;
    bool nearHazard(int step) const;

    const MapMusic& music_;
    const TimeGrid& grid_;
    const MapPlan& plan_;
};

}  // namespace bw::mapgen
