#include "platform/fx/ParticlePool.h"

#include <algorithm>

namespace bw {

void ParticlePool::reset(int capacity) {
    items_.assign(static_cast<size_t>(std::max(capacity, 0)), Particle{});
    count_ = 0;
}

bool ParticlePool::spawn(const Particle& p) {
    if (count_ >= capacity()) return false;
    items_[static_cast<size_t>(count_++)] = p;
    return true;
}

void ParticlePool::step(float dt, Vec3 acceleration) {
    // Uses the velocity from before this step plus half a t squared: with acceleration -10 and dt
    // 0.1, position gains -0.05 and velocity then -1.
    Vec3 drop = acceleration * (0.5f * dt * dt);
    Vec3 gain = acceleration * dt;
    for (int i = 0; i < count_;) {
        Particle& p = items_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put so that the particle moved in from the end is aged and checked
            // too. Order in the pool is therefore not stable.
            p = items_[static_cast<size_t>(--count_)];
            continue;
        }
        p.position += p.velocity * dt + drop;
        p.velocity += gain;
        ++i;
    }
}

}  // namespace bw
