// Writes a melodic pattern from the song's seed: chord tones on the strong
// sixteenths, stepwise motion between them, notes held or rested by chance,
// and the phrase resolving to the chord root at its end. A melody may answer
// itself (call and response) and change on its repeats (transposed or turned
// upside down), as the seed decides.
#pragma once
#include <cstdint>
#include <string>

#include "score/Score.h"

namespace songsmith {

// What a generated melody does on its repeats inside a section.
enum class MelodyRepeat { Same, Transpose, Invert, FromSeed };

struct MelodyShape {
    int bars = 2;
    double density = 0.6;  // share of sixteenths that start a note, 0..1
    int span = 7;          // highest scale step above the chord root
    double hold = 0.5;     // chance that a silent sixteenth holds instead of rests
    bool answer = false;   // the second half answers the first: same opening, a new ending on the root
    MelodyRepeat repeat = MelodyRepeat::Same;
};

class MelodyGenerator {
public:
    // A pattern named `name` for `instrument`, the same for the same seed.
    static Pattern generate(const std::string& name, const std::string& instrument, const MelodyShape& shape,
                            uint64_t seed);
};

}  // namespace songsmith
