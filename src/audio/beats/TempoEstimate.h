// The tempo of an onset envelope: the lag, between 70 and 180 BPM, at which the
// envelope best matches itself shifted, moved an octave toward 90-170 BPM when
// the envelope supports that octave too.
#pragma once
#include <string>

#include "audio/beats/OnsetEnvelope.h"

namespace bw::beats {

struct TempoEstimate {
    static constexpr double kMinBpm = 70.0;
    static constexpr double kMaxBpm = 180.0;
    static constexpr double kPreferredMinBpm = 90.0;
    static constexpr double kPreferredMaxBpm = 170.0;
    // Below this normalised autocorrelation nothing repeats enough to call a beat.
    static constexpr double kMinConfidence = 0.15;

    bool found = false;
    std::string reason;  // why not, when !found
    double bpm = 0.0;
    double periodFrames = 0.0;  // beat period in envelope frames (fractional)
    double confidence = 0.0;    // autocorrelation at the period and its multiples over that at lag 0, 0..1

    static TempoEstimate estimate(const OnsetEnvelope& env);
};

}  // namespace bw::beats
