#include "dsp/Adsr.h"

#include <algorithm>
#include <cmath>

namespace songsmith {

namespace {
// Exponential segments reach within e^-5 of their target at the stated time;
// the remainder is ramped away linearly so the segment really ends there.
double fall(double x) { return std::exp(-5.0 * x) - x * std::exp(-5.0); }

double held(const Adsr& e, double t) {
    if (t < 0) return 0;
    if (t < e.attack) return t / e.attack;
    double td = t - e.attack;
    if (e.decay <= 0 || td >= e.decay) return e.sustain;
    return e.sustain + (1.0 - e.sustain) * fall(td / e.decay);
}
}  // namespace

double Adsr::level(double t, double gate) const {
    if (t < gate) return held(*this, t);
    double atGate = held(*this, gate);
    double tr = t - gate;
    if (release <= 0 || tr >= release) return 0;
    return atGate * fall(tr / release);
}

}  // namespace songsmith
