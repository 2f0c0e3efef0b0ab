// State-variable filter (trapezoidal form): stable under fast cutoff sweeps,
// which the filter envelopes and section sweeps rely on.
#pragma once

namespace songsmith {

enum class FilterMode { LowPass, HighPass, BandPass };

class SvFilter {
public:
    SvFilter(FilterMode mode, double sampleRate) : mode_(mode), sampleRate_(sampleRate) {}

    // Sets the cutoff in Hz (clamped to the audible band) and the resonance 0..1.
    void set(double cutoffHz, double resonance);
    // Filters one sample.
    double process(double in);

private:
    FilterMode mode_;
    double sampleRate_;
    double g_ = 0, k_ = 2, a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
    double lastCutoff_ = -1, lastRes_ = -1;
};

}  // namespace songsmith
