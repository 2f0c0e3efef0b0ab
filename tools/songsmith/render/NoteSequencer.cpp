#include "render/NoteSequencer.h"

#include <algorithm>

#include "dsp/Rng.h"
#include "score/MusicTheory.h"

namespace songsmith {

namespace {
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

double humanise(Context& c, double velocity) { return std::clamp(velocity + c.rng.bipolar() * 0.05, 0.05, 1.0); }

void drumPattern(Context& c, const SectionSpan& span, const Pattern& p, const Instrument& inst, bool ducks) {
    int idx = indexOf(c.score, &inst);
    for (int s = 0; s < span.steps; ++s) {
        const Step& st = p.steps[s % p.steps.size()];
        if (st.kind != Step::Hit) continue;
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

void melodicPattern(Context& c, const SectionSpan& span, const Pattern& p, const Instrument& inst) {
    const Progression& prog = *c.score.progression(span.section->progression);
    int idx = indexOf(c.score, &inst);
    int rootMidi = 12 * (inst.synth.octave + 1) + c.score.rootPitchClass;
    double lastMidi = -1;
    for (int s = 0; s < span.steps; ++s) {
        const Step& st = p.steps[s % p.steps.size()];
        if (st.kind != Step::Note && st.kind != Step::Chord) {
            if (st.kind == Step::Rest) lastMidi = -1;
            continue;
        }
        int end = s + 1;
        while (end < span.steps && p.steps[end % p.steps.size()].kind == Step::Hold) ++end;
        int chordRoot = prog.degrees[(s / 16) % prog.degrees.size()] - 1;
        size_t start = c.grid.stepFrame(span.startStep + s);
        size_t stop = c.grid.stepFrame(span.startStep + end);
        bool tied = lastMidi >= 0 && inst.synth.glide > 0;
        bool tiesOn = inst.synth.glide > 0 && end < span.steps && p.steps[end % p.steps.size()].kind == Step::Note;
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

void sectionEffects(Context& c, const SectionSpan& span) {
    const Section& sec = *span.section;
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
        for (const std::string& name : span.section->play) {
            const Pattern& p = *score.pattern(name);
            const Instrument& inst = *score.instrument(p.instrument);
            if (inst.isDrum)
                drumPattern(c, span, p, inst, ducks);
            else
                melodicPattern(c, span, p, inst);
        }
        sectionEffects(c, span);
        if (span.section->fx.count("stop")) applyStop(c, span, notesFrom, hitsFrom);
    }
    return out;
}

}  // namespace songsmith
