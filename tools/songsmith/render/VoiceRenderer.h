// One note of a synth instrument: unison oscillators through a filter with
// its own envelope, an amplitude envelope, optional glide, vibrato, sub
// oscillator and drive, spread across the stereo field.
#pragma once
#include <cstdint>

#include "dsp/StereoBuffer.h"
#include "render/NoteSequencer.h"
#include "score/Score.h"

namespace songsmith {

class VoiceRenderer {
public:
    // The note as a stereo clip that starts at the note's start frame; `seed` sets the oscillators' start phases.
    static StereoBuffer render(const Instrument& instrument, const NoteEvent& note, uint64_t seed);
};

}  // namespace songsmith
