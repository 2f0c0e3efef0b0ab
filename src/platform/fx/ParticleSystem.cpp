/*
 * Runs a particle effect on the CPU: play() fixes the pool size and emission schedule, then
 * update() moves the pool, spawns what the emitter says is due and rewrites the drawing arrays.
 * Speed, lifetime, gravity, sizes and colours are read as frames go by, so changing them mid-cycle
 * takes effect without another play().
 */
#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Material.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bw {

void ParticleSystem::describe(Fields<ParticleSystem>& f) {
    f.add("duration", &ParticleSystem::duration).add("loop", &ParticleSystem::loop);
    f.add("rate", &ParticleSystem::rate).add("bursts", &ParticleSystem::bursts);
    f.add("lifetime", &ParticleSystem::lifetime).add("startSpeed", &ParticleSystem::startSpeed);
    f.add("coneAngle", &ParticleSystem::coneAngle).add("gravity", &ParticleSystem::gravity);
    f.add("startSize", &ParticleSystem::startSize).add("endSize", &ParticleSystem::endSize);
    f.add("startColor", &ParticleSystem::startColor).add("endColor", &ParticleSystem::endColor);
    f.add("maxParticles", &ParticleSystem::maxParticles).add("worldSpace", &ParticleSystem::worldSpace);
    f.add("seed", &ParticleSystem::seed).add("playOnAwake", &ParticleSystem::playOnAwake);
    f.add("autoDestroy", &ParticleSystem::autoDestroy).add("material", &ParticleSystem::material);
    f.add("softFade", &ParticleSystem::softFade);
}

bool ParticleSystem::setMaterial(const std::string& resPath) {
    if (!Material::load(resPath)) {
        Log::error("ParticleSystem.setMaterial: no material '" + resPath + "'");
        return false;
    }
    material = resPath;
    return true;
}

void ParticleSystem::awake() { reseed(seed); }

void ParticleSystem::onEnable() {
    if (!playOnAwake) return;
    // play() returns early while emitting, so the stop must come first for a real restart.
    stop(true);
    play();
}

void ParticleSystem::onDisable() { stop(true); }

void ParticleSystem::reseed(int newSeed) {
    seed = newSeed;
    // Going through uint32_t keeps a negative seed from being sign-extended: -1 becomes
    // 4294967295.
    random_.reseed(static_cast<uint64_t>(static_cast<uint32_t>(newSeed)));
}

void ParticleSystem::play() {
    if (emitter_.emitting()) return;
    int capacity = std::clamp(maxParticles, 0, kMaxParticlesLimit);
    if (capacity != maxParticles)
        Log::warn("ParticleSystem.play: maxParticles " + std::to_string(maxParticles) + " on '" + gameObject()->name() +
                  "' held to " + std::to_string(capacity));
    // Resizing drops live particles; a replay at the same capacity lets the old ones finish.
    if (capacity != pool_.capacity()) pool_.reset(capacity);
    std::vector<ParticleBurst> schedule;
    for (const Vec2& b : bursts) schedule.push_back({b.x, static_cast<int>(std::lround(std::max(b.y, 0.0f)))});
    emitter_.configure(duration, loop, rate, std::move(schedule));
    emitter_.start();
    played_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
    emitter_.stop();
    if (clearParticles) clear();
}

void ParticleSystem::clear() {
    pool_.clear();
    rebuildGeometry();
}

// The cosine is drawn evenly between 1 and cos(half), so 0 degrees gives straight ahead and 180
// spans the whole sphere. Each call takes two random draws, and their order decides what a seed
// replays.
Vec3 ParticleSystem::coneDirection() {
    float half = std::clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad;
    // Uniform over the cap of the unit sphere within `half` of +z.
    float cosTheta = 1.0f - random_.next01() * (1.0f - std::cos(half));
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = random_.range(0.0f, 2.0f * kPi);
    return {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
}

void ParticleSystem::emit(long long count) {
    Transform& t = transform();
    Vec3 origin = worldSpace ? t.position() : Vec3{};
    Quat turn = worldSpace ? t.rotation() : Quat{};
    // Stopping at a full pool also skips the random draws of the dropped particles and bounds the
    // loop however large count is.
    for (long long i = 0; i < count && pool_.count() < pool_.capacity(); ++i) {
        Particle p;
        p.position = origin;
        p.velocity = turn.rotate(coneDirection()) * startSpeed;
        p.lifetime = lifetime;
        pool_.spawn(p);
    }
}

void ParticleSystem::update(float dt) {
    // Written this way round so that NaN is rejected along with negative steps.
    if (!(dt >= 0)) return;
    Vec3 fall{0, -gravity, 0};
    // Gravity pulls along world -y, also for particles kept in the node's space.
    if (!worldSpace) fall = transform().rotation().inverse().rotate(fall);
    // Stepping before emitting frees the slots of expired particles and leaves new ones at age 0
    // when first drawn.
    pool_.step(dt, fall);
    emit(emitter_.advance(dt));
    rebuildGeometry();
    // played_ keeps a system that was never started from destroying its node.
    if (autoDestroy && played_ && !isAlive()) GameObject::destroy(gameObject());
}

void ParticleSystem::rebuildGeometry() {
    size_t n = static_cast<size_t>(pool_.count());
    geometry_.positions.resize(n);
    geometry_.sizes.resize(n);
    geometry_.colors.resize(n);
    if (n == 0) return;
    Mat4 toWorld = worldSpace ? Mat4{} : transform().localToWorld();
    for (size_t i = 0; i < n; ++i) {
        const Particle& p = pool_[static_cast<int>(i)];
        // Age 0.2 of a 0.8 lifetime gives 0.25, so a size going from 0.4 to 0 is 0.3 here. A
        // lifetime of zero or less counts as fully aged, which avoids the division.
        float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        geometry_.positions[i] = worldSpace ? p.position : toWorld.transformPoint(p.position);
        geometry_.sizes[i] = lerp(startSize, endSize, life);
        geometry_.colors[i] = Color::lerp(startColor, endColor, life);
    }
}

}  // namespace bw
