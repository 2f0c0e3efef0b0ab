// The grid of sixteenths over beats that were tracked in a recording rather
// than written on a score: each beat sits where it was heard and the four
// sixteenths of a beat divide it evenly, so a map follows a drifting tempo.
#pragma once
#include <vector>

#include "mapgen/MapMusic.h"

namespace bw::mapgen {

class TrackedGrid : public TimeGrid {
public:
    // `beatsMs` ascending, at least two; step 0 is the first of them.
    explicit TrackedGrid(std::vector<double> beatsMs);

    // Times are rounded to 1/16 ms, so the map's text holds them exactly.
    double stepTimeMs(int64_t step) const override;
    // The median beat.
    double beatMs() const override { return beatMs_; }
    // The sixteenth nearest to song time `ms` (before the first or after the last beat, at the
    // nearest beat's length).
    int64_t nearestStep(double ms) const;
    size_t beats() const { return beatsMs_.size(); }

private:
    std::vector<double> beatsMs_;
    double beatMs_ = 500;
};

}  // namespace bw::mapgen
