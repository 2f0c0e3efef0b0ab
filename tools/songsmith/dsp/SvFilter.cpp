/*
 * Filters one sample at a time, deriving low-, band- and high-pass outputs from the same two
 * integrator states. The cutoff must be set before the first sample, because the coefficients
 * start at zero; repeating the same settings costs little, as they return early.
 */
#include "dsp/SvFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace songsmith {

void SvFilter::set(double cutoffHz, double resonance) {
    // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
    // 0.45 of it, 19845 Hz at 44100.
    double fc = std::clamp(cutoffHz, 20.0, sampleRate_ * 0.45);
    double r = std::clamp(resonance, 0.0, 0.97);
    if (fc == lastCutoff_ && r == lastRes_) return;
    lastCutoff_ = fc;
    lastRes_ = r;
    g_ = std::tan(std::numbers::pi * fc / sampleRate_);
    k_ = 2.0 - 2.0 * r;
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

double SvFilter::process(double in) {
    double v3 = in - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (mode_) {
        case FilterMode::LowPass: return v2;
        case FilterMode::BandPass: return v1;
        case FilterMode::HighPass: return in - k_ * v1 - v2;
    }
    return v2;
}

}  // namespace songsmith
