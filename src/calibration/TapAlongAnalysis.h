// The arithmetic of the tap-along: which beat of a click track each tap
// belongs to, how far off it was, and the calibration that would have put
// the taps on time. Times are seconds on one clock; errors are milliseconds,
// positive when the tap came after its beat.
#pragma once
#include <optional>
#include <vector>

namespace bw {

class TapAlongAnalysis {
public:
    // A tap farther than this from every beat is not an attempt at any of them.
    static constexpr double kMaxDistanceSeconds = 0.25;
    // Fewer taps than this say too little to propose anything.
    static constexpr int kMinTaps = 4;

    explicit TapAlongAnalysis(std::vector<double> beatTimes);

    // Moves beat `index` to the time its click was actually heard (a click can
    // only start on a frame); taps already judged keep their beat.
    void setBeatTime(int index, double time);
    // Judges a tap: the index of the beat it counts for, or -1 when it is too far
    // from every beat or its nearest beat already has a tap.
    int addTap(double time);
    // Forgets every tap; the beats stay.
    void clearTaps();

    int beatCount() const { return static_cast<int>(beats_.size()); }
    int tapCount() const;
    // The error of beat `index`'s tap in ms, or none when it has no tap.
    std::optional<double> errorMs(int index) const;
    // The median of the tap errors in ms (the mean of the middle two for an even
    // count); none below kMinTaps taps.
    std::optional<double> medianErrorMs() const;
    // The calibration (ms, within -1000..1000) that puts taps with the median
    // error on time. A calibration c plays every element c ms earlier against the
    // music, so taps that come late by m ms want c = -m.
    std::optional<int> proposedCalibrationMs() const;

private:
    std::vector<double> beats_;
    std::vector<std::optional<double>> taps_;  // per beat, the tap's time
};

}  // namespace bw
