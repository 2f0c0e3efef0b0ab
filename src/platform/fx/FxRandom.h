// A small seeded random source for effects (splitmix64): the same seed gives
// the same draws on every machine, so effects replay identically in tests.
#pragma once
#include <cstdint>

namespace bw {

class FxRandom {
public:
    explicit FxRandom(uint64_t seed = 1) : state_(seed) {}
    // Restarts the sequence of draws from `seed`.
    void reseed(uint64_t seed) { state_ = seed; }
    // The next draw, uniform in [0, 1).
    float next01() { return static_cast<float>(nextBits() >> 40) * (1.0f / 16777216.0f); }
    // The next draw, uniform in [lo, hi).
    float range(float lo, float hi) { return lo + (hi - lo) * next01(); }

private:
    uint64_t nextBits() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t state_;
};

}  // namespace bw
