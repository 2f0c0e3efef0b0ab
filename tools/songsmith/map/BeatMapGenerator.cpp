/*
 * Translates a score into the map library's input and has the library generate the beat map from
 * it. The time grid is built first, since the translated music holds a pointer to it while the map
 * is generated.
 */
#include "map/BeatMapGenerator.h"

namespace songsmith {

namespace {
// Cases are matched by name, so the two enums need not share an order or values.
bw::mapgen::SectionKind kindOf(SectionKind k) {
    switch (k) {
        case SectionKind::Intro: return bw::mapgen::SectionKind::Intro;
        case SectionKind::Build: return bw::mapgen::SectionKind::Build;
        case SectionKind::Drop: return bw::mapgen::SectionKind::Drop;
        case SectionKind::Break: return bw::mapgen::SectionKind::Break;
        case SectionKind::Outro: return bw::mapgen::SectionKind::Outro;
    }
    return bw::mapgen::SectionKind::Intro;
}
}  // namespace

bw::mapgen::MapMusic BeatMapGenerator::music(const Score& score, const ScoreGrid& grid) {
    bw::mapgen::MapMusic m;
    // This is the divisor for bar energy: with 4 here, a bar playing 3 layers gets 0.75.
    const int busiest = score.busiestBar();
    for (const Section& s : score.sections) {
        bw::mapgen::MusicSection out;
        out.kind = kindOf(s.kind);
        out.bars = s.bars;
        // A bar's energy is the share of the busiest bar's layers that play in it.
        for (int bar = 0; bar < s.bars; ++bar) out.barEnergy.push_back(static_cast<double>(s.layersIn(bar)) / busiest);
        out.cues = s.cues;
        m.sections.push_back(std::move(out));
    }
    m.settings.colours = score.map.colours;
    m.settings.curves = score.map.curves;
    m.settings.tubes = score.map.tubes;
    m.settings.roadLines = score.map.roadLines;
    m.settings.calmSeconds = score.map.calmSeconds;
    m.seed = score.seed;
    m.grid = &grid;
    return m;
}

BeatMap BeatMapGenerator::generate(const Score& score, int difficulty) {
    // The grid is a named local so that it stays alive for the whole call below.
    ScoreGrid grid(BeatGrid(score.bpm, score.swing));
    return bw::mapgen::MapGenerator::generate(music(score, grid), difficulty);
}

}  // namespace songsmith
