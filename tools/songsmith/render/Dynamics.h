// Loudness over the bars of a rendered song: a drop that stays at one level for
// half a minute sounds like a loop, however good the loop is.
#pragma once
#include <vector>

#include "dsp/StereoBuffer.h"
#include "score/BeatGrid.h"
#include "score/Score.h"

namespace songsmith {

class Dynamics {
public:
    // A drop may not stay within this band (±1 dB) for longer than kMaxFlatBars bars.
    static constexpr double kFlatBandDb = 2.0;
    static constexpr int kMaxFlatBars = 8;

    // RMS level of every bar of `mix`, dB (silence is -120).
    static std::vector<double> barLevelsDb(const Score& score, const StereoBuffer& mix);
    // The most bars in a row, inside one drop, whose levels all sit within kFlatBandDb.
    static int longestFlatDropRun(const Score& score, const std::vector<double>& barLevels);
};

}  // namespace songsmith
