// Reads pattern lines. A drum pattern is a row of sixteenths:
//   pattern <name> <drum> x...x...X..ox.r.   (x hit, X accent, o ghost,
//   r two strikes, t three strikes, . rest; spaces and | are ignored)
// A melodic pattern is one token per sixteenth:
//   pattern <name> <synth> 0 . 2 _ 4 ...     (n: scale steps above the bar's
//   chord root, may be negative; c / c4: the chord of 3 / 4 stacked thirds;
//   _ holds the previous note; . rest; a trailing ! accents, ? softens)
// Either must fill whole bars.
#pragma once
#include <string>
#include <vector>

#include "score/Score.h"

namespace songsmith {

class PatternParser {
public:
    // The pattern of a "pattern" line's words (after the keyword); throws ScoreError.
    static Pattern parse(const std::vector<std::string>& words, const Instrument& instrument);
};

}  // namespace songsmith
