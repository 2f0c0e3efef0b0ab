#include "dsp/Oscillator.h"

#include <cmath>
#include <numbers>

namespace songsmith {

namespace {
// Smooths the jump of a naive waveform at phase 0 over one sample either side.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

double Oscillator::next(double freq, double pulseWidth) {
    double dt = freq / sampleRate_;
    if (dt > 0.49) dt = 0.49;
    double out = 0;
    switch (wave_) {
        case Wave::Sine: out = std::sin(2.0 * std::numbers::pi * phase_); break;
        case Wave::Saw: out = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt); break;
        case Wave::Square: {
            double pw = pulseWidth;
            out = phase_ < pw ? 1.0 : -1.0;
            out += polyBlep(phase_, dt);
            double shifted = phase_ - pw + (phase_ < pw ? 1.0 : 0.0);
            out -= polyBlep(shifted, dt);
            break;
        }
        case Wave::Triangle:
            // A triangle's overtones fall off fast enough that the naive shape barely aliases.
            out = 4.0 * std::abs(phase_ - 0.5) - 1.0;
            break;
        case Wave::Noise: out = noise_.bipolar(); break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return out;
}

}  // namespace songsmith
