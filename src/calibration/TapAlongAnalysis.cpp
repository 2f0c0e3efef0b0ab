/*
 * Keeps two parallel lists, beat times and at most one tap per beat, and derives everything else
 * on demand. addTap() fills a slot, errorMs() compares it with its beat, and the median of those
 * errors, negated, becomes the proposal.
 */
#include "calibration/TapAlongAnalysis.h"

#include <algorithm>
#include <cmath>

namespace bw {

// beats_ is declared before taps_, so it is already filled when its size sets the number of tap
// slots.
TapAlongAnalysis::TapAlongAnalysis(std::vector<double> beatTimes)
    : beats_(std::move(beatTimes)), taps_(beats_.size()) {}

void TapAlongAnalysis::setBeatTime(int index, double time) {
    if (index >= 0 && index < beatCount()) beats_[index] = time;
}

int TapAlongAnalysis::addTap(double time) {
    int nearest = -1;
    double best = kMaxDistanceSeconds;
    for (int i = 0; i < beatCount(); ++i) {
        double d = std::abs(time - beats_[i]);
        // The comparison includes equality: a tap exactly 0.25 s off still counts, and one midway
        // between two beats goes to the later.
        if (d <= best) {
            best = d;
            nearest = i;
        }
    }
    // A second tap on a beat is a stumble, not a better measurement of it.
    if (nearest < 0 || taps_[nearest]) return -1;
    taps_[nearest] = time;
    return nearest;
}

void TapAlongAnalysis::clearTaps() { std::fill(taps_.begin(), taps_.end(), std::nullopt); }

int TapAlongAnalysis::tapCount() const {
    return static_cast<int>(std::count_if(taps_.begin(), taps_.end(), [](const auto& t) { return t.has_value(); }));
}

std::optional<double> TapAlongAnalysis::errorMs(int index) const {
    if (index < 0 || index >= beatCount() || !taps_[index]) return std::nullopt;
    return (*taps_[index] - beats_[index]) * 1000.0;
}

std::optional<double> TapAlongAnalysis::medianErrorMs() const {
    std::vector<double> errors;
    for (int i = 0; i < beatCount(); ++i)
        if (auto e = errorMs(i)) errors.push_back(*e);
    if (static_cast<int>(errors.size()) < kMinTaps) return std::nullopt;
    std::sort(errors.begin(), errors.end());
    size_t n = errors.size();
    // Errors of -20, 10, 30 and 50 ms give (10 + 30) / 2 = 20, hence a proposal of -20.
    return n % 2 ? errors[n / 2] : (errors[n / 2 - 1] + errors[n / 2]) / 2.0;
}

std::optional<int> TapAlongAnalysis::proposedCalibrationMs() const {
    std::optional<double> m = medianErrorMs();
    if (!m) return std::nullopt;
    return std::clamp(static_cast<int>(std::lround(-*m)), -1000, 1000);
}

}  // namespace bw
