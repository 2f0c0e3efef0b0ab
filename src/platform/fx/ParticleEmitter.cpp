/*
 * Turns elapsed time into a count of particles due, adding bursts crossed in the cycle to a
 * running rate total. configure() must come before start(), which zeroes the counters that
 * advance() moves on.
 */
#include "platform/fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace bw {

void ParticleEmitter::configure(float duration, bool loop, float ratePerSecond, std::vector<ParticleBurst> bursts) {
    loop_ = loop;
    // The minimum for a looping cycle keeps each wrap consuming time; a non-looping cycle may be 0
    // long and still fires its bursts at time 0.
    duration_ = std::isfinite(duration) ? std::max<double>(duration, loop ? 0.01 : 0.0) : 1.0;
    rate_ = std::isfinite(ratePerSecond) ? std::clamp<double>(ratePerSecond, 0.0, 1e6) : 0.0;
    bursts_ = std::move(bursts);
}

void ParticleEmitter::start() {
    cycle_ = 0;
    total_ = 0;
    rateEmitted_ = 0;
    fresh_ = true;
    emitting_ = true;
}

long long ParticleEmitter::advance(double dt) {
    if (!emitting_ || !(dt > 0)) return 0;
    long long due = 0;
    double rest = dt;
    for (int cycle = 0; cycle < kMaxCyclesPerStep; ++cycle) {
        double step = std::min(rest, duration_ - cycle_);
        double to = cycle_ + step;
        for (const auto& b : bursts_) {
            double t = b.time;
            // The start of the interval is excluded, since a burst there already fired in the
            // previous step, except when the cycle is fresh.
            bool inside = t <= to && (t > cycle_ || (fresh_ && t >= cycle_));
            if (inside && b.count > 0) due += b.count;
        }
        fresh_ = false;
        total_ += step;
        cycle_ = to;
        rest -= step;
        if (cycle_ < duration_) break;
        if (!loop_) {
            emitting_ = false;
            break;
        }
        cycle_ = 0;
        fresh_ = true;
        if (rest <= 0) break;
    }
    // Emits the difference between whole totals: at rate 10, 0.25 s gives 2 and 0.3 s gives 3, so
    // one more falls due. The small addend absorbs rounding just below a whole number.
    auto rateDue = static_cast<long long>(std::floor(rate_ * total_ + 1e-6));
    due += rateDue - rateEmitted_;
    rateEmitted_ = rateDue;
    return due;
}

}  // namespace bw
