// A mono sound effect being drawn: tones with pitch glides, filtered noise,
// arpeggios and bells laid onto a buffer, then finished to a fixed peak.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "dsp/Oscillator.h"
#include "dsp/Rng.h"
#include "dsp/SvFilter.h"

namespace songsmith {

struct ToneShape {
    Wave wave = Wave::Sine;
    double amp = 0.5;
    double attack = 0.003;  // seconds
    double decay = 0;       // 0: hold to the end; else seconds for an exponential fall
    double pulseWidth = 0.5;
    double cutoff = 0;   // 0: unfiltered; else a low-pass at this frequency
    double vibrato = 0;  // semitones
    double vibratoRate = 6;
};

class SfxCanvas {
public:
    SfxCanvas(double seconds, uint64_t seed);

    // A tone from `start` for `length` seconds gliding exponentially from f0 to f1 Hz.
    void tone(double start, double length, double f0, double f1, const ToneShape& shape);
    // A tone from `start` for `length` seconds whose frequency follows `freqAt(t)`, t in seconds from its start.
    void sweep(double start, double length, const std::function<double(double)>& freqAt, const ToneShape& shape);
    // Noise through a filter whose frequency moves exponentially from c0 to c1 Hz.
    void noise(double start, double length, double c0, double c1, FilterMode mode, double amp, double decay = 0);
    // A bell: a few inharmonic partials ringing out from `start`.
    void bell(double start, double freq, double amp, double ring);
    // Notes (MIDI) one after another every `step` seconds, each ringing `length` seconds.
    void arpeggio(double start, const std::vector<int>& notes, double step, double length, const ToneShape& shape);
    // Adds a short room to the sound.
    void room(double wet);
    // Scales to `peak` and fades the last milliseconds; a loop is instead cross-faded end into start.
    std::vector<float> finish(double peak, bool loop = false);

private:
    std::vector<double> samples_;
    Rng rng_;
};

}  // namespace songsmith
