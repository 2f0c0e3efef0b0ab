// The run core's two costs that grow with a map: building a level from a
// 10,000-element beat map (target: under 20 ms), and one logic frame of a
// run on a dense map with about 30 elements alive (target: median under
// 0.2 ms, worst under 1 ms). Each iteration is timed on its own; the
// counters give the median and the worst, in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchMapGame.h"
#include "boot/GameBoot.h"
#include "frame/Game.h"
#include "gameplay/GameItemScript.h"
#include "gameplay/GameLayer.h"
#include "gameplay/RunComponents.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// The shared one-song game, driving the given car.
struct BenchGame : bwbench::BenchMapGame {
    BenchGame(const json& map, int carId) : BenchMapGame(map.dump()) { bw::GameData::changeUsingCar(carId); }
};

// Elements every `step` ms for `count` elements, of the kinds a song mixes;
// hazards stand clear of the car's lane so that a run never ends early.
json denseMap(int count, int stepMs) {
    json rows = json::array();
    for (int i = 0; i < count; ++i) {
        int t = 1000 + i * stepMs;
        json r = {{"Index", i}, {"Time", t}, {"Type", 1}, {"Pos_x", (i % 5) - 2.0}};
        switch (i % 10) {
            case 3:
                r["Type"] = 2;
                r["Other"] = "1200";
                break;
            case 5:
                r["Type"] = 10;
                r["Pos_y"] = 1;
                break;
            case 7:
                r["Type"] = 8;
                r["Other"] = "2";
                r["Pos_x"] = 3.5;
                break;
            case 8:
                r["Type"] = 9;
                r["Other"] = "1500";
                r["Pos_x"] = -4.5;
                break;
            case 9:
                r["Type"] = 11;
                r["Pos_x"] = 3.5;
                break;
            default: break;
        }
        rows.push_back(r);
    }
    return rows;
}

void report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
}

void BM_LevelBuild10k(benchmark::State& state) {
    BenchGame bench(denseMap(10000, 50), 1);
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = Clock::now();
        bw::GameLayer* gl = bench.build();
        auto t1 = Clock::now();
        double secs = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(secs);
        ms.push_back(secs * 1000.0);
        if (!gl || gl->restItem.size() != 10000) {
            state.SkipWithError("the level was not built");
            break;
        }
        gl->destroy();
        bench.game->step();
    }
    report(state, ms);
}
BENCHMARK(BM_LevelBuild10k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_LogicFrameDenseRun(benchmark::State& state) {
    // One element every 0.1 s: 30 within the 3 s lead, up to 40 alive with those
    // still going past; the default car with its contacts drives the run.
    BenchGame bench(denseMap(900, 100), 1);
    bw::GameLayer* gl = bench.build();
    if (!gl) {
        state.SkipWithError("the level was not built");
        return;
    }
    gl->startGame();
    for (int i = 0; i < 240; ++i) bench.game->step();
    std::vector<double> ms;
    long liveSum = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        bench.game->step();
        double secs = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(secs);
        ms.push_back(secs * 1000.0);
        int live = 0;
        for (const auto& c : gl->block_array->children())
            if (c->activeSelf())
                if (auto* s = c->getComponent<bw::GameItemScript>(); s && s->gameItemData.has()) ++live;
        liveSum += live;
    }
    report(state, ms);
    state.counters["live_elements"] = static_cast<double>(liveSum) / static_cast<double>(ms.size());
    state.counters["still_gaming"] = gl->gameState == bw::Consts::GameState::Gaming ? 1 : 0;
}
BENCHMARK(BM_LogicFrameDenseRun)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
