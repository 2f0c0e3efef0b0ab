#include "mapgen/RowPlanner.h"

#include <algorithm>
#include <cmath>

#include "mapgen/Steering.h"

namespace bw::mapgen {

namespace {
// The player only has to reach the near edge of a block, not its centre.
bool laneFits(double fromX, double toX, double seconds) {
    return std::abs(toX - fromX) - steering::kHitReach <= RowPlanner::kComfortSpeed * seconds;
}
}  // namespace

MapPlan RowPlanner::plan() {
    MapPlan plan;
    placeRows(plan);
    placeHazards(plan);
    markKeptLanes(plan);
    chooseLanes(plan);
    chooseHazardLanes(plan);
    return plan;
}

bool RowPlanner::nextIsDrop(const SectionSpan& span) const {
    size_t next = static_cast<size_t>(span.index) + 1;
    return next < music_.sections.size() && music_.sections[next].kind == SectionKind::Drop;
}

// Beats of bar `bar` that carry a row. The difficulty sets the pace (about a row every two
// beats at 1, up to one a beat at 3) and the music's energy (how busy the bar is against
// the song's busiest) moves it up and down: thin bars get fewer rows, full drops the most.
std::vector<int> RowPlanner::rowBeats(const SectionSpan& span, int bar) const {
    const MusicSection& s = *span.section;
    bool first = span.index == 0 && bar == 0;
    bool last = span.index + 1 == static_cast<int>(music_.sections.size()) && bar == s.bars - 1;
    if (first) return {};
    if (last) return {0};
    if (s.kind == SectionKind::Build && bar == s.bars - 1 && nextIsDrop(span)) return {};  // the ramp's bar
    const std::vector<int> one{0}, two{0, 2}, four{0, 1, 2, 3};
    double energy = s.barEnergy[bar];
    bool drop = s.kind == SectionKind::Drop, build = s.kind == SectionKind::Build;
    switch (difficulty_) {
        case 1: return energy < 0.3 && !drop ? one : two;
        case 2:
            if (drop) return energy >= 0.7 ? four : two;
            return energy < 0.3 && !build ? one : two;
        default:
            if (drop || build) return energy >= 0.5 ? four : two;
            return energy >= 0.6 ? four : two;
    }
}

// The sixteenths of bar `bar` that carry a row: its row beats and, at the top difficulty in a
// bar that plays every beat, the strong hits heard between them.
std::vector<int> RowPlanner::rowSteps(const SectionSpan& span, int bar) const {
    const int barStep = span.startStep + bar * 16;
    std::vector<int> beats = rowBeats(span, bar), out;
    for (int beat : beats) out.push_back(barStep + beat * 4);
    // Builds slide their blocks: those keep to the beats.
    if (difficulty_ < 3 || beats.size() < 4 || span.section->kind == SectionKind::Build) return out;
    auto from = std::lower_bound(music_.offbeatSteps.begin(), music_.offbeatSteps.end(), barStep);
    for (auto it = from; it != music_.offbeatSteps.end() && *it < barStep + 16; ++it)
        if (*it % 4 != 0) out.push_back(*it);
    std::sort(out.begin(), out.end());
    return out;
}

void RowPlanner::placeRows(MapPlan& plan) {
    for (const SectionSpan& span : timeline(music_)) {
        const MusicSection& s = *span.section;
        for (int bar = 0; bar < s.bars; ++bar) {
            for (int step : rowSteps(span, bar)) {
                PlannedRow row;
                row.step = step;
                bool barStart = step == span.startStep + bar * 16;
                row.section = span.index;
                row.slide = s.kind == SectionKind::Build ||
                            (difficulty_ == 3 && s.kind == SectionKind::Drop && bar % 4 == 2 && barStart);
                // Sliding blocks must not be on their way yet when the run starts.
                if (grid_.stepTimeMs(row.step) < 4000) row.slide = false;
                double r = rng_.uniform();
                if (!row.slide) {
                    if (difficulty_ == 1)
                        row.size = r < 0.15 ? 2 : 1;
                    else if (difficulty_ == 2)
                        row.size = r < 0.6 ? 1 : r < 0.95 ? 2 : 3;
                    else
                        row.size = r < 0.4 ? 1 : r < 0.8 ? 2 : 3;
                }
                plan.rows.push_back(row);
            }
        }
    }
}

void RowPlanner::placeHazards(MapPlan& plan) {
    const int everyBars = difficulty_ == 1 ? 8 : difficulty_ == 2 ? 4 : 2;
    const double calmMs = music_.settings.calmSeconds * 1000.0;
    for (const SectionSpan& span : timeline(music_)) {
        const MusicSection& s = *span.section;
        if (s.cues.count("portal")) {
            placeLasers(plan, span);
            continue;
        }
        if (s.kind != SectionKind::Drop && s.kind != SectionKind::Break) continue;
        // One hazard per stretch of `everyBars`, somewhere inside it, never in a section's first or last bar.
        for (int from = 1; from < s.bars - 1; from += everyBars) {
            int bar = from + rng_.range(0, std::max(0, std::min(everyBars, s.bars - 1 - from) - 1));
            int lo = span.startStep + bar * 16, hi = lo + 16;
            std::vector<size_t> gaps;
            for (size_t i = 1; i < plan.rows.size(); ++i) {
                const PlannedRow &a = plan.rows[i - 1], &b = plan.rows[i];
                if (a.section != span.index || b.section != span.index || a.slide || b.slide) continue;
                if (a.step >= lo && a.step < hi && b.step - a.step >= 4 && b.step - a.step <= 8) gaps.push_back(i);
            }
            if (gaps.empty()) continue;
            size_t after = gaps[rng_.range(0, static_cast<int>(gaps.size()) - 1)];
            int step = (plan.rows[after - 1].step + plan.rows[after].step) / 2;
            if (grid_.stepTimeMs(step) < calmMs) continue;
            PlannedHazard h;
            h.step = step;
            double r = rng_.uniform();
            if (difficulty_ == 1)
                h.kind = Kind::DiCi;
            else if (difficulty_ == 2)
                h.kind = r < 0.55 ? Kind::DiCi : Kind::DaBaiChui;
            else
                h.kind = r < 0.4 ? Kind::DiCi : r < 0.7 ? Kind::DaBaiChui : Kind::ShiZiJia;
            h.twoLanes = difficulty_ == 3 && rng_.chance(0.35);
            plan.hazards.push_back(h);
        }
    }
    std::sort(plan.hazards.begin(), plan.hazards.end(),
              [](const PlannedHazard& a, const PlannedHazard& b) { return a.step < b.step; });
}

// The airplane fires one beam a bar (two at the top difficulty) from its second bar until the bar before it leaves.
void RowPlanner::placeLasers(MapPlan& plan, const SectionSpan& span) {
    for (int bar = 1; bar < span.section->bars - 1; ++bar) {
        std::vector<int> beats = difficulty_ == 3 ? std::vector<int>{0, 2} : std::vector<int>{2};
        for (int beat : beats) {
            PlannedHazard h;
            h.kind = Kind::Laser;
            h.step = span.startStep + bar * 16 + beat * 4 + 2;
            h.endMs = grid_.stepTimeMs(h.step) + steering::kLaserLiveMs;
            plan.hazards.push_back(h);
        }
    }
}

void RowPlanner::markKeptLanes(MapPlan& plan) {
    for (const PlannedHazard& h : plan.hazards) {
        double from = grid_.stepTimeMs(h.step), to = std::max(from, h.endMs);
        for (size_t i = 1; i < plan.rows.size(); ++i) {
            double a = grid_.stepTimeMs(plan.rows[i - 1].step), b = grid_.stepTimeMs(plan.rows[i].step);
            // A row whose approach overlaps the hazard keeps the lane of the row before it.
            if (a <= to && b >= from) {
                plan.rows[i].keepLane = true;
                // Single blocks either side, so no block tempts the player into the hazard's lane.
                plan.rows[i - 1].size = plan.rows[i].size = 1;
            }
        }
    }
}

void RowPlanner::chooseLanes(MapPlan& plan) {
    const double changeChance = difficulty_ == 1 ? 0.3 : difficulty_ == 2 ? 0.45 : 0.6;
    int lane = 0;
    double x = 0, ms = 0;
    for (PlannedRow& row : plan.rows) {
        double t = grid_.stepTimeMs(row.step);
        double seconds = (t - ms) / 1000.0;
        row.lane = lane;
        if (!row.keepLane && rng_.chance(changeChance)) {
            std::vector<int> options;
            for (int l = -1; l <= 1; ++l) {
                PlannedRow probe = row;
                probe.lane = l;
                if (l != lane && laneFits(x, probe.x(), seconds)) options.push_back(l);
            }
            if (!options.empty()) row.lane = options[rng_.range(0, static_cast<int>(options.size()) - 1)];
        }
        // Even a kept lane must be reachable: a standing row after a sliding one changes the lane's offset.
        if (!laneFits(x, row.x(), seconds)) row.lane = 0;
        lane = row.lane;
        x = row.x();
        ms = t;
    }
}

void RowPlanner::chooseHazardLanes(MapPlan& plan) {
    const PlannedHazard* lastLaser = nullptr;
    for (PlannedHazard& h : plan.hazards) {
        int line = static_cast<int>(std::lround(plan.lineAt(h.step) / kLaneX));
        std::vector<int> others;
        for (int l = -1; l <= 1; ++l)
            if (l != line) others.push_back(l);
        // A laser's lane stays unsafe for longer than half a bar. One that follows while the
        // last still burns may not close both lanes beside a line in the middle: it fires
        // down the same lane; beside a line on an edge, the two free lanes are neighbours.
        if (h.kind == Kind::Laser && lastLaser && grid_.stepTimeMs(h.step) <= lastLaser->endMs && line == 0) {
            h.lanes = lastLaser->lanes;
            lastLaser = &h;
            continue;
        }
        // Two blocked lanes only when the line runs along an edge, so the free gap stays a whole lane wide.
        if (h.twoLanes && line != 0)
            h.lanes = others;
        else
            h.lanes = {others[rng_.range(0, 1)]};
        if (h.kind == Kind::Laser) lastLaser = &h;
    }
}

}  // namespace bw::mapgen
