// Lookups along a 5 km road: the point (and rotation) at a distance, in the
// path's own space and in the world through its node. Each is a binary search
// over the arc-length table plus one Hermite step and one Bézier evaluation.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/path/BezierPath.h"
#include "platform/path/RoadMesh.h"

namespace {

// Fifty 100 m segments that wander sideways and up and down.
std::vector<bw::Vec3> longRoadControls() {
    uint32_t seed = 777;
    auto rnd = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
    };
    std::vector<bw::Vec3> c{{0, 0, 0}};
    bw::Vec3 anchor{0, 0, 0};
    for (int i = 0; i < 50; ++i) {
        bw::Vec3 next = anchor + bw::Vec3{rnd(-40, 40), rnd(-8, 8), 100};
        c.push_back(anchor + bw::Vec3{0, 0, rnd(10, 45)});
        c.push_back(next - bw::Vec3{0, 0, rnd(10, 45)});
        c.push_back(next);
        anchor = next;
    }
    return c;
}

struct RoadFixture {
    std::unique_ptr<bw::Engine> engine;
    bw::BezierPath* path;
    RoadFixture() {
        bw::Log::setStderr(false);
        engine = std::make_unique<bw::Engine>(bw::EngineOptions{});
        bw::GameObject* parent = bw::GameObject::create("GameLayer");
        bw::GameObject* road = bw::GameObject::create("road", parent);
        road->transform().setLocalPosition({3, 0, -20});
        path = road->addComponent<bw::BezierPath>();
        path->controls = longRoadControls();
        path->markChanged();
        path->curve();
    }
};

// Distances that jump about the road, so the search cannot lean on the last answer.
float distanceFor(int64_t i, float length) { return static_cast<float>((i * 7919) % 100000) * 1e-5f * length; }

void BM_CurvePointAtDistance(benchmark::State& state) {
    RoadFixture f;
    const bw::BezierCurve& curve = f.path->curve();
    const float len = static_cast<float>(curve.length());
    int64_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(curve.pointAt(distanceFor(i++, len)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CurvePointAtDistance);

void BM_WorldPointAtDistance(benchmark::State& state) {
    RoadFixture f;
    const float len = f.path->length();
    int64_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(f.path->pointAt(distanceFor(i++, len)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WorldPointAtDistance);

void BM_WorldRotationAtDistance(benchmark::State& state) {
    RoadFixture f;
    const float len = f.path->length();
    int64_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(f.path->rotationAt(distanceFor(i++, len)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WorldRotationAtDistance);

// Building the arc-length table of the 5 km road, as a level load does once.
void BM_BuildLongPath(benchmark::State& state) {
    RoadFixture f;
    for (auto _ : state) {
        f.path->markChanged();
        benchmark::DoNotOptimize(f.path->curve().length());
    }
}
BENCHMARK(BM_BuildLongPath)->Unit(benchmark::kMillisecond);

// Sweeping the 5 km road mesh at 1 m spacing with kerbs.
void BM_RoadMeshRebuild(benchmark::State& state) {
    RoadFixture f;
    auto* mesh = f.path->gameObject()->addComponent<bw::RoadMesh>();
    mesh->kerbWidth = 0.5f;
    for (auto _ : state) {
        mesh->rebuild();
        benchmark::DoNotOptimize(mesh->mesh().vertexCount());
    }
}
BENCHMARK(BM_RoadMeshRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
