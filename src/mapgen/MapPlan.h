// The map generator's working plan, on the music's grid of sixteenths: the
// rows of blocks with the lane the player's line goes through, and the
// hazards with the lanes they block.
#pragma once
#include <string>
#include <vector>

#include "mapgen/MapElement.h"

namespace bw::mapgen {

constexpr double kLaneX = 2.5;       // block lanes at -2.5, 0, +2.5
constexpr double kSlideLaneX = 2.0;  // sliding blocks centre at -2, 0, +2 so their slide stays on the road

struct PlannedRow {
    int step = 0;
    int section = 0;
    bool slide = false;     // a sliding block instead of standing ones
    int size = 1;           // blocks in the row
    int lane = 0;           // -1, 0, +1: where the player's line passes
    bool keepLane = false;  // a hazard or a laser comes before this row: the line may not change lanes
    double x() const { return lane * (slide ? kSlideLaneX : kLaneX); }
};

struct PlannedHazard {
    int step = 0;
    Kind kind = Kind::DiCi;
    bool twoLanes = false;   // blocks both lanes beside the line
    double endMs = 0;        // lasers: until when the beam is live
    std::vector<int> lanes;  // filled once the line is known
};

struct MapPlan {
    std::vector<PlannedRow> rows;
    std::vector<PlannedHazard> hazards;
    // Lateral position of the line at `step`: the lanes of the rows either side, interpolated.
    double lineAt(int step) const;
};

}  // namespace bw::mapgen
