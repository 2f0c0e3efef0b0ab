// The set-piece cues of a map: a glass barrier at every section change
// (switching colour scheme), jump ramps into the drops, road lines on in the
// drops, tube and curve cues, the police chase and the portal with the
// airplane's lasers, plus the hazards of the plan as elements.
#pragma once
#include "dsp/Rng.h"
#include "map/MapPlan.h"
#include "score/BeatGrid.h"
#include "score/Score.h"

namespace songsmith {

class CuePlanner {
public:
    CuePlanner(const Score& score, const BeatGrid& grid, int difficulty, const MapPlan& plan, Rng& rng)
        : score_(score), grid_(grid), difficulty_(difficulty), plan_(plan), rng_(rng) {}

    // The cue and hazard elements (Index not yet set).
    BeatMap place();

private:
    void sectionCues(const SectionSpan& span, BeatMap& out);
    void hazards(BeatMap& out);

    const Score& score_;
    const BeatGrid& grid_;
    int difficulty_;
    const MapPlan& plan_;
    Rng& rng_;
    int curve_ = 0;
    std::string tube_;
};

}  // namespace songsmith
