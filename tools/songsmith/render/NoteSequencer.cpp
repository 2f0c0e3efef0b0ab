#include "render/NoteSequencer.h"

#include <algorithm>

#include "dsp/Rng.h"
#include "score/MusicTheory.h"

namespace songsmith {

namespace {
// Works by pointer distance, so inst must point into score.instruments itself, not at a copy.
int indexOf(const Score& score, const Instrument* inst) { return static_cast<int>(inst - score.instruments.data()); }

const Instrument* firstDrum(const Score& score, DrumKind kind) {
    for (const Instrument& i : score.instruments)
        if (i.isDrum && i.drum.kind == kind) return &i;
    return nullptr;
}

struct Context {
    const Score& score;
    const BeatGrid& grid;
    Sequence& out;
    Rng& rng;
};

// The lower clamp keeps a soft note audible whichever way the random shift goes.
double humanise(Context& c, double velocity) { return std::clamp(velocity + c.rng.bipolar() * 0.05, 0.05, 1.0); }

// The last beat of a phrase's last bar carries a fill; every second phrase the fill takes two beats.
int fillSteps(const Section& sec, int bar) {
    if (!sec.endsPhrase(bar)) return 0;
    if (bar == sec.bars - 1 && sec.fx.count("fill")) return 0;  // the section's own snare run plays there
    return (bar + 1) % (2 * sec.phrase) == 0 ? 8 : 4;
}

// Cymbals and snares make way for a fill; the kick keeps the floor under it.
bool givesWayToFills(DrumKind k) { return k != DrumKind::Kick && k != DrumKind::Crash; }

void drumPattern(Context& c, const SectionSpan& span, const Layer& layer, const Pattern& p, const Instrument& inst,
                 bool ducks) {
    const Section& sec = *span.section;
    int idx = indexOf(c.score, &inst);
    for (int s = 0; s < span.steps; ++s) {
        const Step& st = p.steps[s % p.steps.size()];
        if (st.kind != Step::Hit || !layer.plays(s / 16)) continue;
        if (s % 16 >= 16 - fillSteps(sec, s / 16) && givesWayToFills(inst.drum.kind)) continue;
        int64_t g = span.startStep + s;
        size_t from = c.grid.stepFrame(g), to = c.grid.stepFrame(g + 1);
        for (int h = 0; h < st.hits; ++h) {
            size_t frame = from + (to - from) * h / st.hits;
            c.out.hits.push_back(
                {idx, frame, humanise(c, st.velocity), c.rng.range(0, NoteSequencer::kVariations - 1)});
            if (ducks && inst.drum.kind == DrumKind::Kick) c.out.duckFrames.push_back(frame);
        }
    }
}

// Scale steps from chord root `from` to chord root `to` the short way round (-3..3).
int shortWay(int from, int to) {
    int d = ((to - from) % 7 + 7) % 7;
    return d > 3 ? d - 7 : d;
}

// The pattern's sixteenths as this section plays them: silent where the layer rests,
// changed on every second pass when the pattern varies its repeats, and walking to the
// next chord in the last beat of a phrase when the section turns the pattern around.
std::vector<Step> sectionSteps(Context& c, const SectionSpan& span, const Layer& layer, const Pattern& p) {
    const Section& sec = *span.section;
    const Progression& prog = *c.score.progression(sec.progression);
    std::vector<Step> out(span.steps);
    int pivot = 0;
    for (const Step& st : p.steps)
        if (st.kind == Step::Note) {
            pivot = st.degree;
            break;
        }
    for (int s = 0; s < span.steps; ++s) {
        if (!layer.plays(s / 16)) continue;
        Step st = p.steps[s % p.steps.size()];
        bool again = (s / p.steps.size()) % 2 == 1;
        if (again && st.kind == Step::Note) {
            if (p.repeat == Repeat::Transpose) st.degree += p.transpose;
            if (p.repeat == Repeat::Invert) st.degree = 2 * pivot - st.degree;
        }
        out[s] = st;
    }
    if (!sec.turns.count(p.name)) return out;
    for (int bar = 0; bar < sec.bars; ++bar) {
        if (!sec.endsPhrase(bar) || !layer.plays(bar)) continue;
        int here = prog.degrees[bar % prog.degrees.size()];
        int next = prog.degrees[(bar + 1) % prog.degrees.size()];
        int target = shortWay(here, next);
        int side = c.rng.chance(0.5) ? 1 : -1;
        int at = bar * 16 + 12;
        out[at] = {Step::Note, target + 2 * side, 3, 0.85, 1};
        out[at + 1] = {Step::Hold};
        out[at + 2] = {Step::Note, target + side, 3, 0.9, 1};
        out[at + 3] = {Step::Hold};
    }
    return out;
}

void melodicPattern(Context& c, const SectionSpan& span, const Layer& layer, const Pattern& p, const Instrument& inst) {
    const Progression& prog = *c.score.progression(span.section->progression);
    const std::vector<Step> steps = sectionSteps(c, span, layer, p);
    int idx = indexOf(c.score, &inst);
    int rootMidi = 12 * (inst.synth.octave + 1) + c.score.rootPitchClass;
    double lastMidi = -1;
    for (int s = 0; s < span.steps; ++s) {
        const Step& st = steps[s];
        if (st.kind != Step::Note && st.kind != Step::Chord) {
            if (st.kind == Step::Rest) lastMidi = -1;
            continue;
        }
        int end = s + 1;
        while (end < span.steps && steps[end].kind == Step::Hold) ++end;
        int chordRoot = prog.degrees[(s / 16) % prog.degrees.size()] - 1;
        size_t start = c.grid.stepFrame(span.startStep + s);
        size_t stop = c.grid.stepFrame(span.startStep + end);
        bool tied = lastMidi >= 0 && inst.synth.glide > 0;
        bool tiesOn = inst.synth.glide > 0 && end < span.steps && steps[end].kind == Step::Note;
        // Detached notes leave a short breath; a note that slides into the next overlaps it a little.
        size_t gate = stop - start;
        if (tiesOn)
            gate += 300;
        else if (gate > 400)
            gate -= 200;
        std::vector<int> offsets;
        if (st.kind == Step::Note)
            offsets = {st.degree};
        else
            for (int n = 0; n < st.chordSize; ++n) offsets.push_back(2 * n);
        double vel = humanise(c, st.velocity);
        for (int off : offsets) {
            double midi = MusicTheory::midiOf(rootMidi, c.score.scale, chordRoot + off);
            c.out.notes.push_back({idx, start, gate, midi, vel, tied && offsets.size() == 1 ? lastMidi : -1});
        }
        lastMidi = offsets.size() == 1 ? MusicTheory::midiOf(rootMidi, c.score.scale, chordRoot + offsets[0]) : -1;
        s = end - 1;
    }
}

// Whether any drum layer of the section plays in bar `bar`: a fill needs a groove to come out of.
bool drumsPlay(const Score& score, const Section& sec, int bar) {
    for (const Layer& l : sec.play)
        if (l.plays(bar) && score.instrument(score.pattern(l.pattern)->instrument)->isDrum) return true;
    return false;
}

// A fill's strikes, one pattern of four sixteenths per beat, chosen from the seed.
void phraseFills(Context& c, const SectionSpan& span) {
    static constexpr const char* kBeats[] = {"xxxx", "x.xx", "xx.x", "x.x.", "rxxx", "x..x"};
    const Section& sec = *span.section;
    const Instrument* snare = firstDrum(c.score, DrumKind::Snare);
    if (!snare) snare = firstDrum(c.score, DrumKind::Clap);
    const Instrument* tom = firstDrum(c.score, DrumKind::Tom);
    if (!snare && !tom) return;
    for (int bar = 0; bar < sec.bars; ++bar) {
        int steps = drumsPlay(c.score, sec, bar) ? fillSteps(sec, bar) : 0;
        for (int from = 16 - steps; from < 16; from += 4) {
            const char* beat = kBeats[c.rng.range(0, 5)];
            for (int i = 0; i < 4; ++i) {
                if (beat[i] == '.') continue;
                int s = bar * 16 + from + i;
                // Toms, where there are any, answer the snare; the run grows louder to the downbeat.
                const Instrument* drum = tom && (i % 2 == 1 || !snare) ? tom : snare;
                double vel = 0.5 + 0.4 * (from + i - (16 - steps)) / std::max(1, steps - 1);
                int64_t g = span.startStep + s;
                size_t a = c.grid.stepFrame(g), b = c.grid.stepFrame(g + 1);
                int hits = beat[i] == 'r' ? 2 : 1;
                for (int h = 0; h < hits; ++h)
                    c.out.hits.push_back({indexOf(c.score, drum), a + (b - a) * h / hits, humanise(c, vel),
                                          c.rng.range(0, NoteSequencer::kVariations - 1)});
            }
        }
    }
}

void sectionEffects(Context& c, const SectionSpan& span) {
    const Section& sec = *span.section;
    phraseFills(c, span);
    if (sec.fx.count("crash"))
        if (const Instrument* crash = firstDrum(c.score, DrumKind::Crash))
            c.out.hits.push_back({indexOf(c.score, crash), c.grid.stepFrame(span.startStep), 0.9, 0});
    if (sec.fx.count("fill"))
        if (const Instrument* snare = firstDrum(c.score, DrumKind::Snare))
            for (int s = span.steps - 8; s < span.steps; ++s)
                c.out.hits.push_back({indexOf(c.score, snare), c.grid.stepFrame(span.startStep + s),
                                      0.45 + 0.07 * (s - span.steps + 8), s % NoteSequencer::kVariations});
}

// A stop silences the last two beats before the next section, which makes the next downbeat land harder.
void applyStop(Context& c, const SectionSpan& span, size_t notesFrom, size_t hitsFrom) {
    size_t cut = c.grid.stepFrame(span.endStep() - 8);
    auto& notes = c.out.notes;
    notes.erase(std::remove_if(notes.begin() + notesFrom, notes.end(),
                               [&](const NoteEvent& n) { return n.startFrame >= cut; }),
                notes.end());
    for (size_t i = notesFrom; i < notes.size(); ++i)
        if (notes[i].startFrame + notes[i].gateFrames > cut) notes[i].gateFrames = cut - notes[i].startFrame;
    auto& hits = c.out.hits;
    hits.erase(std::remove_if(hits.begin() + hitsFrom, hits.end(), [&](const DrumHit& h) { return h.frame >= cut; }),
               hits.end());
}
}  // namespace

Sequence NoteSequencer::build(const Score& score, const BeatGrid& grid) {
    Sequence out;
    Rng rng(Rng::derive(score.seed, "sequence"));
    Context c{score, grid, out, rng};
    for (const SectionSpan& span : timeline(score)) {
        size_t notesFrom = out.notes.size(), hitsFrom = out.hits.size();
        bool ducks = span.section->fx.count("duck") > 0;
        for (const Layer& layer : span.section->play) {
            const Pattern& p = *score.pattern(layer.pattern);
            const Instrument& inst = *score.instrument(p.instrument);
            if (inst.isDrum)
                drumPattern(c, span, layer, p, inst, ducks);
            else
                melodicPattern(c, span, layer, p, inst);
        }
        sectionEffects(c, span);
        if (span.section->fx.count("stop")) applyStop(c, span, notesFrom, hitsFrom);
    }
    return out;
}

}  // namespace songsmith
