/*
 * Converts between sixteenth steps and song time by interpolating between neighbouring beats.
 * Outside the beats, both directions extend the first or last gap.
 */
#include "mapgen/TrackedGrid.h"

#include <algorithm>
#include <cmath>

namespace bw::mapgen {

TrackedGrid::TrackedGrid(std::vector<double> beatsMs) : beatsMs_(std::move(beatsMs)) {
    std::vector<double> gaps;
    for (size_t i = 1; i < beatsMs_.size(); ++i) gaps.push_back(beatsMs_[i] - beatsMs_[i - 1]);
    if (!gaps.empty()) {
        // A partial sort is enough for the middle gap; an even count takes the upper one, so 480,
        // 500, 510 and 900 give 510.
        std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
        beatMs_ = gaps[gaps.size() / 2];
    }
}

double TrackedGrid::stepTimeMs(int64_t step) const {
    if (beatsMs_.empty()) return static_cast<double>(step) * beatMs_ / 4;
    const int64_t last = static_cast<int64_t>(beatsMs_.size()) - 1;
    // Floor division, so steps before the first beat count back from it.
    int64_t beat = step >= 0 ? step / 4 : -((-step + 3) / 4);
    double fraction = static_cast<double>(step - beat * 4) / 4.0;
    // Clamped so that from + 1 exists. With beats at 0, 500 and 1100, step 14 is beat 3.5 and uses
    // the last gap: 500 + 2.5 * 600 = 2000.
    int64_t from = std::clamp<int64_t>(beat, 0, std::max<int64_t>(0, last - 1));
    double length = last > 0 ? beatsMs_[from + 1] - beatsMs_[from] : beatMs_;
    double ms = beatsMs_[from] + (static_cast<double>(beat - from) + fraction) * length;
    return std::round(ms * 16.0) / 16.0;
}

int64_t TrackedGrid::nearestStep(double ms) const {
    if (beatsMs_.size() < 2) return std::llround(ms / beatMs_ * 4);
    auto after = std::upper_bound(beatsMs_.begin(), beatsMs_.end(), ms);
    // Raised to at least 1 before subtracting, as the unsigned index would wrap for a time before
    // the first beat.
    size_t from = std::clamp<size_t>(static_cast<size_t>(after - beatsMs_.begin()), 1, beatsMs_.size() - 1) - 1;
    double length = beatsMs_[from + 1] - beatsMs_[from];
    return static_cast<int64_t>(from) * 4 + std::llround((ms - beatsMs_[from]) / length * 4.0);
}

}  // namespace bw::mapgen
