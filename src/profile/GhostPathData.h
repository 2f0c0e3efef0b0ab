// One sample of the player's line through a run, as the ghost car replays it.
#pragma once
#include <string>

#include "profile/HalfEven.h"

namespace bw {

struct GhostPathData {
    float t = 0;    // run time, seconds, to 0.01
    float x = 0;    // lateral offset, to 0.01
    std::string a;  // "" for a plain sample, "rotate" for a spin

    static constexpr const char* kRotate = "rotate";
};

// A time or offset as the ghost keeps it: to 0.01, halves to the even neighbour.
// Taking a float's exact value in double first matters: the float nearest 1.24 is
// 1.2400000095..., and rounding that again here gives the 1.24 a file should hold.
inline double roundGhostValue(double v) { return static_cast<double>(roundHalfEven(v * 100.0)) / 100.0; }

}  // namespace bw
