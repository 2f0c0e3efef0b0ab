// Writes a beat map from a piece of music: rows of blocks on the beats,
// sliding blocks in the builds, ramps into the drops, coins and three stars
// on the off-beats, hazards the player can steer around, and the set-piece
// cues, all on the music's own grid of sixteenths.
#pragma once
#include "mapgen/MapElement.h"
#include "mapgen/MapMusic.h"

namespace bw::mapgen {

class MapGenerator {
public:
    // The map for `music` at `difficulty` 1 (gentle) to 3 (busy); the same every time.
    static BeatMap generate(const MapMusic& music, int difficulty);
};

}  // namespace bw::mapgen
