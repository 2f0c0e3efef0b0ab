// The song's grid of sixteenths. A sixteenth is a whole number of 1/16 ms,
// so every grid time is exact both as a float in the beat map and in the
// map's decimal text; the score's tempo is rounded to the nearest such tempo
// (under 0.05 % off at 170 BPM, far below hearing).
#pragma once
#include <cstddef>
#include <cstdint>

namespace songsmith {

class BeatGrid {
public:
    // The grid nearest to `bpm`; `swing` delays every odd sixteenth by that fraction of a sixteenth.
    explicit BeatGrid(double bpm, double swing = 0);

    // The tempo the grid really runs at.
    double bpm() const { return 240000.0 / sixteenthUnits_; }
    // Length of one sixteenth, ms (a multiple of 1/16).
    double stepMs() const { return sixteenthUnits_ / 16.0; }
    // Length of one beat (a quarter note), ms.
    double beatMs() const { return stepMs() * 4; }
    // Song time of sixteenth `step`, ms, without swing: where map elements go.
    double stepTimeMs(int64_t step) const { return static_cast<double>(step * sixteenthUnits_) / 16.0; }
    // First audio frame of sixteenth `step`, with swing: where notes start.
    size_t stepFrame(int64_t step) const;

private:
    int64_t sixteenthUnits_;  // 1/16 ms
    double swing_;
};

}  // namespace songsmith
