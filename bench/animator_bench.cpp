// Per-frame cost of the animator and the effects: 200 animators with 10
// tracks each, and 20 particle systems holding 100 particles each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fx/FxComponents.h"
#include "platform/fx/ParticleSystem.h"

namespace {

using namespace bw;

std::unique_ptr<Engine> quietEngine() {
    Log::setStderr(false);
    EngineOptions o;
    o.fps = 60;
    return std::make_unique<Engine>(o);
}

// Ten tracks over ten children, mixing the property kinds and interpolations, with two events.
std::shared_ptr<const AnimatorState> busyState() {
    // The last key below lands at 0.5 * 4 = 2.0, matching the 2.0f given here, so change the two
    // together.
    AnimatorState s("Busy", 2.0f, true);
    const TrackProperty kinds[] = {TrackProperty::Position, TrackProperty::Rotation, TrackProperty::Scale,
                                   TrackProperty::Float, TrackProperty::Active};
    const TrackInterp interps[] = {TrackInterp::Linear, TrackInterp::Smooth};
    // Five kinds and two interpolations share no factor, so the ten tracks cover each pairing
    // once: track 0 is Position with Linear, track 5 Position with Smooth. The names c0 to c9 must
    // match the children the benchmark creates.
    for (int i = 0; i < 10; ++i) {
        TrackProperty kind = kinds[i % 5];
        KeyframeTrack t("c" + std::to_string(i), kind, kind == TrackProperty::Float ? "_Glow" : "", interps[i % 2]);
        for (int k = 0; k <= 4; ++k) {
            float v[3] = {static_cast<float>(k), static_cast<float>(k * 90), 1.0f + 0.1f * static_cast<float>(k)};
            // Key 0 would otherwise hold 0, so the value would change between the first two keys
            // instead of staying at 1.
            if (kind == TrackProperty::Active) v[0] = 1;
            t.addKey(0.5f * static_cast<float>(k), v);
        }
        s.addTrack(std::move(t));
    }
    s.addEvent({0.5f, "beat", 1});
    s.addEvent({1.5f, "beat", 2});
    return std::make_shared<const AnimatorState>(std::move(s));
}

void BM_TwoHundredAnimatorsOneFrame(benchmark::State& st) {
    auto engine = quietEngine();
    auto state = busyState();
    for (int i = 0; i < 200; ++i) {
        auto* root = GameObject::create("a" + std::to_string(i));
        for (int c = 0; c < 10; ++c) GameObject::create("c" + std::to_string(c), root);
        auto* a = root->addComponent<Animator>();
        a->addState(state);
        // The cast avoids integer division, which would give 0 for each i; the offsets run from 0
        // to 0.995, so the animators do not move in step.
        a->play("Busy", static_cast<float>(i) / 200.0f);
    }
    engine->step();
    for (auto _ : st) engine->step();
    st.SetItemsProcessed(st.iterations() * 200);
}
BENCHMARK(BM_TwoHundredAnimatorsOneFrame);

void BM_TwentyParticleSystemsOneFrame(benchmark::State& st) {
    auto engine = quietEngine();
    registerFxComponents();
    for (int i = 0; i < 20; ++i) {
        auto* ps = GameObject::create("fx" + std::to_string(i))->addComponent<ParticleSystem>();
        // Stopping first puts the settings below in place before play().
        ps->stop(true);
        ps->loop = false;
        ps->duration = 1;
        ps->rate = 0;
        // With rate 0 the particles come from this burst, and a lifetime of 1e6 seconds is 60
        // million frames at 60 fps, so none should expire and the item total can assume 100 per
        // system.
        ps->bursts = {{0, 100}};
        ps->lifetime = 1e6f;
        ps->gravity = 9.8f;
        ps->maxParticles = 100;
        ps->worldSpace = i % 2 == 0;
        ps->reseed(i + 1);
        ps->play();
    }
    engine->step();
    for (auto _ : st) engine->step();
    st.SetItemsProcessed(st.iterations() * 20 * 100);
}
BENCHMARK(BM_TwentyParticleSystemsOneFrame);

}  // namespace
