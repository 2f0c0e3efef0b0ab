// Reads a score file. One statement per line; a word starting with "#" begins a comment:
//   title <words>            style <word>          bpm <number>
//   key <note> <scale>       seed <number>         swing <0..0.6>
//   reverb room=.. damping=..            delay beats=.. feedback=..
//   master drive=.. crush=.. downsample=.. crackle=.. width=.. loudness=..
//   map colours=2,1 curves=on tubes=on roadlines=on calm=<seconds>
//   synth ... / drum ...      (see InstrumentParser)
//   pattern ...               (see PatternParser)
//   melody <name> <synth> bars=.. density=.. span=.. hold=..
//   chords <name> <degree 1..7> ...
//   section <intro|build|drop|break|outro> <bars> chords=<name> play=a,b,..
//           fx=riser,sweep,lowpass,duck,crash,fill,stop,fade cues=police,portal,curve
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "score/Score.h"

namespace songsmith {

class ScoreParser {
public:
    // The score in `text`, or none with `error` set to "line N: what is wrong".
    static std::optional<Score> parse(std::string_view text, std::string& error);
};

}  // namespace songsmith
