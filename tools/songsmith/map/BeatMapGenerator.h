// Writes a song's beat map from its score: rows of blocks on the beats,
// sliding blocks in the builds, ramps into the drops, coins and three stars
// on the off-beats, hazards the player can steer around, and the set-piece
// cues, all on the same grid the audio was rendered on.
#pragma once
#include "map/MapElement.h"
#include "score/Score.h"

namespace songsmith {

class BeatMapGenerator {
public:
    // The map for `score` at `difficulty` 1 (gentle) to 3 (busy); the same every time.
    static BeatMap generate(const Score& score, int difficulty);
};

}  // namespace songsmith
