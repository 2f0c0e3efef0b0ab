/*
 * Turns the section timeline and the planned hazards into map elements. The section pass runs in
 * song order and remembers the last tube state and curve direction, so a cue goes out only when
 * one of them changes. The hazard pass then writes one element per blocked lane. Elements come out
 * unsorted in time and with index 0, so the caller has to sort and number them.
 */
#include "mapgen/CuePlanner.h"

#include <cmath>

#include "mapgen/BeatMapJson.h"

namespace bw::mapgen {

namespace {
MapElement cue(Kind kind, double ms, std::optional<std::string> other, double x = 0) {
    MapElement e;
    e.timeMs = ms;
    e.type = static_cast<int>(kind);
    e.posX = x;
    e.other = std::move(other);
    return e;
}

// Only the sign counts, so a lane beyond -1 or 1 still maps to L or R.
const char* laneLetter(int lane) { return lane < 0 ? "L" : lane > 0 ? "R" : "M"; }

std::string tubeStateOf(SectionKind k) {
    switch (k) {
        case SectionKind::Build: return "rise";
        case SectionKind::Drop: return "drop";
        default: return "calm";
    }
}
}  // namespace

void CuePlanner::sectionCues(const SectionSpan& span, BeatMap& out) {
    const MusicSection& s = *span.section;
    double start = grid_.stepTimeMs(span.startStep);
    if (span.index > 0) {
        const std::vector<int>& colours = music_.settings.colours;
        // The first section has no barrier, so section 1 takes the first colour: with {2, 1},
        // sections 1, 2 and 3 get 2, 1 and 2. The list must not be empty, as its size is the
        // divisor.
        int scheme = colours[(span.index - 1) % colours.size()];
        out.push_back(cue(Kind::PingZhang, start, std::to_string(scheme)));
        bool fromDrop = music_.sections[span.index - 1].kind == SectionKind::Drop;
        if (music_.settings.roadLines && fromDrop && s.kind != SectionKind::Drop)
            out.push_back(cue(Kind::RoadLine, start, "0"));
    }
    // Only the first of several drops in a row switches the lines on, matching the test above,
    // which switches them off only when a drop gives way to another kind.
    if (music_.settings.roadLines && s.kind == SectionKind::Drop &&
        (span.index == 0 || music_.sections[span.index - 1].kind != SectionKind::Drop))
        out.push_back(cue(Kind::RoadLine, start, "1"));
    // tube_ starts out empty, which no state equals, so the first section always sends its state.
    if (music_.settings.tubes && tubeStateOf(s.kind) != tube_) {
        tube_ = tubeStateOf(s.kind);
        out.push_back(cue(Kind::Tube, start, tube_));
    }
    if (music_.settings.curves) {
        // The road bends through the builds and breaks and straightens for the drops.
        bool bends = s.kind == SectionKind::Build || s.kind == SectionKind::Break || s.cues.count("curve");
        // Straight sections draw no random number. A bend that draws the direction already in
        // force sends no cue.
        int direction = bends ? rng_.range(1, 4) : 0;
        if (direction != curve_) out.push_back(cue(Kind::Curve, start, std::to_string(direction)));
        curve_ = direction;
    }
    if (s.cues.count("police")) out.push_back(cue(Kind::Police, start, std::nullopt));
    if (s.cues.count("portal")) {
        // The airplane comes half a bar into the section and leaves one bar before its end: for 8
        // bars from step 64, at steps 72 and 176.
        out.push_back(cue(Kind::Portal, grid_.stepTimeMs(span.startStep + 8), std::nullopt));
        out.push_back(cue(Kind::Laser, grid_.stepTimeMs(span.endStep() - 16), "end"));
    }
    bool beforeDrop = static_cast<size_t>(span.index + 1) < music_.sections.size() &&
                      music_.sections[span.index + 1].kind == SectionKind::Drop;
    if (s.kind == SectionKind::Build && beforeDrop) {
        int step = span.endStep() - 16;
        // Rounds the car's line, one bar before the drop, to the nearest lane; a line exactly
        // halfway between middle and right rounds away from zero, to R.
        int lane = static_cast<int>(std::lround(plan_.lineAt(step) / kLaneX));
        out.push_back(cue(Kind::Jump, grid_.stepTimeMs(step), laneLetter(lane)));
    }
}

void CuePlanner::hazards(BeatMap& out) {
    int laserModel = 0;
    for (const PlannedHazard& h : plan_.hazards) {
        double ms = grid_.stepTimeMs(h.step);
        for (int lane : h.lanes) {
            double x = lane * kLaneX;
            switch (h.kind) {
                case Kind::DaBaiChui: out.push_back(cue(h.kind, ms, difficulty_ == 3 ? "2" : "1.5", x)); break;
                case Kind::ShiZiJia:
                    // One full turn every two beats keeps the cross moving in time with the song.
                    out.push_back(cue(h.kind, ms, BeatMapJson::number(std::round(grid_.beatMs() * 2)), x));
                    break;
                case Kind::Laser: {
                    // The model alternates 1, 2, 1 over the whole map, giving for instance
                    // "1_L_2". The lane travels in this text and posX stays 0, so FairnessCheck
                    // reads it back from between the underscores.
                    std::string other = std::to_string(1 + laserModel++ % 2) + "_" + laneLetter(lane) + "_" +
                                        std::to_string(rng_.range(1, 2));
                    out.push_back(cue(Kind::Laser, ms, other));
                    break;
                }
                default: out.push_back(cue(h.kind, ms, std::nullopt, x));
            }
        }
    }
}

BeatMap CuePlanner::place() {
    BeatMap out;
    // Both passes draw from the shared rng_, so swapping them would change the map a seed gives.
    for (const SectionSpan& span : timeline(music_)) sectionCues(span, out);
    hazards(out);
    return out;
}

}  // namespace bw::mapgen
