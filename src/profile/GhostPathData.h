// One sample of the player's line through a run, as the ghost car replays it.
#pragma once
#include <string>

namespace bw {

struct GhostPathData {
    float t = 0;    // run time, seconds
    float x = 0;    // lateral offset
    std::string a;  // "" for a plain sample, "rotate" for a spin
};

}  // namespace bw
