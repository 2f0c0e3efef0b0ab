// The arrangement moves that act on whole sections rather than notes:
// filter sweeps and muffled passages, noise risers into drops, the
// kick-driven ducking of the drops, and fade-outs.
#pragma once
#include <cstdint>
#include <vector>

#include "dsp/StereoBuffer.h"
#include "score/BeatGrid.h"
#include "score/Score.h"

namespace songsmith {

class SectionEffects {
public:
    // Low-passes `music` through "sweep" sections (opening from 300 Hz to fully open) and "lowpass" sections.
    static void filterSections(const Score& score, const BeatGrid& grid, StereoBuffer& music);
    // Adds a rising noise sweep over every "riser" section to `music` and `reverbSend`.
    static void addRisers(const Score& score, const BeatGrid& grid, StereoBuffer& music, StereoBuffer& reverbSend);
    // Gain per frame that dips after each kick in `kicks` (sorted frames) and recovers before the next.
    static std::vector<float> duckGain(const std::vector<size_t>& kicks, size_t frames, double depth = 0.55);
    // Fades `mix` to silence over every "fade" section, and keeps the tail silent when the song ends on a fade.
    static void applyFades(const Score& score, const BeatGrid& grid, StereoBuffer& mix);
};

}  // namespace songsmith
