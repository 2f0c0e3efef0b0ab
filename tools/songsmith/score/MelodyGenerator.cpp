/*
 * Makes a pattern in a single pass over its sixteenths, drawing from a random stream derived from
 * the seed and the pattern's name. The last degree and whether a note is sounding carry over from
 * step to step. Adding, removing or reordering a draw changes the rest of the melody.
 */
#include "score/MelodyGenerator.h"

#include <algorithm>

#include "dsp/Rng.h"

namespace songsmith {

Pattern MelodyGenerator::generate(const std::string& name, const std::string& instrument, const MelodyShape& shape,
                                  uint64_t seed) {
    Rng rng(Rng::derive(seed, name));
    Pattern p{name, instrument, {}};
    int steps = std::max(1, shape.bars) * 16;
    int previous = 0;
    bool sounding = false;
    static constexpr int kChordTones[] = {0, 2, 4, 7};
    for (int i = 0; i < steps; ++i) {
        int inBeat = i % 4;
        // Downbeats are likeliest to start a note, then the off-beat eighths, then the rest.
        double weight = inBeat == 0 ? 1.6 : inBeat == 2 ? 1.0 : 0.45;
        // The downbeat of the final beat, step 28 of 32 in two bars. It is forced to be a note on
        // the root.
        bool last = i == steps - 4;
        Step s;
        // At density 0.6 the chances are 0.95 on a downbeat (0.96 capped), 0.6 on an off-beat
        // eighth and 0.27 elsewhere.
        if (last || rng.chance(std::clamp(shape.density * weight, 0.0, 0.95))) {
            int degree;
            if (last) {
                degree = 0;
            } else if (inBeat == 0) {
                degree = kChordTones[rng.range(0, 3)];
                // A chord tone above the span becomes the root instead of being clamped to a step
                // that may not be in the chord.
                if (degree > shape.span) degree = 0;
            } else {
                degree = previous + rng.range(-2, 2);
            }
            // std::clamp needs its bounds in order, so `span` must be at least -2.
            degree = std::clamp(degree, -2, shape.span);
            s = {Step::Note, degree, 3, inBeat == 0 ? 0.9 : 0.75, 1};
            previous = degree;
            sounding = true;
        } else if (sounding && rng.chance(shape.hold)) {
            s.kind = Step::Hold;
        } else {
            // After a rest no hold can follow until a new note starts.
            sounding = false;
        }
        p.steps.push_back(s);
    }
    return p;
}

}  // namespace songsmith
