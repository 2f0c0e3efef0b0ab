// Synthesised drum hits: each is rendered once per variation as a mono
// one-shot and then laid into the song wherever the patterns strike.
#pragma once
#include <cstdint>
#include <vector>

#include "dsp/Oscillator.h"

namespace songsmith {

enum class DrumKind { Kick, Snare, Clap, Hat, OpenHat, Crash, Tom };

struct DrumSound {
    DrumKind kind = DrumKind::Kick;
    Wave shape = Wave::Sine;   // body waveform of kicks and toms
    double tune = 50;          // body frequency the pitch settles to, Hz
    double punch = 160;        // body frequency at the strike, Hz
    double pitchDecay = 0.04;  // seconds for the pitch to settle
    double decay = 0.3;        // seconds for the hit to fade most of the way
    double click = 0.3;        // level of the strike transient, 0..1
    double drive = 0;          // saturation, 0 (clean) .. 10 (distorted)
    double tone = 6000;        // noise colour: band or cut-off frequency, Hz
    double noise = 0.6;        // noise share in snares, 0..1
};

class DrumSynth {
public:
    // One hit of `sound` at full velocity; `seed` varies its noise.
    static std::vector<float> render(const DrumSound& sound, uint64_t seed);
};

}  // namespace songsmith
