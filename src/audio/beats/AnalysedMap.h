// A beat map for music nobody scored: the analysis of a player's own file fed
// to the same map planner and fairness validator that write the shipped maps.
#pragma once
#include <cstdint>
#include <string>

#include "audio/beats/BeatAnalysis.h"

namespace bw::beats {

// Bumped whenever the analysis or the map planning changes what they make, so
// maps cached from an older version are made again.
constexpr int kMapMakerVersion = 3;

struct AnalysedMap {
    std::string json;  // the beat map, in the format the game's beat-map loader reads
    int elements = 0;  // elements in the map
};

// The map for `analysis` (found == true) at `difficulty` 1 (gentle) to 3 (busy),
// with every random choice drawn from `seed`: the same input gives the same
// bytes. The map passes the validator for audio `audioSeconds` long; false with
// `error` set (and `out` untouched) when no fair map can be made.
bool makeAnalysedMap(const BeatAnalysis& analysis, double audioSeconds, int difficulty, uint64_t seed, AnalysedMap& out,
                     std::string* error);

}  // namespace bw::beats
