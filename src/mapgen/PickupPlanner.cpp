/*
 * Lays coins and stars on the off-beat eighths between the planned rows, at the lateral position
 * of the player's line. place() collects the free off-beats of each section through
 * freeOffBeats(), reserves the star steps first and then lays coins on what is left. The plan must
 * be finished before this runs, since lineAt() reads the rows' lanes. The result is not in time
 * order: coins come section by section and the stars follow them.
 */
#include "mapgen/PickupPlanner.h"

#include <algorithm>
#include <set>

namespace bw::mapgen {

namespace {
MapElement pickup(Kind kind, double ms, double x) {
    MapElement e;
    e.timeMs = ms;
    e.type = static_cast<int>(kind);
    e.posX = x;
    return e;
}
}  // namespace

bool PickupPlanner::nearHazard(int step) const {
    double ms = grid_.stepTimeMs(step);
    for (const PlannedHazard& h : plan_.hazards) {
        // endMs stays 0 except for lasers, so max() shrinks other hazards to a single moment. With
        // 500 ms beats, a laser live from 10000 to 11500 blocks 9750 to 11750.
        double from = grid_.stepTimeMs(h.step), to = std::max(from, h.endMs);
        if (ms >= from - grid_.beatMs() / 2 && ms <= to + grid_.beatMs() / 2) return true;
    }
    return false;
}

// Off-beat eighths of a section that lie between two of its rows, away from hazards, the ramp
// and the rows on hits between the beats.
std::vector<int> PickupPlanner::freeOffBeats(const SectionSpan& span) const {
    // Filled in plan order, which is ascending by step; binary_search below relies on that.
    std::vector<int> rowsHere;
    for (const PlannedRow& r : plan_.rows)
        if (r.section == span.index) rowsHere.push_back(r.step);
    std::vector<int> out;
    if (rowsHere.size() < 2) return out;
    int lastUsable = rowsHere.back();
    bool rampBar = span.section->kind == SectionKind::Build;
    // The first row sits on a beat, so a row at step 16 gives candidates 18, 22, 26 and so on.
    for (int step = rowsHere.front() + 2; step < lastUsable; step += 4) {
        if (rampBar && step >= span.endStep() - 16) break;
        bool row = std::binary_search(rowsHere.begin(), rowsHere.end(), step);
        if (!row && !nearHazard(step)) out.push_back(step);
    }
    return out;
}

BeatMap PickupPlanner::place() {
    BeatMap out;
    std::set<int> starSteps;
    // Stars go to the high points: evenly through the drops' free off-beats.
    std::vector<int> dropSteps, allSteps;
    for (const SectionSpan& span : timeline(music_)) {
        std::vector<int> steps = freeOffBeats(span);
        allSteps.insert(allSteps.end(), steps.begin(), steps.end());
        if (span.section->kind == SectionKind::Drop) dropSteps.insert(dropSteps.end(), steps.begin(), steps.end());
    }
    const std::vector<int>& pool = dropSteps.size() >= 3 ? dropSteps : allSteps;
    // Picks the middle of each third of the pool: 12 steps give indices 2, 6 and 10, and 3 steps
    // give 0, 1 and 2, so the picks are distinct.
    if (pool.size() >= 3)
        for (int k = 0; k < 3; ++k) starSteps.insert(pool[(2 * k + 1) * pool.size() / 6]);

    for (const SectionSpan& span : timeline(music_)) {
        std::vector<int> steps = freeOffBeats(span);
        int lineLength = span.section->kind == SectionKind::Drop ? 3 : 4;
        // One line of coins per four-bar phrase, starting at the phrase's first free off-beat.
        int phrase = -1, laid = 0, previous = -100;
        for (int step : steps) {
            int p = (step - span.startStep) / 64;
            if (p != phrase) {
                phrase = p;
                laid = 0;
            }
            if (starSteps.count(step)) continue;
            bool continues = laid == 0 || step - previous == 4;
            if (laid >= lineLength || !continues) {
                // Marking the line as full closes it until the next phrase. After coins at 18 and
                // 22, a star at 26 leaves a gap of 8 before 30, so the line ends there.
                laid = lineLength;
                continue;
            }
            out.push_back(pickup(Kind::Coin, grid_.stepTimeMs(step), plan_.lineAt(step)));
            previous = step;
            ++laid;
        }
    }
    for (int step : starSteps) out.push_back(pickup(Kind::Star, grid_.stepTimeMs(step), plan_.lineAt(step)));
    return out;
}

}  // namespace bw::mapgen
