// Brick-wall peak limiter worked out over the whole song at once: the gain
// ramps down ahead of each peak and recovers smoothly after it, so no sample
// ever exceeds the ceiling and nothing clicks.
#pragma once
#include "dsp/StereoBuffer.h"

namespace songsmith {

struct Limiter {
    // Largest absolute sample allowed (about -2 dBFS): MP3 decoding overshoots
    // peaks by up to 1.5 dB, and the decoded song must not clip either.
    double ceiling = 0.8;
    double attack = 0.002;  // seconds the gain takes to reach a peak's reduction
    double release = 0.12;  // seconds for the gain to come back most of the way

    // Limits `buffer` in place.
    void process(StereoBuffer& buffer) const;
};

}  // namespace songsmith
