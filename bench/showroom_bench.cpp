// Browsing the showroom: every car of the catalogue shown in turn on the stand,
// as the car-switch arrows do, with the asset cache told to release what is no
// longer used after each change. The counters compare memory after one car and
// after all of them: the asset cache's bytes and the process's resident set
// (KB), with the release and, for contrast, without it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "boot/GameBoot.h"
#include "config/CarEntity.h"
#include "frame/Game.h"
#include "home/MainLayerScript.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {

using Tab = bw::Consts::CurShopShowTab;

double rssKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

void browse(benchmark::State& state, bool release) {
    bw::Log::setStderr(false);
    auto dir = std::filesystem::temp_directory_path() / ("bw-bench-showroom-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    double bytesOne = 0, bytesAll = 0, rssOne = 0, rssAll = 0, cars = 0;
    {
        bw::GameOptions o;
        o.engine.dataDir = dir.string();
        bw::Game game(o);
        game.engine().store().setInt("isChoiceFirstCar", 1);
        bootGame(game);
        for (int i = 0; i < 1000 && !bw::MainLayerScript::s_instance(); ++i) game.step();
        game.step();
        bw::MainLayerScript* home = bw::MainLayerScript::s_instance();
        bw::Resources& res = game.engine().resources();
        if (!home) {
            state.SkipWithError("no home screen");
            return;
        }
        const auto& list = bw::CarEntity::getInstance().dataList;
        for (auto _ : state) {
            for (size_t i = 0; i < list.size(); ++i) {
                home->setCar(Tab::Car, list[i].id);
                game.step();  // the old model goes at the end of the frame
                if (release) res.releaseUnused();
                if (i == 0) bytesOne = static_cast<double>(res.cachedBytes()), rssOne = rssKb();
            }
            bytesAll = static_cast<double>(res.cachedBytes());
            rssAll = rssKb();
            cars = static_cast<double>(list.size());
        }
    }
    std::filesystem::remove_all(dir);
    state.counters["cars"] = cars;
    state.counters["cache_bytes_one"] = bytesOne;
    state.counters["cache_bytes_all"] = bytesAll;
    state.counters["rss_kb_one"] = rssOne;
    state.counters["rss_kb_all"] = rssAll;
    state.counters["rss_kb_growth"] = rssAll - rssOne;
}

void BM_ShowroomBrowseReleasing(benchmark::State& state) { browse(state, true); }
void BM_ShowroomBrowseKeepingAll(benchmark::State& state) { browse(state, false); }

BENCHMARK(BM_ShowroomBrowseReleasing)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_ShowroomBrowseKeepingAll)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace
