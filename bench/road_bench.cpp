// Song time to road position and rotation on a three-minute road (14.4 km at
// 80 units a second, with a gentle bend every twenty seconds), as the car,
// every spawned element, the background and the rhythm strip ask for them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "boot/GameBoot.h"
#include "frame/Game.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameRoadScript.h"
#include "gameplay/RoadComponents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/path/BezierPath.h"

namespace {

constexpr float kSongSeconds = 180;

struct ThreeMinuteRoad {
    std::string dataDir;
    std::unique_ptr<bw::Game> game;
    bw::GameRoadScript* road = nullptr;

    ThreeMinuteRoad() {
        bw::Log::setStderr(false);
        bw::registerRoadComponents();
        dataDir = (std::filesystem::temp_directory_path() / "beatway-road-bench").string();
        bw::GameOptions o;
        o.engine.headless = true;
        o.engine.dataDir = dataDir;
        game = std::make_unique<bw::Game>(o);
        composeGame(*game);
        bw::GameObject* node = bw::GameObject::create("GameLayer");
        auto* level = node->addComponent<bw::GameLayer>();
        level->setEnabled(false);
        level->trans_null = bw::GameObject::create("trans_null", node);
        level->songAllTime = kSongSeconds;
        bw::GameObject* roadNode = bw::GameObject::create("road", node);
        auto* path = roadNode->addComponent<bw::BezierPath>();
        // Anchors every 400 units, swaying up to 60 units to either side.
        for (int i = 0; i <= 36; ++i) path->points.push_back({60.0f * std::sin(i * 0.9f), 0, 400.0f * i});
        path->markChanged();
        level->obj_road = roadNode;
        road = roadNode->addComponent<bw::GameRoadScript>();
    }
    ~ThreeMinuteRoad() {
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
};

ThreeMinuteRoad& fixture() {
    static ThreeMinuteRoad f;
    return f;
}

// Times spread over the whole song, so every lookup searches afresh.
std::vector<float> sampleTimes() {
    std::vector<float> t;
    for (int i = 0; i < 1024; ++i) t.push_back(std::fmod(i * 7.31f, kSongSeconds));
    return t;
}

void BM_GetRoadPos(benchmark::State& state) {
    bw::GameRoadScript* road = fixture().road;
    auto times = sampleTimes();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(road->getRoadPos(times[i++ & 1023]));
}
BENCHMARK(BM_GetRoadPos);

void BM_GetRoadRotate(benchmark::State& state) {
    bw::GameRoadScript* road = fixture().road;
    auto times = sampleTimes();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(road->getRoadRotate(times[i++ & 1023]));
}
BENCHMARK(BM_GetRoadRotate);

// The car's frame: both, at one time.
void BM_CarPlacement(benchmark::State& state) {
    bw::GameRoadScript* road = fixture().road;
    auto times = sampleTimes();
    size_t i = 0;
    for (auto _ : state) {
        float t = times[i++ & 1023];
        benchmark::DoNotOptimize(road->getRoadPos(t));
        benchmark::DoNotOptimize(road->getRoadRotate(t));
    }
}
BENCHMARK(BM_CarPlacement);

}  // namespace
