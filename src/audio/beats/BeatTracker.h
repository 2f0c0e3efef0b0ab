// Beat times from an onset envelope and a tempo: the chain of frames that
// collects the most onset strength while its gaps stay close to the beat period
// (dynamic programming, then the best chain traced back).
#pragma once
#include <vector>

#include "audio/beats/OnsetEnvelope.h"

namespace bw::beats {

class BeatTracker {
public:
    // How strongly a gap off the period is penalised (per squared log ratio).
    static constexpr double kTightness = 2500.0;

    // Frames of the beats, in order; empty when periodFrames is not positive.
    static std::vector<size_t> track(const OnsetEnvelope& env, double periodFrames);
};

}  // namespace bw::beats
