/*
 * Builds an instrument from the words of a score line through lookup tables. Each table maps a
 * setting's name to a function that parses the text and stores it in one field. Both entry points
 * fill in the name and the waveform or drum defaults first, then let applyKeys() run the remaining
 * words over them in order. The tables are built on first use and shared by later calls.
 */
#include "score/InstrumentParser.h"

#include <functional>
#include <map>

#include "score/ScoreError.h"
#include "score/Words.h"

namespace songsmith {

namespace {
using Setter = std::function<void(Instrument&, const std::string&)>;

// Makes a setter from a pointer to member, so one function serves every plain number on the
// instrument. The text is parsed when the setter runs, not when the table is built.
Setter num(double Instrument::*field) {
    return [field](Instrument& i, const std::string& v) { i.*field = Words::number(v, "value"); };
}
// Same idea one level down: the member belongs to the synth patch inside the instrument.
Setter synthNum(double SynthPatch::*field) {
    return [field](Instrument& i, const std::string& v) { i.synth.*field = Words::number(v, "value"); };
}
// Two levels down, for the amplitude envelope inside the synth patch.
Setter ampNum(double Adsr::*field) {
    return [field](Instrument& i, const std::string& v) { i.synth.amp.*field = Words::number(v, "value"); };
}
Setter drumNum(double DrumSound::*field) {
    return [field](Instrument& i, const std::string& v) { i.drum.*field = Words::number(v, "value"); };
}

// The match is exact and case-sensitive. Serves both a synth's waveform word and a drum's "shape"
// setting.
Wave waveNamed(const std::string& name) {
    static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},
                                                       {"saw", Wave::Saw},
                                                       {"square", Wave::Square},
                                                       {"triangle", Wave::Triangle},
                                                       {"noise", Wave::Noise}};
    auto it = kWaves.find(name);
    if (it == kWaves.end()) throw ScoreError("unknown waveform '" + name + "'");
    return it->second;
}

// Settings that synths and drums share. applyKeys() looks here only after the instrument's own
// table has no match.
const std::map<std::string, Setter>& commonKeys() {
    static const std::map<std::string, Setter> keys = {
        {"gain", num(&Instrument::gain)},   {"pan", num(&Instrument::pan)},       {"reverb", num(&Instrument::reverb)},
        {"delay", num(&Instrument::delay)}, {"spread", num(&Instrument::spread)},
    };
    return keys;
}

// The number helpers take only `double` members, so the integer settings and the filter mode need
// their own lambdas. "drive" is also in drumKeys(), where it writes to the drum sound instead of
// the patch.
const std::map<std::string, Setter>& synthKeys() {
    static const std::map<std::string, Setter> keys = {
        {"octave", [](Instrument& i, const std::string& v) { i.synth.octave = Words::integer(v, "octave"); }},
        {"voices", [](Instrument& i, const std::string& v) { i.synth.voices = Words::integer(v, "voices"); }},
        {"mode",
         [](Instrument& i, const std::string& v) {
             if (v == "lp")
                 i.synth.mode = FilterMode::LowPass;
             else if (v == "hp")
                 i.synth.mode = FilterMode::HighPass;
             else if (v == "bp")
                 i.synth.mode = FilterMode::BandPass;
             else
                 throw ScoreError("filter mode '" + v + "' is not lp, hp or bp");
         }},
        {"detune", synthNum(&SynthPatch::detune)},
        {"pw", synthNum(&SynthPatch::pulseWidth)},
        {"a", ampNum(&Adsr::attack)},
        {"d", ampNum(&Adsr::decay)},
        {"s", ampNum(&Adsr::sustain)},
        {"r", ampNum(&Adsr::release)},
        {"cutoff", synthNum(&SynthPatch::cutoff)},
        {"env", synthNum(&SynthPatch::envCut)},
        {"fa", synthNum(&SynthPatch::filterAttack)},
        {"fd", synthNum(&SynthPatch::filterDecay)},
        {"res", synthNum(&SynthPatch::resonance)},
        {"glide", synthNum(&SynthPatch::glide)},
        {"vib", synthNum(&SynthPatch::vibratoDepth)},
        {"vibrate", synthNum(&SynthPatch::vibratoRate)},
        {"drive", synthNum(&SynthPatch::drive)},
        {"sub", synthNum(&SynthPatch::sub)},
    };
    return keys;
}

