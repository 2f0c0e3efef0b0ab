// One contact-system tick with one moving box (a car's trigger volume at
// 100 m/s, 60 frames a second) and 300 static element boxes along the road,
// laid out as a level lays them: a holder, an element, its collider child.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ContactSystem.h"

namespace {

void BM_ContactTick300Statics(benchmark::State& state) {
    bw::Log::setStderr(false);
    bw::Engine engine(bw::EngineOptions{});
    bw::installPhysics(engine);
    bw::ContactSystem* system = engine.findSystem<bw::ContactSystem>();
    bw::GameObject* layer = bw::GameObject::create("GameLayer");
    bw::GameObject* holder = bw::GameObject::create("block_array", layer);
    const float roadLength = 600;
    for (int i = 0; i < 300; ++i) {
        bw::GameObject* element = bw::GameObject::create("element", holder);
        element->transform().setLocalPosition({static_cast<float>(i % 5 - 2) * 1.8f, 0, 2.0f * static_cast<float>(i)});
        element->transform().setLocalEulerAngles({0, static_cast<float>(i % 7) * 5.0f, 0});
        bw::GameObject* volume = bw::GameObject::create("collider", element);
        auto* box = volume->addComponent<bw::BoxCollider>();
        box->size = {1.2f, 1, 1.2f};
        box->isTrigger = true;
    }
    bw::GameObject* car = bw::GameObject::create("car", layer);
    auto* trigger = car->addComponent<bw::BoxCollider>();
    trigger->size = {2, 1, 4};
    trigger->isTrigger = true;
    trigger->body = true;

    const float step = 100.0f / 60.0f;
    float z = 0;
    for (auto _ : state) {
        z += step;
        if (z > roadLength) {
            z = 0;
            car->transform().setLocalPosition({0, 0, z});
            trigger->restartSweep();
        }
        car->transform().setLocalPosition({0, 0, z});
        system->tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_ContactTick300Statics)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);  // mean, median and spread of the runs

}  // namespace
