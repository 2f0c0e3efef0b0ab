// Headless boot to the home screen: wall time, and the frames it took (which
// must equal the progress bar's own pace: 100 steps plus the 0.2 s hand-over).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "boot/GameBoot.h"
#include "frame/Game.h"
#include "home/MainLayerScript.h"
#include "platform/core/Log.h"

namespace {

void BM_HeadlessBootToHome(benchmark::State& state) {
    bw::Log::setStderr(false);
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::filesystem::temp_directory_path() / ("bw-bench-boot-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        state.ResumeTiming();
        {
            bw::GameOptions o;
            o.engine.dataDir = dir.string();
            bw::Game game(o);
            bootGame(game);
            frames = 0;
            while (!bw::MainLayerScript::s_instance() && frames < 1000) {
                game.step();
                ++frames;
            }
        }
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["frames_to_home"] = static_cast<double>(frames);
}
BENCHMARK(BM_HeadlessBootToHome)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
