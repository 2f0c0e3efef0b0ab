/*
 * Reduces the drums of a song to data that can be compared: the bar steps struck in its drops,
 * which decide the groove name, and a short text for each drum pattern played in any section. The
 * name depends on the order of the tests, since one song can meet several. Both results need a
 * score whose layers name declared patterns, which ScoreParser::parse checks.
 */
#include "score/Groove.h"

namespace songsmith {

namespace {
// Which of the sixteen steps of a bar the drops' patterns of `kind` strike.
std::set<int> strikes(const Score& score, DrumKind kind) {
    // Longer patterns fold onto one bar, so a hit at step 20 counts as step 4. Ghost strikes
    // (0.45) fall under the threshold and cannot pass for a beat.
    std::set<int> out;
    for (const Section& s : score.sections) {
        if (s.kind != SectionKind::Drop) continue;
        for (const Layer& l : s.play) {
            const Pattern* p = score.pattern(l.pattern);
            const Instrument* inst = p ? score.instrument(p->instrument) : nullptr;
            if (!inst || !inst->isDrum || inst->drum.kind != kind) continue;
            for (size_t i = 0; i < p->steps.size(); ++i)
                if (p->steps[i].kind == Step::Hit && p->steps[i].velocity > 0.5) out.insert(static_cast<int>(i % 16));
        }
    }
    return out;
}

bool hasDrop(const Score& score) {
    for (const Section& s : score.sections)
        if (s.kind == SectionKind::Drop) return true;
    return false;
}
}  // namespace

std::string Groove::of(const Score& score) {
    if (!hasDrop(score)) return "none";
    if (score.swing >= 0.2) return "shuffle";
    std::set<int> kick = strikes(score, DrumKind::Kick);
    std::set<int> back = strikes(score, DrumKind::Snare);
    for (int s : strikes(score, DrumKind::Clap)) back.insert(s);
    // Strikes are pooled over all drop layers, so two patterns can complete the four beats
    // together. A steady kick at 170 BPM still counts as four-on-the-floor.
    bool four = kick.count(0) && kick.count(4) && kick.count(8) && kick.count(12);
    if (!four && score.bpm >= 160) return "drum and bass";
    if (four) return "four-on-the-floor";
    if (back.count(8) && !back.count(4) && !back.count(12)) return "half-time";
    return "breakbeat";
}

std::set<std::string> Groove::drumPatterns(const Score& score) {
    std::set<std::string> out;
    for (const Section& s : score.sections)
        for (const Layer& l : s.play) {
            const Pattern* p = score.pattern(l.pattern);
            const Instrument* inst = score.instrument(p->instrument);
            if (!inst->isDrum) continue;
            // Rolls are tested before velocity, so steps written "X.or" become "X.o2".
            std::string text = std::to_string(static_cast<int>(inst->drum.kind)) + ":";
            for (const Step& st : p->steps)
                text += st.kind != Step::Hit ? '.'
                        : st.hits > 1        ? static_cast<char>('0' + st.hits)
                        : st.velocity > 0.9  ? 'X'
                        : st.velocity < 0.5  ? 'o'
                                             : 'x';
            out.insert(text);
        }
    return out;
}

}  // namespace songsmith
