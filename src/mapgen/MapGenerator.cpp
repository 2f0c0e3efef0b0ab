/*
 * Builds a map in layers: the row plan, its blocks, the pickups placed around the plan, then cues
 * and hazards. The layers are merged, sorted by time and numbered. One random generator runs
 * through the steps in a fixed order, so moving a step that draws from it changes the map a seed
 * gives.
 */
#include "mapgen/MapGenerator.h"

#include <algorithm>

#include "mapgen/CuePlanner.h"
#include "mapgen/PickupPlanner.h"
#include "mapgen/Rng.h"
#include "mapgen/RowPlanner.h"

namespace bw::mapgen {

namespace {
// Within one moment: cues first, then what the car meets on the road.
int orderOf(Kind k) {
    // Portal must stay ahead of Laser, since FairnessCheck ignores lasers met before their portal.
    // The hazards not named here fall to 8, between the ramps and the blocks.
    switch (k) {
        case Kind::PingZhang: return 0;
        case Kind::RoadLine: return 1;
        case Kind::Tube: return 2;
        case Kind::Curve: return 3;
        case Kind::Police: return 4;
        case Kind::Portal: return 5;
        case Kind::Laser: return 6;
        case Kind::Jump: return 7;
        case Kind::Standard:
        case Kind::Move: return 9;
        case Kind::Coin: return 10;
        case Kind::Star: return 11;
        default: return 8;
    }
}

// Road-light colour pairs (left & right) flashed by the first block of each bar in a drop.
const char* const kRoadLights[] = {
    "1-0.2-0.8-1&0.1-0.9-1-1", "0.1-0.9-1-1&1-0.9-0.1-1", "1-0.9-0.1-1&1-0.2-0.8-1",
    "0.6-0.2-1-1&0.1-1-0.6-1", "1-0.3-0.2-1&0.3-0.5-1-1",
};

BeatMap rowElements(const MapMusic& music, const TimeGrid& grid, int difficulty, const MapPlan& plan, Rng& rng) {
    BeatMap out;
    const std::string slideMs = difficulty == 3 ? "750" : "1500";
    for (const PlannedRow& row : plan.rows) {
        double ms = grid.stepTimeMs(row.step);
        // Steps divisible by 16 are the first sixteenth of a bar.
        bool lit = music.sections[row.section].kind == SectionKind::Drop && row.step % 16 == 0;
        // The planned lane is always in, so the line the plan follows stays playable. The first
        // pass adds other lanes by chance, and the second fills any shortfall from the left: a row
        // of 2 in the middle lane that draws neither side gets the left one.
        std::vector<int> lanes{row.lane};
        for (int l = -1; l <= 1 && static_cast<int>(lanes.size()) < row.size; ++l)
            if (l != row.lane && rng.chance(0.7)) lanes.push_back(l);
        for (int l = -1; l <= 1 && static_cast<int>(lanes.size()) < row.size; ++l)
            if (std::find(lanes.begin(), lanes.end(), l) == lanes.end()) lanes.push_back(l);
        std::sort(lanes.begin(), lanes.end());
        for (int lane : lanes) {
            MapElement e;
            e.timeMs = ms;
            e.type = static_cast<int>(row.slide ? Kind::Move : Kind::Standard);
            // A copy with only the lane changed, so every block's position comes from the same x()
            // that the plan's line uses.
            PlannedRow probe = row;
            probe.lane = lane;
            e.posX = probe.x();
            if (row.slide) e.other = slideMs;
            // Cycles through the five pairs by bar: step 96 is bar 6, and 6 % 5 picks the second
            // pair.
            if (lit) e.roadLight = kRoadLights[(row.step / 16) % std::size(kRoadLights)];
            out.push_back(e);
        }
    }
    return out;
}
}  // namespace

BeatMap MapGenerator::generate(const MapMusic& music, int difficulty) {
    difficulty = std::clamp(difficulty, 1, 3);
    // The grid pointer is null by default and must be set before this call.
    const TimeGrid& grid = *music.grid;
    // Each difficulty gets its own random sequence; since it is clamped first, 5 gives the same
    // map as 3.
    Rng rng(Rng::derive(music.seed, "map" + std::to_string(difficulty)));
    MapPlan plan = RowPlanner(music, grid, difficulty, rng).plan();
    BeatMap map = rowElements(music, grid, difficulty, plan, rng);
    for (MapElement& e : PickupPlanner(music, grid, plan).place()) map.push_back(e);
    for (MapElement& e : CuePlanner(music, grid, difficulty, plan, rng).place()) map.push_back(e);
    // Stable, so the blocks of one row keep their left-to-right order.
    std::stable_sort(map.begin(), map.end(), [](const MapElement& a, const MapElement& b) {
        if (a.timeMs != b.timeMs) return a.timeMs < b.timeMs;
        return orderOf(a.kind()) < orderOf(b.kind());
    });
    // Numbered only now, as the index must follow the sorted order.
    for (size_t i = 0; i < map.size(); ++i) map[i].index = static_cast<int>(i);
    return map;
}

}  // namespace bw::mapgen
