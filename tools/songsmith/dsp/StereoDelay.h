// Ping-pong echo with damped feedback, run over a whole send bus at once.
#pragma once
#include "dsp/StereoBuffer.h"

namespace songsmith {

struct StereoDelay {
    double seconds = 0.375;   // echo spacing
    double feedback = 0.35;   // 0..0.9, how much of each echo comes back
    double damping = 3500.0;  // low-pass on the feedback path, Hz

    // The echoes of `send` (the dry send itself is not included).
    StereoBuffer process(const StereoBuffer& send) const;
};

}  // namespace songsmith
