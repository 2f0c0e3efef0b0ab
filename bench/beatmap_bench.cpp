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

constexpr int kSong = 9001;

// Resident memory of this process, in megabytes.
double residentMb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// A copy of the shipped assets whose catalogue holds one song with the given map.
struct MapGame {
    fs::path root;
    std::unique_ptr<bw::Game> game;

    explicit MapGame(const std::string& mapText) {
        bw::Log::setStderr(false);
        bw::registerRunComponents();
        root = fs::temp_directory_path() / ("bw-bench-map-" + std::to_string(std::random_device{}()));
        fs::path shipped;
        {
            bw::Engine probe(bw::EngineOptions{});
            shipped = probe.resources().root();
        }
        fs::create_directories(root / "assets" / "datas");
        for (const auto& e : fs::directory_iterator(shipped))
            if (e.path().filename() != "datas")
                fs::create_directory_symlink(e.path(), root / "assets" / e.path().filename());
        for (const auto& e : fs::directory_iterator(shipped / "datas"))
            if (e.path().filename() != "songlist_uitest.json")
                fs::create_symlink(e.path(), root / "assets" / "datas" / e.path().filename());
        json song = {{"song_id", kSong},
                     {"song_note", "bench_map"},
                     {"song_mp3", "bench_map"},
                     {"song_name", "Bench"},
                     {"unlocktype", "1&0&0&0"},
                     {"isLocal", 1},
                     {"scene", 1},
                     {"hp", 3}};
        std::ofstream(root / "assets" / "datas" / "songlist_uitest.json") << json::array({song}).dump();
        std::ofstream(root / "assets" / "datas" / "bench_map.json") << mapText;

        bw::GameOptions o;
        o.engine.headless = true;
        o.engine.dataDir = (root / "data").string();
        o.engine.assetsDir = (root / "assets").string();
        o.engine.startTimeMs = 1709798400000;
        game = std::make_unique<bw::Game>(o);
        bootGame(*game);
        game->step();
    }
    ~MapGame() {
        game.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    bw::GameLayer* build() {
        bw::GameObject* obj = bw::instantiate("Prefabs/Layers/GameLayer");
        bw::GameLayer* gl = obj ? obj->getComponent<bw::GameLayer>() : nullptr;
        if (gl) gl->init(kSong, 0);
        return gl;
    }
};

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
