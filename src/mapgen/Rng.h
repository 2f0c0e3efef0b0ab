// A small deterministic random source (SplitMix64). The standard library's
// distributions may differ between library versions; renders must not.
#pragma once
#include <cstdint>
#include <string_view>

namespace bw::mapgen {

class Rng {
public:
    explicit Rng(uint64_t seed = 1) : state_(seed) {}

    // The next raw 64-bit value.
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [-1, 1).
    double bipolar() { return uniform() * 2.0 - 1.0; }
    // Uniform integer in [lo, hi], both inclusive; lo when hi < lo.
    int range(int lo, int hi) {
        if (hi <= lo) return lo;
        return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
    }
    // True with probability p.
    bool chance(double p) { return uniform() < p; }

    // A seed derived from a base seed and a name, so each part of a song draws its own stream.
    static uint64_t derive(uint64_t seed, std::string_view name) {
        uint64_t h = 1469598103934665603ull ^ seed;
        for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
        return h;
    }

private:
    uint64_t state_;
};

}  // namespace bw::mapgen
