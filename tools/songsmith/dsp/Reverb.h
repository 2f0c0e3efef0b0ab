// A plate-like reverb after the classic comb-and-allpass design: eight damped
// combs in parallel and four allpasses in series per channel, the right
// channel's delays spread a little so the tail is wide.
#pragma once
#include "dsp/StereoBuffer.h"

namespace songsmith {

struct Reverb {
    double room = 0.82;       // 0..0.98, tail length
    double damping = 0.35;    // 0..1, how fast the highs die
    double preDelay = 0.012;  // seconds before the tail starts

    // The reverberated tail of `send` (no dry signal).
    StereoBuffer process(const StereoBuffer& send) const;
};

}  // namespace songsmith
