// Plans where the blocks and hazards of a map go. Rows fall on the strong
// beats of each section (more of them at higher difficulty), sliding blocks
// fill the builds, hazards sit between rows in the drops and breaks, and the
// player's line moves between lanes no faster than is comfortable, holding
// its lane wherever a hazard or laser is about.
#pragma once
#include "mapgen/MapMusic.h"
#include "mapgen/MapPlan.h"
#include "mapgen/Rng.h"

namespace bw::mapgen {

class RowPlanner {
public:
    // Lateral speed the line may ask of the player: well inside the steering limit.
    static constexpr double kComfortSpeed = 5.0;

    RowPlanner(const MapMusic& music, const TimeGrid& grid, int difficulty, Rng& rng)
        : music_(music), grid_(grid), difficulty_(difficulty), rng_(rng) {}

    // The rows, hazards and the line through them.
    MapPlan plan();

private:
    void placeRows(MapPlan& plan);
    void placeHazards(MapPlan& plan);
    void placeLasers(MapPlan& plan, const SectionSpan& span);
    void markKeptLanes(MapPlan& plan);
    void chooseLanes(MapPlan& plan);
    void chooseHazardLanes(MapPlan& plan);
    std::vector<int> rowBeats(const SectionSpan& span, int bar) const;
    std::vector<int> rowSteps(const SectionSpan& span, int bar) const;
    bool nextIsDrop(const SectionSpan& span) const;

    const MapMusic& music_;
    const TimeGrid& grid_;
    int difficulty_;
    Rng& rng_;
};

}  // namespace bw::mapgen
