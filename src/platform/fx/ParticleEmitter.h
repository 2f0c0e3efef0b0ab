// When a particle system emits: a cycle `duration` long, repeated when it
// loops, with bursts at times in the cycle and a steady rate per second.
// Bursts fire once per cycle however long the frame (a burst at the cycle's
// start fires on the first step after start and after each wrap); the rate
// counts over the whole emitting time, so no fraction of a particle is lost at
// a wrap. A non-looping emitter stops at the end of its cycle.
#pragma once
#include <vector>

namespace bw {

struct ParticleBurst {
    float time = 0;
    int count = 0;
};

class ParticleEmitter {
public:
    // A frame never wraps more cycles than this.
    static constexpr int kMaxCyclesPerStep = 1000;

    // Sets the schedule; a looping cycle lasts at least 10 ms. Takes effect at the next start.
    void configure(float duration, bool loop, float ratePerSecond, std::vector<ParticleBurst> bursts);
    // Starts a fresh cycle.
    void start();
    // Stops emitting.
    void stop() { emitting_ = false; }
    bool emitting() const { return emitting_; }
    // Moves on by dt seconds; answers how many particles fall due in that time.
    long long advance(double dt);
    // Seconds into the current cycle.
    double cycleTime() const { return cycle_; }

private:
    double duration_ = 1;
    bool loop_ = true;
    double rate_ = 0;
    std::vector<ParticleBurst> bursts_;
    double cycle_ = 0;
    double total_ = 0;  // emitting seconds since start, for the rate
    long long rateEmitted_ = 0;
    bool fresh_ = true;
    bool emitting_ = false;
};

}  // namespace bw
