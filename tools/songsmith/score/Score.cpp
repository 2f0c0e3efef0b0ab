/*
 * Answers lookups by name and questions of length and layering, all computed afresh from the
 * score's lists.
 */
#include "score/Score.h"

#include <algorithm>

namespace songsmith {

namespace {
// The first match wins when a name occurs twice, and an unknown name gives null. The pointer goes
// into the list itself, so adding to that list can invalidate it.
template <class T>
const T* byName(const std::vector<T>& list, const std::string& name) {
    for (const T& item : list)
        if (item.name == name) return &item;
    return nullptr;
}
}  // namespace

const Instrument* Score::instrument(const std::string& name) const { return byName(instruments, name); }
const Pattern* Score::pattern(const std::string& name) const { return byName(patterns, name); }
const Progression* Score::progression(const std::string& name) const { return byName(progressions, name); }

int Score::totalBars() const {
    int bars = 0;
    for (const Section& s : sections) bars += s.bars;
    return bars;
}

bool Layer::plays(int bar) const {
    if (bars.empty()) return true;
    // Ranges count bars from 1, so the range 5-8 covers `bar` 4 to 7.
    for (auto [from, to] : bars)
        if (bar + 1 >= from && bar + 1 <= to) return true;
    return false;
}

int Section::layersIn(int bar) const {
    int n = 0;
    for (const Layer& l : play) n += l.plays(bar);
    return n;
}

int Score::busiestBar() const {
    int most = 1;
    for (const Section& s : sections)
        for (int bar = 0; bar < s.bars; ++bar) most = std::max(most, s.layersIn(bar));
    return most;
}

// Sections of 4 and 8 bars give spans starting at steps 0 and 64, with lengths 64 and 128. The
// spans point into `score`, which must outlive them unchanged.
std::vector<SectionSpan> timeline(const Score& score) {
    std::vector<SectionSpan> out;
    int step = 0;
    for (size_t i = 0; i < score.sections.size(); ++i) {
        const Section& s = score.sections[i];
        out.push_back({&s, static_cast<int>(i), step, s.bars * 16});
        step += s.bars * 16;
    }
    return out;
}

}  // namespace songsmith
