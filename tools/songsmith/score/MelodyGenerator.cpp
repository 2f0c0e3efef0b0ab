#include "score/MelodyGenerator.h"

#include <algorithm>

#include "dsp/Rng.h"

namespace songsmith {

namespace {
// `steps` sixteenths of melody whose last note, a beat before the end, is `ending`.
std::vector<Step> line(Rng& rng, const MelodyShape& shape, int steps, int ending) {
    std::vector<Step> out;
    int previous = 0;
    bool sounding = false;
    static constexpr int kChordTones[] = {0, 2, 4, 7};
    for (int i = 0; i < steps; ++i) {
        int inBeat = i % 4;
        // Downbeats are likeliest to start a note, then the off-beat eighths, then the rest.
        double weight = inBeat == 0 ? 1.6 : inBeat == 2 ? 1.0 : 0.45;
        bool last = i == steps - 4;
        Step s;
        if (last || rng.chance(std::clamp(shape.density * weight, 0.0, 0.95))) {
            int degree;
            if (last) {
                degree = ending;
            } else if (inBeat == 0) {
                degree = kChordTones[rng.range(0, 3)];
                if (degree > shape.span) degree = 0;
            } else {
                degree = previous + rng.range(-2, 2);
            }
            degree = std::clamp(degree, -2, shape.span);
            s = {Step::Note, degree, 3, inBeat == 0 ? 0.9 : 0.75, 1};
            previous = degree;
            sounding = true;
        } else if (sounding && rng.chance(shape.hold)) {
            s.kind = Step::Hold;
        } else {
            sounding = false;
        }
        out.push_back(s);
    }
    return out;
}

void append(std::vector<Step>& to, const std::vector<Step>& from) { to.insert(to.end(), from.begin(), from.end()); }
}  // namespace

Pattern MelodyGenerator::generate(const std::string& name, const std::string& instrument, const MelodyShape& shape,
                                  uint64_t seed) {
    Rng rng(Rng::derive(seed, name));
    Pattern p{name, instrument, {}};
    int steps = std::max(1, shape.bars) * 16;
    if (shape.answer && steps >= 32) {
        // Call and response: the call stops on an open note (the third or the fifth), the
        // response starts like the call and finds a new way home to the root.
        int half = steps / 2;
        std::vector<Step> call = line(rng, shape, half, rng.chance(0.5) ? 2 : std::min(4, shape.span));
        append(p.steps, call);
        p.steps.insert(p.steps.end(), call.begin(), call.begin() + half / 2);
        append(p.steps, line(rng, shape, half - half / 2, 0));
    } else {
        p.steps = line(rng, shape, steps, 0);
    }
    MelodyRepeat repeat = shape.repeat;
    if (repeat == MelodyRepeat::FromSeed) repeat = rng.chance(0.5) ? MelodyRepeat::Transpose : MelodyRepeat::Invert;
    if (repeat == MelodyRepeat::Transpose) {
        static constexpr int kShifts[] = {2, 3, -2};
        p.repeat = Repeat::Transpose;
        p.transpose = kShifts[rng.range(0, 2)];
    } else if (repeat == MelodyRepeat::Invert) {
        p.repeat = Repeat::Invert;
    }
    return p;
}

}  // namespace songsmith
