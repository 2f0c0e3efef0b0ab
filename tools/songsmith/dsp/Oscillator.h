// Band-limited (PolyBLEP) oscillators for the synth voices.
#pragma once
#include "dsp/Rng.h"

namespace songsmith {

enum class Wave { Sine, Saw, Square, Triangle, Noise };

class Oscillator {
public:
    Oscillator(Wave wave, double sampleRate, uint64_t noiseSeed = 7, double startPhase = 0)
        : wave_(wave), sampleRate_(sampleRate), phase_(startPhase), noise_(noiseSeed) {}

    // The next sample, -1..1, at `freq` Hz; `pulseWidth` (0..1) shapes the square.
    double next(double freq, double pulseWidth = 0.5);

private:
    Wave wave_;
    double sampleRate_;
    double phase_;
    Rng noise_;
};

}  // namespace songsmith
