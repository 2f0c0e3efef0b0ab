// The live particles of one system in a block sized once: spawning into a
// full pool fails instead of growing, and expired particles are dropped by
// moving the last one into their place.
#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace bw {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
};

class ParticlePool {
public:
    explicit ParticlePool(int capacity = 0) { reset(capacity); }
    // Drops every particle and sizes the pool for `capacity` (at least 0).
    void reset(int capacity);
    // Adds a particle; false when the pool is full.
    bool spawn(const Particle& p);
    // Ages every particle by dt, drops those that reached their lifetime, moves the rest under a
    // constant acceleration (exact for constant gravity whatever the frame length).
    void step(float dt, Vec3 acceleration);
    // Drops every particle.
    void clear() { count_ = 0; }

    int count() const { return count_; }
    int capacity() const { return static_cast<int>(items_.size()); }
    const Particle& operator[](int i) const { return items_[static_cast<size_t>(i)]; }

private:
    std::vector<Particle> items_;
    int count_ = 0;
};

}  // namespace bw
