// A simple CPU particle effect: particles leave the node along its forward
// axis (+z) within a cone, fall under gravity (world -y) and change size and
// colour linearly over their life. They are simulated in world space (they
// stay where they were emitted when the node moves) or in the node's space
// (they move with it). A fixed pool of maxParticles holds them; emission into
// a full pool is dropped. Draws come from a seeded source, so the same seed
// and the same frames give the same particles.
//
// Template: {"type": "ParticleSystem", "duration": 1, "loop": false, "rate": 0,
//   "bursts": [[0, 30], [0.5, 10]], "lifetime": 0.8, "startSpeed": 6, "coneAngle": 30,
//   "gravity": 9.8, "startSize": 0.4, "endSize": 0, "startColor": "#FFD040FF",
//   "endColor": "#FF400000", "maxParticles": 64, "worldSpace": true, "seed": 7,
//   "playOnAwake": true, "autoDestroy": true, "material": "Materials/fx/spark", "softFade": 0.75}
// Settings are read when play() starts a cycle. Becoming enabled restarts the
// effect when playOnAwake is set; becoming disabled stops and clears it.
//
// For the renderer: geometry() after the node's update holds one camera-facing
// square per particle, in world space; `material` names its look.
#pragma once
#include <string>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/fx/FxRandom.h"
#include "platform/fx/ParticleEmitter.h"
#include "platform/fx/ParticlePool.h"

namespace bw {

// What to draw, one entry per live particle, all arrays the same length.
struct ParticleGeometry {
    std::vector<Vec3> positions;  // world space
    std::vector<float> sizes;     // side of the square, world units
    std::vector<Color> colors;    // RGBA 0..1, not premultiplied
    size_t count() const { return positions.size(); }
};

class ParticleSystem : public Component {
public:
    static constexpr int kMaxParticlesLimit = 10000;
    static void describe(Fields<ParticleSystem>& f);

    float duration = 1;  // seconds of one emission cycle
    bool loop = true;
    float rate = 10;           // particles per second while emitting
    std::vector<Vec2> bursts;  // (time in the cycle, count)
    float lifetime = 1;
    float startSpeed = 5;
    float coneAngle = 25;  // half-angle around forward, degrees; 0 = straight, 180 = every way
    float gravity = 0;     // downward acceleration, units per second squared
    float startSize = 1, endSize = 1;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
    int maxParticles = 100;
    bool worldSpace = true;
    int seed = 1;
    bool playOnAwake = true;
    bool autoDestroy = false;  // destroy the node once it stopped emitting and its last particle died
    std::string material;      // resource path of the look; empty = the renderer's default dot
    // Units over which a particle fades out in front of a surface behind it, so it is not
    // cut off where it meets the road; 0 cuts it there.
    float softFade = 0.75f;

    // Takes the look at the material's resource path; false (logged, the look unchanged)
    // when there is no such material.
    bool setMaterial(const std::string& resPath);
    // Starts an emission cycle with the current settings; does nothing while already emitting.
    void play();
    // Stops emitting; live particles run out their lives unless `clearParticles`.
    void stop(bool clearParticles = false);
    // Removes every live particle at once.
    void clear();
    // Restarts the random draws from `seed`.
    void reseed(int newSeed);

    bool isEmitting() const { return emitter_.emitting(); }
    // True while emitting or while particles live.
    bool isAlive() const { return isEmitting() || pool_.count() > 0; }
    int particleCount() const { return pool_.count(); }
    // The live particles in the system's own space (world or node).
    const ParticlePool& particles() const { return pool_; }
    // Drawing data as of the last update.
    const ParticleGeometry& geometry() const { return geometry_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update(float dt) override;

private:
    Vec3 coneDirection();
    void emit(long long count);
    void rebuildGeometry();

    ParticlePool pool_;
    ParticleEmitter emitter_;
    FxRandom random_;
    ParticleGeometry geometry_;
    bool played_ = false;
};

}  // namespace bw
