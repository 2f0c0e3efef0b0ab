// Small scores the song tool's tests render and map.
#pragma once
#include <string>

namespace songsmith::test {

// Four sections, a drop that ducks, every kind of step: long enough to map, short enough to render quickly.
inline std::string shortScore(int seed = 11, double bpm = 128) {
    return "title Test Tune\nbpm " + std::to_string(bpm) + "\nkey A minor\nseed " + std::to_string(seed) + R"(
drum kick  kick decay=0.2
drum snare snare
drum hat   hat
drum crash crash
synth bass saw octave=2 cutoff=400 env=1200 glide=0.05 sub=0.3
synth pad  saw octave=4 voices=3 a=0.2 r=0.4 reverb=0.5
synth lead square octave=5 delay=0.3 vib=0.1
chords main 1 6 3 7
pattern four  kick  x...x...x...x...
pattern back  snare ....x.......x..r
pattern hats  hat   ..x...x...x...X.
pattern bassA bass  0 . 0 _ 4 . 0 . 0 . 0 _ 2 . 0 .
pattern padc  pad   c4 _ _ _ _ _ _ _ _ _ _ _ _ _ _ _
melody hook lead bars=2 density=0.5
section intro 2 chords=main play=padc,hats fx=lowpass
section build 2 chords=main play=padc,bassA,hats fx=sweep,riser,fill
section drop  4 chords=main play=four,back,hats,bassA,hook fx=duck,crash
section outro 1 chords=main play=padc fx=fade
)";
}

}  // namespace songsmith::test
