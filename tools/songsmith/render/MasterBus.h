// The last stage of a song: colour (drive, bit-crush, vinyl dust), stereo
// width, a DC cut, loudness matching and the limiter.
#pragma once
#include <cstdint>

#include "dsp/StereoBuffer.h"
#include "score/Score.h"

namespace songsmith {

class MasterBus {
public:
    // Finishes `mix` in place: afterwards no sample exceeds the limiter's ceiling.
    static void process(const MasterOptions& options, uint64_t seed, StereoBuffer& mix);
};

}  // namespace songsmith
