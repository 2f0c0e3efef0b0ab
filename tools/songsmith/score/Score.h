// A song as the composer writes it: tempo and key, instruments, patterns,
// chord progressions and the sections that arrange them. The renderer turns
// it into audio and the map generator into a beat map, both from the same grid.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dsp/Adsr.h"
#include "dsp/DrumSynth.h"
#include "dsp/Oscillator.h"
#include "dsp/SvFilter.h"

namespace songsmith {

enum class SectionKind { Intro, Build, Drop, Break, Outro };

struct SynthPatch {
    Wave wave = Wave::Saw;
    int octave = 3;           // octave of the key's root that degree 0 plays
    int voices = 1;           // unison voices
    double detune = 0.1;      // spread of the unison voices, semitones
    double pulseWidth = 0.5;  // square duty cycle
    Adsr amp;
    double cutoff = 2500;  // filter cut-off at rest, Hz
    double envCut = 0;     // added to the cut-off at the envelope's peak, Hz
    double filterAttack = 0.002;
    double filterDecay = 0.25;
    double resonance = 0.15;
    FilterMode mode = FilterMode::LowPass;
    double glide = 0;          // seconds to slide into a tied-on note
    double vibratoDepth = 0;   // semitones
    double vibratoRate = 5.5;  // Hz
    double drive = 0;          // saturation after the filter
    double sub = 0;            // level of a sine an octave below
};

struct Instrument {
    std::string name;
    bool isDrum = false;
    SynthPatch synth;
    DrumSound drum;
    double gain = 0.5;
    double pan = 0;       // -1 left .. +1 right
    double reverb = 0;    // send level
    double delay = 0;     // send level
    double spread = 0.6;  // stereo width of unison voices, 0..1
};

// One sixteenth of a pattern.
struct Step {
    enum Kind { Rest, Hold, Note, Chord, Hit };
    Kind kind = Rest;
    int degree = 0;     // Note: scale steps above the bar's chord root
    int chordSize = 3;  // Chord: stacked thirds
    double velocity = 0.8;
    int hits = 1;  // Hit: strikes within the step (rolls)
};

// How a melodic pattern changes each time it comes round again inside a section,
// so a line heard four times in a drop is not heard the same way four times.
enum class Repeat { Same, Transpose, Invert };

struct Pattern {
    std::string name;
    std::string instrument;
    std::vector<Step> steps;  // sixteenths, repeated through a section
    Repeat repeat = Repeat::Same;
    int transpose = 0;  // Repeat::Transpose: scale steps added on every second pass
};

// A pattern a section plays, in all of its bars or only in some: layers that enter
// and leave keep a long section moving.
struct Layer {
    std::string pattern;
    std::vector<std::pair<int, int>> bars;  // 1-based inclusive ranges; empty = every bar
    // Whether the layer sounds in bar `bar` (0-based) of its section.
    bool plays(int bar) const;
};

struct Progression {
    std::string name;
    std::vector<int> degrees;  // chord root per bar as a scale degree 1..7, repeated
};

struct Section {
    SectionKind kind = SectionKind::Intro;
    int bars = 4;
    std::string progression;
    std::vector<Layer> play;
    std::set<std::string> fx;     // riser, sweep, lowpass, duck, crash, fill, stop, fade
    std::set<std::string> cues;   // map set pieces: police, portal, curve
    int phrase = 0;               // bars to a phrase: a drum fill ends each one (0 = none)
    std::set<std::string> turns;  // patterns that walk to the next chord in a phrase's last beat
    // Whether bar `bar` (0-based) ends a phrase and carries the fill and turnarounds.
    bool endsPhrase(int bar) const { return phrase > 0 && (bar + 1) % phrase == 0; }
    // How many of the section's layers sound in bar `bar`.
    int layersIn(int bar) const;
};

struct MapOptions {
    std::vector<int> colours{2, 1};  // colour schemes the glass barriers cycle through
    bool curves = false;
    bool tubes = false;
    bool roadLines = true;
    double calmSeconds = 0;  // no hazards before this song time
};

struct MasterOptions {
    double drive = 0;       // tape-like saturation of the whole mix
    int crushBits = 0;      // 0 = off; else quantise to this many bits
    int downsample = 1;     // hold every n-th sample (lo-fi)
    double crackle = 0;     // vinyl dust level
    double width = 1.0;     // 0 mono .. 1 as mixed
    double loudness = 0.2;  // target RMS before limiting
};

struct Score {
    std::string title;
    std::string style;
    double bpm = 120;
    int rootPitchClass = 9;                        // 0 = C .. 11 = B
    std::vector<int> scale{0, 2, 3, 5, 7, 8, 10};  // semitones of the seven degrees
    uint64_t seed = 1;
    double swing = 0;  // delay of odd sixteenths, fraction of a sixteenth
    double reverbRoom = 0.8, reverbDamping = 0.35;
    double delayBeats = 0.75, delayFeedback = 0.35;
    MasterOptions master;
    MapOptions map;
    std::vector<Instrument> instruments;
    std::vector<Pattern> patterns;
    std::vector<Progression> progressions;
    std::vector<Section> sections;

    const Instrument* instrument(const std::string& name) const;
    const Pattern* pattern(const std::string& name) const;
    const Progression* progression(const std::string& name) const;
    int totalBars() const;
    // Most layers any bar of the song plays at once (at least 1).
    int busiestBar() const;
};

// Where a section sits on the song's grid of sixteenths.
struct SectionSpan {
    const Section* section;
    int index;      // position among the score's sections
    int startStep;  // first sixteenth
    int steps;      // length in sixteenths
    int endStep() const { return startStep + steps; }
};

// The sections laid end to end from step 0.
std::vector<SectionSpan> timeline(const Score& score);

}  // namespace songsmith
