/*
 * Rounds the tempo once, to whole grid units, and computes each frame from the song's start, so
 * rounding errors do not add up.
 */
#include "score/BeatGrid.h"

#include <algorithm>
#include <cmath>

#include "dsp/StereoBuffer.h"

namespace songsmith {

// 170 BPM gives 240000 / 170 = 1411.76, stored as 1412.
BeatGrid::BeatGrid(double bpm, double swing)
    : sixteenthUnits_(std::max<int64_t>(1, std::llround(240000.0 / std::max(1.0, bpm)))),
      swing_(std::clamp(swing, 0.0, 0.6)) {}

size_t BeatGrid::stepFrame(int64_t step) const {
    double ms = stepTimeMs(step);
    if (step % 2 != 0) ms += swing_ * stepMs();
    return static_cast<size_t>(std::llround(ms * kSampleRate / 1000.0));
}

}  // namespace songsmith
