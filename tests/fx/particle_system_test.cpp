/*
 * Steps particle systems in frames of 0.1 s and compares counts, positions, sizes and colours with
 * values worked out by hand. Tests mostly take a silent system from quietSystem, set the fields
 * they care about, call play() and then step the engine; one builds its system from a JSON
 * template instead. A particle from a burst at time 0 appears in frame 1 with age 0, so after n
 * frames it is (n - 1) * 0.1 s old. Most of the expected numbers follow from that.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "FxFixture.h"
#include "platform/assets/Template.h"
#include "platform/fx/ParticleSystem.h"

using namespace bw;
using namespace bw::test;

namespace {

class Particles : public FxFixture {
protected:
    // A system that waits for play(): no rate, no bursts, long lives, straight ahead.
    static ParticleSystem* quietSystem(GameObject* node) {
        // The defaults are stopped and cleared first, since stop() without the flag would leave
        // living particles to be counted. A lifetime of 10 s is 100 frames, longer than these
        // tests run, and a cone of 0 makes directions predictable.
        auto* ps = node->addComponent<ParticleSystem>();
        ps->stop(true);  // it started with the defaults when it was enabled
        ps->playOnAwake = false;
        ps->rate = 0;
        ps->lifetime = 10;
        ps->coneAngle = 0;
        return ps;
    }
};

struct CountCase {
    const char* what;
    float duration;
    bool loop;
    float rate;
    std::vector<Vec2> bursts;
    float lifetime;
    int maxParticles;
    std::vector<std::pair<int, int>> countAtFrame;  // (frame, live particles after it)
};

TEST_F(Particles, CountsOverTimeFollowBurstsRatesLifetimesAndThePoolSize) {
    // In the first case the burst at 0.45 s appears in frame 5, giving 30 + 10 = 40. The first 30
    // are 0.9 s old in frame 10 and pass their 0.95 s in frame 11, leaving 10, which go in frame
    // 15. In the second, 20 per second is 2 per frame, and with a life of 0.35 s four batches are
    // alive at once, hence 8. The looping burst fires in frames 1, 6, 11 and 16, so frame 19 holds
    // 12.
    const CountCase cases[] = {
        {"two bursts, each expiring after its lifetime",
         2,
         false,
         0,
         {{0, 30}, {0.45f, 10}},
         0.95f,
         100,
         {{1, 30}, {4, 30}, {5, 40}, {10, 40}, {11, 10}, {14, 10}, {15, 0}, {30, 0}}},
        {"a steady rate reaches a level set by the lifetime",
         5,
         true,
         20,
         {},
         0.35f,
         100,
         {{1, 2}, {2, 4}, {3, 6}, {4, 8}, {5, 8}, {20, 8}}},
        {"the rate carries over short loops without losing fractions",
         0.25f,
         true,
         20,
         {},
         10,
         100,
         {{1, 2}, {10, 20}, {25, 50}}},
        {"a looping burst fires once per cycle", 0.5f, true, 0, {{0, 3}}, 10, 100, {{1, 3}, {4, 3}, {6, 6}, {19, 12}}},
        {"a non-looping cycle stops emitting at its end", 0.5f, false, 20, {}, 10, 100, {{5, 10}, {20, 10}}},
        {"the pool caps a fast rate", 5, true, 1000, {}, 0.35f, 50, {{1, 50}, {2, 50}, {9, 50}}},
        {"the pool caps a large burst", 1, false, 0, {{0, 200}}, 10, 50, {{1, 50}, {3, 50}}},
    };
    for (const auto& c : cases) {
        // The old engine is destroyed first. Assigning directly would build the new one while the
        // old one was still alive.
        engine_.reset();
        EngineOptions o;
        o.fps = 10;
        engine_ = std::make_unique<Engine>(o);
        auto* ps = quietSystem(GameObject::create("fx"));
        ps->duration = c.duration;
        ps->loop = c.loop;
        ps->rate = c.rate;
        ps->bursts = c.bursts;
        ps->lifetime = c.lifetime;
        ps->maxParticles = c.maxParticles;
        ps->play();
        int frame = 0;
        for (auto [at, want] : c.countAtFrame) {
            // Frames in the table are absolute and this steps only the difference, so the entries
            // must be in ascending order.
            frames(at - frame);
            frame = at;
            EXPECT_EQ(ps->particleCount(), want) << c.what << ", frame " << at;
            EXPECT_EQ(ps->geometry().count(), static_cast<size_t>(want)) << c.what << ", frame " << at;
        }
    }
}

TEST_F(Particles, ParticlesLeaveAlongForwardAndFallUnderGravity) {
    auto* node = GameObject::create("fx");
    node->transform().setPosition({1, 2, 3});
    node->transform().setEulerAngles({0, 90, 0});  // forward is +x
    auto* ps = quietSystem(node);
    ps->bursts = {{0, 1}};
    ps->startSpeed = 4;
    ps->gravity = 10;
    ps->play();
    frames(6);  // born at the end of frame 1, 0.5 s old now
    ASSERT_EQ(ps->geometry().count(), 1u);
    Vec3 p = ps->geometry().positions[0];
    EXPECT_NEAR(p.x, 1 + 4 * 0.5f, 1e-4);
    // The fall is 0.5 * 10 * 0.5² = 1.25. Adding up velocity frame by frame would give 1.0 or 1.5,
    // so this holds only for motion computed exactly from age.
    EXPECT_NEAR(p.y, 2 - 0.5f * 10 * 0.25f, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
}

TEST_F(Particles, DirectionsSpreadWithinTheCone) {
    auto* ps = quietSystem(GameObject::create("fx"));
    ps->bursts = {{0, 500}};
    // The pool is made as large as the burst, so it can't cut the sample short.
    ps->maxParticles = 500;
    ps->coneAngle = 30;
    ps->play();
    frames(1);
    float widest = 0;
    for (int i = 0; i < ps->particleCount(); ++i) {
        Vec3 d = ps->particles()[i].velocity.normalized();
        // The node isn't rotated, so forward is +z and d.z is the cosine of the angle to it. The
        // cap at 1 matters because rounding can push a unit vector's z slightly above it, and acos
        // would then return NaN.
        widest = std::max(widest, std::acos(std::min(1.0f, d.z)) * kRad2Deg);
    }
    EXPECT_LE(widest, 30.01f);
    // With 500 directions some must come near the edge; a result below 25 degrees would mean that
    // the cone isn't being filled.
    EXPECT_GT(widest, 25.0f);
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
    auto make = [](int seed) {
        auto* ps = quietSystem(GameObject::create("fx"));
        ps->bursts = {{0, 20}};
        ps->coneAngle = 40;
        ps->startSpeed = 3;
        ps->gravity = 9.8f;
        // Reseeding comes before play(), so that the burst draws from the start of the seed's
        // sequence.
        ps->reseed(seed);
        ps->play();
        return ps;
    };
    auto* a = make(7);
    auto* b = make(7);
    auto* c = make(8);
    frames(5);
    ASSERT_EQ(a->geometry().count(), 20u);
    EXPECT_EQ(a->geometry().positions, b->geometry().positions);
    EXPECT_NE(a->geometry().positions, c->geometry().positions);

    // This is a copy, because the geometry changes during the replay. The replay must clear the
    // old particles and reseed as well, or it would carry on from where the sequence had got to.
    auto before = a->geometry().positions;
    a->stop(true);
    a->reseed(7);
    a->play();
    frames(5);
    EXPECT_EQ(a->geometry().positions, before);
}

TEST_F(Particles, WorldSpaceParticlesStayPutWhileLocalOnesFollowTheNode) {
    auto* worldNode = GameObject::create("world");
    auto* localNode = GameObject::create("local");
    auto* world = quietSystem(worldNode);
    auto* local = quietSystem(localNode);
    local->worldSpace = false;
    for (auto* ps : {world, local}) {
        ps->bursts = {{0, 1}};
        // Without speed, only the node's move can change a position. Both particles are born at
        // the origin and the nodes move afterwards; geometry reports world positions, so the local
        // particle reads 10.
        ps->startSpeed = 0;
        ps->play();
    }
    frames(1);
    worldNode->transform().setPosition({10, 0, 0});
    localNode->transform().setPosition({10, 0, 0});
    frames(1);
    EXPECT_EQ(world->geometry().positions[0], (Vec3{0, 0, 0}));
    EXPECT_EQ(local->geometry().positions[0], (Vec3{10, 0, 0}));
}

TEST_F(Particles, SizeAndColourChangeOverLife) {
    auto* ps = quietSystem(GameObject::create("fx"));
    ps->bursts = {{0, 1}};
    ps->lifetime = 1;
    ps->startSize = 2;
    ps->endSize = 0;
    ps->startColor = {1, 0, 0, 1};
    ps->endColor = {0, 0, 1, 0};
    ps->play();
    frames(1);
    EXPECT_FLOAT_EQ(ps->geometry().sizes[0], 2);
    // Six frames put the particle at age 0.5 of a 1 s life, so size and colour are halfway between
    // their start and end values.
    frames(5);  // half its life
    EXPECT_NEAR(ps->geometry().sizes[0], 1, 1e-4);
    Color c = ps->geometry().colors[0];
    EXPECT_NEAR(c.r, 0.5f, 1e-4);
    EXPECT_NEAR(c.b, 0.5f, 1e-4);
    EXPECT_NEAR(c.a, 0.5f, 1e-4);
}

TEST_F(Particles, StopClearPlayAndReactivation) {
    auto* node = GameObject::create("fx");
    auto* ps = quietSystem(node);
    // Ten per second is one particle per frame, so the counts below equal the frames played.
    ps->rate = 10;
    ps->play();
    frames(3);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->stop();
    frames(3);
    EXPECT_EQ(ps->particleCount(), 3);  // no new ones; the old ones live on
    EXPECT_TRUE(ps->isAlive());
    ps->clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(ps->geometry().count(), 0u);
    EXPECT_FALSE(ps->isAlive());
    ps->play();
    frames(2);
    EXPECT_EQ(ps->particleCount(), 2);

    // quietSystem had switched this off. Deactivating empties the system and stops it, and only
    // this flag makes it start again when the node comes back.
    ps->playOnAwake = true;
    node->setActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isEmitting());
    node->setActive(true);
    EXPECT_TRUE(ps->isEmitting());
    frames(1);
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(Particles, AutoDestroyRemovesTheNodeOnceTheLastParticleDied) {
    auto* ps = quietSystem(GameObject::create("boom"));
    // The Ref turns false once the object is destroyed, which a raw pointer couldn't show.
    Ref<GameObject> node(ps->gameObject());
    ps->duration = 0.2f;
    ps->loop = false;
    ps->bursts = {{0, 5}};
    ps->lifetime = 0.35f;
    ps->autoDestroy = true;
    ps->play();
    // The cycle ends at 0.2 s, but the node must wait for its particles: at age 0.3 s in frame 4
    // they still live, and in frame 5 they pass 0.35 s. Frame 6 leaves room for the removal.
    frames(4);
    EXPECT_TRUE(node);
    frames(2);
    EXPECT_FALSE(node);
}

TEST_F(Particles, TemplatesSetEveryFieldAndPlayOnAwake) {
    LogCapture log;
    auto* obj = instantiateJson(nlohmann::json::parse(R"({"name": "EF_huohua", "components": [{"type": "ParticleSystem",
        "duration": 0.5, "loop": false, "rate": 0, "bursts": [[0, 12]], "lifetime": 0.8, "startSpeed": 6,
        "coneAngle": 0, "gravity": 0, "startSize": 0.4, "endSize": 0.1, "startColor": "#FF000080",
        "endColor": [0, 1, 0, 0], "maxParticles": 1000000, "worldSpace": false, "seed": 3,
        "autoDestroy": false, "material": "Materials/fx/spark"}]})"),
                                nullptr, "Prefabs/Effects/Test");
    auto* ps = obj->getComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->material, "Materials/fx/spark");
    EXPECT_FALSE(ps->worldSpace);
    EXPECT_EQ(ps->seed, 3);
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_TRUE(log.contains("maxParticles 1000000"));
    // The requested million is cut to the limit and logged, so a bad template can't reserve a huge
    // pool.
    EXPECT_EQ(ps->particles().capacity(), ParticleSystem::kMaxParticlesLimit);
    frames(3);
    ASSERT_EQ(ps->particleCount(), 12);
    EXPECT_NEAR(ps->geometry().positions[0].z, 6 * 0.2f, 1e-4);
    // After three frames the particle is 0.2 s old, a quarter of its 0.8 s life. Alpha 80 in hex
    // is 128/255, about 0.502, and fades towards 0, giving about 0.376; the wide tolerance covers
    // the rounding to 0.5.
    EXPECT_NEAR(ps->geometry().colors[0].a, 0.5f * (1 - 0.25f), 1e-2);
}

}  // namespace
