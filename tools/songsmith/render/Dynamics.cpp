/*
 * Measures the loudness of each bar of a mix, then finds the longest stretch of a drop that stays
 * near one level. Levels are matched to sections by bar position, so both steps need the same
 * score.
 */
#include "render/Dynamics.h"

#include <algorithm>
#include <cmath>

namespace songsmith {

std::vector<double> Dynamics::barLevelsDb(const Score& score, const StereoBuffer& mix) {
    BeatGrid grid(score.bpm, score.swing);
    std::vector<double> out;
    for (int bar = 0; bar < score.totalBars(); ++bar) {
        // Both ends are clamped to the mix, so a bar past its end is empty and counts as silence.
        size_t from = std::min(mix.frames(), grid.stepFrame(bar * 16));
        size_t to = std::min(mix.frames(), grid.stepFrame((bar + 1) * 16));
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += mix.left[i] * mix.left[i] + mix.right[i] * mix.right[i];
        double rms = to > from ? std::sqrt(sum / (2.0 * static_cast<double>(to - from))) : 0;
        out.push_back(rms > 1e-6 ? 20 * std::log10(rms) : -120);
    }
    return out;
}

int Dynamics::longestFlatDropRun(const Score& score, const std::vector<double>& levels) {
    int longest = 0, bar = 0;
    for (const Section& s : score.sections) {
        if (s.kind == SectionKind::Drop) {
            // Each bar of the drop is tried as a start. For levels -10, -9, -8, -7 the run from
            // the first bar is 3 long, as the fourth widens the spread to 3 dB.
            for (int from = bar; from < bar + s.bars && from < static_cast<int>(levels.size()); ++from) {
                double lo = levels[from], hi = levels[from];
                int to = from;
                while (to + 1 < bar + s.bars && to + 1 < static_cast<int>(levels.size())) {
                    double l = std::min(lo, levels[to + 1]), h = std::max(hi, levels[to + 1]);
                    if (h - l > kFlatBandDb) break;
                    lo = l, hi = h, ++to;
                }
                longest = std::max(longest, to - from + 1);
            }
        }
        // Every section advances the count, not just drops, or later drops would read the wrong
        // levels.
        bar += s.bars;
    }
    return longest;
}

}  // namespace songsmith
