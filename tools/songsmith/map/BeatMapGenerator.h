// Writes a song's beat map from its score: the score's sections, their layers
// and cues and its grid of sixteenths become the map library's input, so the
// map falls on the same grid the audio was rendered on.
#pragma once
#include "map/MapLibrary.h"
#include "score/BeatGrid.h"
#include "score/Score.h"

namespace songsmith {

// A score's grid as the map library reads it: the same exact times as the renderer's.
class ScoreGrid : public bw::mapgen::TimeGrid {
public:
    explicit ScoreGrid(const BeatGrid& grid) : grid_(grid) {}
    double stepTimeMs(int64_t step) const override { return grid_.stepTimeMs(step); }
    double beatMs() const override { return grid_.beatMs(); }

private:
    BeatGrid grid_;
};

class BeatMapGenerator {
public:
    // The map for `score` at `difficulty` 1 (gentle) to 3 (busy); the same every time.
    static BeatMap generate(const Score& score, int difficulty);
    // What the map library needs of `score`, timed by `grid` (which must outlive the result).
    static bw::mapgen::MapMusic music(const Score& score, const ScoreGrid& grid);
};

}  // namespace songsmith
