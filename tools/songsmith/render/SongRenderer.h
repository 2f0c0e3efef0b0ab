// Renders a whole score to stereo audio: drums and notes into their buses,
// the sends through delay and reverb, the drops ducked under the kick, and
// the master chain. The same score and seed always give the same samples.
#pragma once
#include "dsp/StereoBuffer.h"
#include "score/Score.h"

namespace songsmith {

class SongRenderer {
public:
    // Seconds of ring-out after the last bar.
    static constexpr double kTailSeconds = 2.5;

    // The finished song.
    static StereoBuffer render(const Score& score);
    // Length of the finished song in seconds.
    static double lengthSeconds(const Score& score);
};

}  // namespace songsmith
