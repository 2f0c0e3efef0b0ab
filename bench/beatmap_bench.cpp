// What a large beat map costs before the run starts: reading and building a
// 100,000-element map (target: under 1 s, under 100 MB more memory), a map
// whose 20,000 blocks all fall on one moment, and a map past the size cap,
// which is refused without being built. Each iteration is timed on its own;
// the counters give the median and the worst in milliseconds, and the growth
// of the resident memory while the level stands.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchMapGame.h"
#include "boot/GameBoot.h"
#include "frame/Game.h"
#include "gameplay/GameLayer.h"
#include "gameplay/RunComponents.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Resident memory of this process, in megabytes.
double residentMb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

using MapGame = bwbench::BenchMapGame;

// `count` elements `stepMs` apart (0: all at one moment), blocks with a coin and a move block between.
std::string mapText(int count, int stepMs) {
    std::string out = "[";
    out.reserve(static_cast<size_t>(count) * 64);
    for (int i = 0; i < count; ++i) {
        int type = i % 7 == 3 ? 10 : i % 7 == 5 ? 2 : 1;
        out += i ? ",{" : "{";
        out += "\"Index\":" + std::to_string(i) + ",\"Time\":" + std::to_string(1000 + i * stepMs) +
               ",\"Type\":" + std::to_string(type) + ",\"Pos_x\":" + std::to_string(i % 5 - 2) + ",\"Pos_y\":0";
        if (type == 2) out += ",\"Other\":\"1200\"";
        out += "}";
    }
    return out + "]";
}

void report(benchmark::State& state, std::vector<double>& ms, double growMb) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
    state.counters["grow_mb"] = growMb;
}

// Builds the map `iterations` times; `expected` elements must wait to be spawned.
void buildMap(benchmark::State& state, int count, int stepMs, size_t expected) {
    MapGame bench(mapText(count, stepMs));
    std::vector<double> ms;
    double growMb = 0;
    for (auto _ : state) {
        double before = residentMb();
        auto t0 = Clock::now();
        bw::GameLayer* gl = bench.build();
        double secs = std::chrono::duration<double>(Clock::now() - t0).count();
        growMb = std::max(growMb, residentMb() - before);
        state.SetIterationTime(secs);
        ms.push_back(secs * 1000.0);
        if (!gl || gl->restItem.size() != expected) {
            state.SkipWithError("the level was not built as expected");
            break;
        }
        gl->destroy();
        bench.game->step();
    }
    report(state, ms, growMb);
}

void BM_Build100k(benchmark::State& state) { buildMap(state, 100000, 50, 100000); }
BENCHMARK(BM_Build100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Build20kAtOneMoment(benchmark::State& state) { buildMap(state, 20000, 0, 20000); }
BENCHMARK(BM_Build20kAtOneMoment)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The first frames of the run, which spawn all 20,000 blocks of the moment at once.
void BM_Spawn20kAtOneMoment(benchmark::State& state) {
    MapGame bench(mapText(20000, 0));
    std::vector<double> ms;
    for (auto _ : state) {
        bw::GameLayer* gl = bench.build();
        if (!gl) {
            state.SkipWithError("the level was not built");
            break;
        }
        gl->startGame();
        auto t0 = Clock::now();
        for (int i = 0; i < 600 && !gl->restItem.empty(); ++i) bench.game->step();
        double secs = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(secs);
        ms.push_back(secs * 1000.0);
        if (!gl->restItem.empty()) {
            state.SkipWithError("the blocks were not spawned");
            break;
        }
        gl->GameOver(false);
        bench.game->step();
    }
    report(state, ms, 0);
}
BENCHMARK(BM_Spawn20kAtOneMoment)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Past the cap the map is refused: nothing is waiting to be spawned.
void BM_RefuseOneMillion(benchmark::State& state) { buildMap(state, 1000000, 50, 0); }
BENCHMARK(BM_RefuseOneMillion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
