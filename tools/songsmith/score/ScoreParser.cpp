/*
 * Builds a Score from text, one statement per line, each line split into words and dispatched on
 * its first word. Instruments, patterns, melodies, chords and sections are appended to the score's
 * lists, while other keywords set song-wide values. Instruments must come before the patterns that
 * use them, but sections may name patterns and chords from further down, because those names are
 * checked after the last line. Helpers report mistakes by throwing, and parse() turns the
 * exception into an error text, so a caller gets either a complete score or none.
 */
#include "score/ScoreParser.h"

#include <map>

#include "score/InstrumentParser.h"
#include "score/MelodyGenerator.h"
#include "score/MusicTheory.h"
#include "score/PatternParser.h"
#include "score/ScoreError.h"
#include "score/Words.h"

namespace songsmith {

namespace {
using Line = std::vector<std::string>;

// Drops the keyword, because the instrument and pattern parsers count their words from the name.
// The line must not be empty, which parse() ensures by skipping blank ones.
std::vector<std::string> rest(const Line& w) { return {w.begin() + 1, w.end()}; }

// Returns a reference into `w`, valid as long as the line is.
const std::string& need(const Line& w, size_t i) {
    if (i >= w.size()) throw ScoreError("'" + w[0] + "' is missing a value");
    return w[i];
}

// Rejoins the words after the keyword with single spaces; a keyword alone gives an empty text.
std::string joined(const Line& w) {
    std::string s;
    for (size_t i = 1; i < w.size(); ++i) s += (i > 1 ? " " : "") + w[i];
    return s;
}

// Calls `apply` for each key=value word from index `from`, in written order; the words before it
// are positional. Rejecting unknown keys is left to `apply`, so each callback ends in a throw.
template <class F>
void eachKey(const Line& w, size_t from, F&& apply) {
    for (size_t i = from; i < w.size(); ++i) {
        auto [k, v] = Words::keyValue(w[i]);
        apply(k, v);
    }
}

// Names match exactly, so "Drop" is refused where "drop" is accepted.
SectionKind sectionKind(const std::string& name) {
    static const std::map<std::string, SectionKind> kKinds = {{"intro", SectionKind::Intro},
                                                              {"build", SectionKind::Build},
                                                              {"drop", SectionKind::Drop},
                                                              {"break", SectionKind::Break},
                                                              {"outro", SectionKind::Outro}};
    auto it = kKinds.find(name);
    if (it == kKinds.end()) throw ScoreError("unknown section kind '" + name + "'");
    return it->second;
}

// One unknown name rejects the whole list, and repeated names collapse into one. `what` only words
// the error message.
std::set<std::string> namesFrom(const std::string& list, const std::set<std::string>& allowed, const char* what) {
    std::set<std::string> out;
    for (const std::string& n : Words::splitAt(list, ',')) {
        if (!allowed.count(n)) throw ScoreError(std::string("unknown ") + what + " '" + n + "'");
        out.insert(n);
    }
    return out;
}

// "hook" plays every bar; "hook@5-8", "hook@5-" (to the end), "hook@-4" and "hook@3" some bars,
// and ranges join with "+": "hook@1-4+9-12".
Layer layer(const std::string& word, int sectionBars) {
    // Leaving `bars` empty is how a layer says it plays throughout, so a word without "@" returns
    // before any range is added.
    Layer l;
    size_t at = word.find('@');
    l.pattern = word.substr(0, at);
    if (at == std::string::npos) return l;
    for (const std::string& range : Words::splitAt(word.substr(at + 1), '+')) {
        size_t dash = range.find('-');
        // Without a dash both ends are the same text, so "3" means bars 3 to 3. With a dash, a
        // missing end falls back to the section's own: in an 8-bar section "5-" gives 5 to 8 and
        // "-4" gives 1 to 4.
        std::string a = range.substr(0, dash), b = dash == std::string::npos ? a : range.substr(dash + 1);
        int from = a.empty() ? 1 : Words::integer(a, "first bar");
        int to = b.empty() ? sectionBars : Words::integer(b, "last bar");
        // A range past the end is an error, not cut short: "9-12" fails in an 8-bar section.
        // Overlapping ranges are harmless, since a layer only asks whether some range holds the
        // bar.
        if (from < 1 || to > sectionBars || from > to)
            throw ScoreError("bars '" + range + "' of '" + l.pattern + "' are not within the section's " +
                             std::to_string(sectionBars));
        l.bars.push_back({from, to});
    }
    return l;
}

Section section(const Line& w) {
    if (w.size() < 3) throw ScoreError("section needs a kind and a bar count");
    Section s;
    s.kind = sectionKind(w[1]);
    // The bar count is read before the settings because the layers in "play" need it to resolve
    // and check their ranges.
    s.bars = Words::integer(w[2], "bars");
    if (s.bars < 1 || s.bars > 64) throw ScoreError("a section has 1 to 64 bars");
    // A repeated "play" or "turn" adds to the earlier one, while a repeated "chords", "phrase",
    // "fx" or "cues" replaces it. Pattern and chord names are stored unchecked here, as they may
    // be declared later.
    eachKey(w, 3, [&](const std::string& k, const std::string& v) {
        if (k == "chords")
            s.progression = v;
        else if (k == "play")
            for (const std::string& word : Words::splitAt(v, ',')) s.play.push_back(layer(word, s.bars));
        else if (k == "phrase") {
            s.phrase = Words::integer(v, k);
            // Zero stands for no phrases, but only by leaving the setting out; writing phrase=0 is
            // an error.
            if (s.phrase < 1 || s.phrase > 16) throw ScoreError("a phrase has 1 to 16 bars");
        } else if (k == "turn") {
            for (const std::string& n : Words::splitAt(v, ',')) s.turns.insert(n);
        } else if (k == "fx")
            s.fx = namesFrom(v, {"riser", "sweep", "lowpass", "duck", "crash", "fill", "stop", "fade"}, "effect");
        else if (k == "cues")
            s.cues = namesFrom(v, {"police", "portal", "curve"}, "cue");
        else
            throw ScoreError("section has no setting '" + k + "'");
    });
    return s;
}

// Handles the keywords that statement() does not take, so it is also where an unknown keyword is
// reported. Each setting overwrites the default or an earlier line's value, so the last one wins.
void headerLine(Score& score, const Line& w) {
    const std::string& k = w[0];
    if (k == "title")
        score.title = joined(w);
    else if (k == "style")
        score.style = joined(w);
    else if (k == "bpm")
        score.bpm = Words::number(need(w, 1), "bpm");
    else if (k == "seed")
        score.seed = static_cast<uint64_t>(Words::number(need(w, 1), "seed"));
    else if (k == "swing")
        score.swing = Words::number(need(w, 1), "swing");
    else if (k == "key") {
        if (w.size() != 3) throw ScoreError("key needs a note and a scale");
        // Both names are looked up before either is stored, so the root and the scale change
        // together.
        auto pc = MusicTheory::pitchClass(w[1]);
        auto sc = MusicTheory::scale(w[2]);
        if (!pc) throw ScoreError("unknown note '" + w[1] + "'");
        if (!sc) throw ScoreError("unknown scale '" + w[2] + "'");
        score.rootPitchClass = *pc;
        score.scale = *sc;
    } else if (k == "reverb") {
        eachKey(w, 1, [&](const std::string& key, const std::string& v) {
            if (key == "room")
                score.reverbRoom = Words::number(v, key);
            else if (key == "damping")
                score.reverbDamping = Words::number(v, key);
            else
                throw ScoreError("reverb has no setting '" + key + "'");
        });
    } else if (k == "delay") {
        eachKey(w, 1, [&](const std::string& key, const std::string& v) {
            if (key == "beats")
                score.delayBeats = Words::number(v, key);
            else if (key == "feedback")
                score.delayFeedback = Words::number(v, key);
            else
                throw ScoreError("delay has no setting '" + key + "'");
        });
    } else if (k == "master") {
        MasterOptions& m = score.master;
        eachKey(w, 1, [&](const std::string& key, const std::string& v) {
            if (key == "drive")
                m.drive = Words::number(v, key);
            else if (key == "crush")
                m.crushBits = Words::integer(v, key);
            else if (key == "downsample")
                m.downsample = Words::integer(v, key);
            else if (key == "crackle")
                m.crackle = Words::number(v, key);
            else if (key == "width")
                m.width = Words::number(v, key);
            else if (key == "loudness")
                m.loudness = Words::number(v, key);
            else
                throw ScoreError("master has no setting '" + key + "'");
        });
    } else if (k == "map") {
        MapOptions& m = score.map;
        eachKey(w, 1, [&](const std::string& key, const std::string& v) {
            if (key == "colours") {
                // The written list replaces the default colours instead of extending them.
                m.colours.clear();
                for (const std::string& c : Words::splitAt(v, ',')) m.colours.push_back(Words::integer(c, key));
            } else if (key == "curves")
                m.curves = Words::flag(v, key);
            else if (key == "tubes")
                m.tubes = Words::flag(v, key);
            else if (key == "roadlines")
                m.roadLines = Words::flag(v, key);
            else if (key == "calm")
                m.calmSeconds = Words::number(v, key);
            else
                throw ScoreError("map has no setting '" + key + "'");
        });
    } else {
        throw ScoreError("unknown statement '" + k + "'");
    }
}

// "seed" leaves the choice to the melody generator, which then picks transpose or invert, not
// same.
MelodyRepeat repeatOf(const std::string& v) {
    static const std::map<std::string, MelodyRepeat> kRepeats = {{"same", MelodyRepeat::Same},
                                                                 {"transpose", MelodyRepeat::Transpose},
                                                                 {"invert", MelodyRepeat::Invert},
                                                                 {"seed", MelodyRepeat::FromSeed}};
    auto it = kRepeats.find(v);
    if (it == kRepeats.end()) throw ScoreError("repeat is same, transpose, invert or seed, not '" + v + "'");
    return it->second;
}

// The reference points into the score's instrument list, so use it before another instrument is
// added.
const Instrument& instrumentOf(const Score& score, const std::string& name) {
    const Instrument* inst = score.instrument(name);
    if (!inst) throw ScoreError("no instrument named '" + name + "' (declare it before its patterns)");
    return *inst;
}

// Applies one non-empty line to the score. Whatever is not a declaration listed here goes on to
// headerLine().
void statement(Score& score, const Line& w) {
    const std::string& k = w[0];
    if (k == "synth")
        score.instruments.push_back(InstrumentParser::synth(rest(w)));
    else if (k == "drum")
        score.instruments.push_back(InstrumentParser::drum(rest(w)));
    else if (k == "pattern")
        score.patterns.push_back(PatternParser::parse(rest(w), instrumentOf(score, need(w, 2))));
    else if (k == "melody") {
        if (w.size() < 3) throw ScoreError("melody needs a name and a synth");
        // The lookup also proves that the instrument exists, so the generated pattern can store
        // its name unchecked.
        if (instrumentOf(score, w[2]).isDrum) throw ScoreError("a melody needs a synth, not a drum");
        MelodyShape shape;
        eachKey(w, 3, [&](const std::string& key, const std::string& v) {
            if (key == "bars")
                shape.bars = Words::integer(v, key);
            else if (key == "density")
                shape.density = Words::number(v, key);
            else if (key == "span")
                shape.span = Words::integer(v, key);
            else if (key == "hold")
                shape.hold = Words::number(v, key);
            else if (key == "answer")
                shape.answer = Words::flag(v, key);
            else if (key == "repeat")
                shape.repeat = repeatOf(v);
            else
                throw ScoreError("melody has no setting '" + key + "'");
        });
        // The melody is composed at once from the seed known so far, so a "seed" line must stand
        // above it to have an effect. The melody's name feeds the random stream too, so renaming
        // it can change its notes.
        score.patterns.push_back(MelodyGenerator::generate(w[1], w[2], shape, score.seed));
    } else if (k == "chords") {
        if (w.size() < 3) throw ScoreError("chords needs a name and at least one degree");
        Progression p{w[1], {}};
        for (size_t i = 2; i < w.size(); ++i) {
            int d = Words::integer(w[i], "chord degree");
            // Degrees count from 1 here, unlike the notes of a pattern, where 0 is the chord root.
            if (d < 1 || d > 7) throw ScoreError("chord degrees are 1 to 7");
            p.degrees.push_back(d);
        }
        score.progressions.push_back(p);
    } else if (k == "section")
        score.sections.push_back(section(w));
    else
        headerLine(score, w);
}

// Runs once the whole text is read, so that the order of sections and patterns does not matter.
// Later code can then look up the patterns and progressions of a section without meeting null.
void checkReferences(const Score& score) {
    if (score.sections.empty()) throw ScoreError("the score has no sections");
    for (const Section& s : score.sections) {
        if (!score.progression(s.progression)) throw ScoreError("no chords named '" + s.progression + "'");
        for (const Layer& l : s.play)
            if (!score.pattern(l.pattern)) throw ScoreError("no pattern named '" + l.pattern + "'");
        for (const std::string& name : s.turns) {
            const Pattern* p = score.pattern(name);
            if (!p) throw ScoreError("no pattern named '" + name + "' to turn around");
            // The instrument is sure to exist, because both "pattern" and "melody" lines look it
            // up before adding their pattern.
            if (score.instrument(p->instrument)->isDrum) throw ScoreError("a drum pattern cannot turn around");
        }
    }
}
}  // namespace

std::optional<Score> ScoreParser::parse(std::string_view text, std::string& error) {
    Score score;
    int lineNo = 0;
    size_t start = 0;
    try {
        // The bound includes text.size() so that a last line without a newline is read. For
        // "a\nb", `start` goes 0, 2, 4 and the loop ends, as 4 is past the size of 3.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            ++lineNo;
            Line w = Words::split(text.substr(start, end - start));
            if (!w.empty()) statement(score, w);
            start = end + 1;
        }
        // Zero marks errors that belong to no single line, so the message of a failed reference
        // check carries no line number.
        lineNo = 0;
        checkReferences(score);
    } catch (const std::exception& e) {
        // `error` is written only on failure; after a success it keeps whatever the caller had in
        // it.
        error = lineNo > 0 ? "line " + std::to_string(lineNo) + ": " + e.what() : e.what();
        return std::nullopt;
    }
    return score;
}

}  // namespace songsmith