// Settings for drums only. A new `double` field of DrumSound needs just one more line here to be
// settable from a score.
const std::map<std::string, Setter>& drumKeys() {
    static const std::map<std::string, Setter> keys = {
        {"shape", [](Instrument& i, const std::string& v) { i.drum.shape = waveNamed(v); }},
        {"tune", drumNum(&DrumSound::tune)},
        {"punch", drumNum(&DrumSound::punch)},
        {"pdecay", drumNum(&DrumSound::pitchDecay)},
        {"decay", drumNum(&DrumSound::decay)},
        {"click", drumNum(&DrumSound::click)},
        {"drive", drumNum(&DrumSound::drive)},
        {"tone", drumNum(&DrumSound::tone)},
        {"noise", drumNum(&DrumSound::noise)},
    };
    return keys;
}

// Starts at word 2, since words 0 and 1 are the name and the waveform or kind. For "lead saw
// gain=0.5", "gain" is not in the synth table, so the common setter stores 0.5. A key given twice
// keeps the later value.
void applyKeys(Instrument& inst, const std::vector<std::string>& words, const std::map<std::string, Setter>& own) {
    for (size_t i = 2; i < words.size(); ++i) {
        auto [key, value] = Words::keyValue(words[i]);
        auto it = own.find(key);
        if (it != own.end()) {
            it->second(inst, value);
            continue;
        }
        auto common = commonKeys().find(key);
        // The message quotes `inst.name`, so callers must set the name before calling applyKeys().
        if (common == commonKeys().end()) throw ScoreError("'" + inst.name + "' has no setting '" + key + "'");
        common->second(inst, value);
    }
}

// The usual shape of each kind of drum, before the score's own settings.
DrumSound drumDefaults(const std::string& kind) {
    // The values below are matched to DrumSound's fields by position, so reordering or inserting
    // fields there means revisiting every row here.
    DrumSound d;
    if (kind == "kick")
        d = {DrumKind::Kick, Wave::Sine, 48, 150, 0.035, 0.35, 0.35, 0.5, 6000, 0};
    else if (kind == "tom")
        d = {DrumKind::Tom, Wave::Sine, 110, 180, 0.05, 0.3, 0.2, 0, 6000, 0};
    else if (kind == "snare")
        d = {DrumKind::Snare, Wave::Sine, 185, 240, 0.02, 0.2, 0.2, 0.3, 2500, 0.65};
    else if (kind == "clap")
        d = {DrumKind::Clap, Wave::Sine, 0, 0, 0.01, 0.18, 0, 0, 1300, 1};
    else if (kind == "hat")
        d = {DrumKind::Hat, Wave::Sine, 0, 0, 0.01, 0.045, 0, 0, 9000, 1};
    else if (kind == "openhat")
        d = {DrumKind::OpenHat, Wave::Sine, 0, 0, 0.01, 0.28, 0, 0, 8500, 1};
    else if (kind == "crash")
        d = {DrumKind::Crash, Wave::Sine, 0, 0, 0.01, 1.6, 0, 0, 6500, 1};
    else
        throw ScoreError("unknown drum '" + kind + "'");
    return d;
}
}  // namespace

Instrument InstrumentParser::synth(const std::vector<std::string>& words) {
    if (words.size() < 2) throw ScoreError("synth needs a name and a waveform");
    Instrument inst;
    inst.name = words[0];
    inst.synth.wave = waveNamed(words[1]);
    applyKeys(inst, words, synthKeys());
    // Checked after all settings have run, so it sees the final value, including a default the
    // score left alone. The upper bound also limits render time, as VoiceRenderer runs the whole
    // note once per voice.
    if (inst.synth.voices < 1 || inst.synth.voices > 7) throw ScoreError("voices must be 1 to 7");
    return inst;
}

Instrument InstrumentParser::drum(const std::vector<std::string>& words) {
    if (words.size() < 2) throw ScoreError("drum needs a name and a kind");
    Instrument inst;
    inst.name = words[0];
    // PatternParser reads this flag to decide which step notation the instrument's patterns use.
    inst.isDrum = true;
    // Must come before applyKeys(): it replaces the whole drum sound and would wipe out the
    // score's own settings.
    inst.drum = drumDefaults(words[1]);
    applyKeys(inst, words, drumKeys());
    return inst;
}

}  // namespace songsmith
