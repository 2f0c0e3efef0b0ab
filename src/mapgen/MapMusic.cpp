/*
 * Lays the sections end to end at sixteen steps a bar: after 4 bars, the next section starts at
 * step 64.
 */
#include "mapgen/MapMusic.h"

namespace bw::mapgen {

std::vector<SectionSpan> timeline(const MapMusic& music) {
    std::vector<SectionSpan> out;
    int step = 0;
    for (size_t i = 0; i < music.sections.size(); ++i) {
        const MusicSection& s = music.sections[i];
        // Points into music.sections, so the music must outlive the spans.
        out.push_back({&s, static_cast<int>(i), step, s.bars * 16});
        step += s.bars * 16;
    }
    return out;
}

}  // namespace bw::mapgen
