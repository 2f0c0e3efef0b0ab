// Reads the "synth" and "drum" lines of a score:
//   synth <name> <sine|saw|square|triangle|noise> key=value ...
//   drum  <name> <kick|snare|clap|hat|openhat|crash|tom> key=value ...
// Unknown keys are errors, so a typo never passes silently.
#pragma once
#include <string>
#include <vector>

#include "score/Score.h"

namespace songsmith {

class InstrumentParser {
public:
    // The instrument of a "synth" line's words (after the keyword); throws ScoreError.
    static Instrument synth(const std::vector<std::string>& words);
    // The instrument of a "drum" line's words (after the keyword); throws ScoreError.
    static Instrument drum(const std::vector<std::string>& words);
};

}  // namespace songsmith
