// Names the feel of a song from what its drums play in the drops, so a catalogue
// can be checked for variety without anyone listening to it.
#pragma once
#include <set>
#include <string>

#include "score/Score.h"

namespace songsmith {

class Groove {
public:
    // "shuffle" (swung sixteenths), "drum and bass" (a broken kick at 160 BPM and up),
    // "four-on-the-floor" (a kick on every beat), "half-time" (the backbeat only on beat
    // three) or "breakbeat" (anything else with a backbeat); "none" without a drop.
    static std::string of(const Score& score);
    // The drum patterns the song plays, each written as its instrument kind and its steps:
    // two songs with the same set sound alike however their synths differ.
    static std::set<std::string> drumPatterns(const Score& score);
};

}  // namespace songsmith
