// Whether a map can be played cleanly: some steering within the car's range
// and comfortable speed smashes a block of every row, collects every coin and
// star, and keeps clear of every hazard, at both spawn leads. Also that every
// hazard leaves a gap the car fits through.
#pragma once
#include <string>
#include <vector>

#include "mapgen/MapElement.h"

namespace bw::mapgen {

class FairnessCheck {
public:
    // One line per place where the map cannot be played cleanly; empty when it can.
    static std::vector<std::string> check(const BeatMap& map);
    // Where a sliding block of slide time `durationMs` is, relative to its
    // centre, `elapsed` seconds after it started sliding.
    static double slideOffset(double durationMs, double elapsed);
};

}  // namespace bw::mapgen
