// The set-piece cues of a map: a glass barrier at every section change
// (switching colour scheme), jump ramps into the drops, road lines on in the
// drops, tube and curve cues, the police chase and the portal with the
// airplane's lasers, plus the hazards of the plan as elements.
#pragma once
#include "mapgen/MapMusic.h"
#include "mapgen/MapPlan.h"
#include "mapgen/Rng.h"

namespace bw::mapgen {

class CuePlanner {
public:
    CuePlanner(const MapMusic& music, const TimeGrid& grid, int difficulty, const MapPlan& plan, Rng& rng)
        : music_(music), grid_(grid), difficulty_(difficulty), plan_(plan), rng_(rng) {}

    // The cue and hazard elements (Index not yet set).
    BeatMap place();

private:
    void sectionCues(const SectionSpan& span, BeatMap& out);
    void hazards(BeatMap& out);

    const MapMusic& music_;
    const TimeGrid& grid_;
    int difficulty_;
    const MapPlan& plan_;
    Rng& rng_;
    int curve_ = 0;
    std::string tube_;
};

}  // namespace bw::mapgen
