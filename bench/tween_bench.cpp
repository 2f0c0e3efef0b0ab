// Cost of one tween tick with many live tweens: the logic frame budget has
// to hold every screen's and every level element's tweens at once.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/anim/Tween.h"
#include "platform/anim/TweenSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace bw;

namespace {

struct Rig {
    Rig() {
        Log::setStderr(false);
        engine = std::make_unique<Engine>(EngineOptions{});
        installTweens(*engine);
        system = engine->findSystem<TweenSystem>();
    }
    ~Rig() { Log::setStderr(true); }
    std::unique_ptr<Engine> engine;
    TweenSystem* system = nullptr;
};

// Endless yoyo moves: the plain case, one value written per tween per tick.
void BM_TickMoves(benchmark::State& state) {
    Rig rig;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* o = GameObject::create("m");
        Tween::localMove(o, {1.0f + i % 7, 2, 3}, 0.5f + (i % 5) * 0.1f).setLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) rig.system->tick(1.0f / 60);
    state.counters["tweens"] = static_cast<double>(rig.system->liveCount());
    state.SetItemsProcessed(state.iterations() * n);
}

// What a busy run looks like: spins, swings, bobbing sequences and fades side by side.
void BM_TickMixed(benchmark::State& state) {
    Rig rig;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* o = GameObject::create("x");
        switch (i % 4) {
            case 0:
                Tween::localRotateBy(o, {0, 0, -360}, 2.0f).setEase(Ease::Linear).setLoops(-1, LoopType::Incremental);
                break;
            case 1:
                Tween::localRotate(o, {-180, 0, 0}, 1.5f, RotateMode::Beyond360).setLoops(-1, LoopType::Restart);
                break;
            case 2:
                Tween::sequence()
                    .append(Tween::scale(o, 1.1f, 0.3f))
                    .append(Tween::scale(o, 1.0f, 0.1f))
                    .setLoops(-1, LoopType::Restart);
                break;
            default:
                Tween::value(0.0f, 1.0f, 0.5f,
                             [o](float v) {
                                 o->transform().setLocalScale({v, v, v});
                             })
                    .linkTo(o)
                    .setLoops(-1, LoopType::Yoyo);
        }
    }
    for (auto _ : state) rig.system->tick(1.0f / 60);
    state.counters["tweens"] = static_cast<double>(rig.system->liveCount());
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_TickMoves)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickMixed)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
