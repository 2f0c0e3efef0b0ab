// The player car's share of a run frame: its own step (placement, double-tap
// check, steering with tilt and drift) while the player drags, and a whole
// logic frame with the car's trigger volume swept against about 30 live
// elements of a dense map. Each iteration is timed on its own; the counters
// give the median and the worst, in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "boot/GameBoot.h"
#include "frame/Game.h"
#include "gameplay/CarComponents.h"
#include "gameplay/CarScript.h"
#include "gameplay/GameItemScript.h"
#include "gameplay/GameLayer.h"
#include "gameplay/RunComponents.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "profile/Config.h"
#include "profile/GameData.h"

namespace {

using Clock = std::chrono::steady_clock;

// A level on the straight road with an element every 0.1 s: blocks and coins
// in the car's lanes, hazards beside them.
struct CarBench {
    std::unique_ptr<bw::Game> game;
    bw::GameLayer* level = nullptr;
    bw::CarScript* car = nullptr;
    int frame = 0;

    CarBench() {
        bw::Log::setStderr(false);
        bw::registerRunComponents();
        bw::registerCarComponents();
        bw::GameOptions o;
        o.engine.headless = true;
        o.engine.dataDir = (std::filesystem::temp_directory_path() / "bw-bench-car").string();
        o.engine.startTimeMs = 1709798400000;
        game = std::make_unique<bw::Game>(o);
        composeGame(*game);
        bw::GameData::initBefore();
        bw::Config::getConfigData();
        bw::GameData::init();
        bw::GameObject* obj = bw::instantiate("Prefabs/Layers/GameLayer");
        level = obj ? obj->getComponent<bw::GameLayer>() : nullptr;
        if (!level) return;
        level->songAllTime = 400;
        for (int i = 0; i < 3600; ++i) level->restItem.push_back(item(i));
        level->setCar(bw::Consts::CurShopShowTab::Car, 1);
        game->step();
        car = level->obj_car ? level->obj_car->getComponent<bw::CarScript>() : nullptr;
        if (!car) return;
        car->fullBlood = car->curBlood = 1000000;  // hazards must not end the run
        level->startGame();
        press({360, 780});
        for (int i = 0; i < 240; ++i) step();
    }
    ~CarBench() {
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::temp_directory_path() / "bw-bench-car", ec);
    }

    static bw::GameItemData item(int i) {
        auto d = std::make_shared<bw::SongData>();
        d->Index = i;
        d->Time = 1.0f + 0.1f * static_cast<float>(i);
        d->Pos_x = static_cast<float>(i % 5) - 2.0f;
        bw::BlockType type = bw::BlockType::Standard;
        switch (i % 10) {
            case 3: type = bw::BlockType::Coin; break;
            case 7:
                type = bw::BlockType::DiCi;
                d->Pos_x = 4.5f;
                break;
            case 8: type = bw::BlockType::Star; break;
            default: break;
        }
        d->Type = static_cast<int>(type);
        d->rowCount = bw::isRowBlock(type) ? 1 : 0;
        return {d, type, d->Time};
    }
    void press(bw::Vec2 p) { game->engine().inputState().push({bw::PointerEvent::Down, p}); }
    // The finger sweeps from side to side, so every frame steers and some tilt.
    void step() {
        float x = 360 + 300 * std::sin(static_cast<float>(frame++) * 0.08f);
        game->engine().inputState().push({bw::PointerEvent::Move, {x, 780}});
        game->step();
    }
    int liveElements() const {
        int n = 0;
        for (const auto& c : level->block_array->children())
            if (c->activeSelf())
                if (auto* s = c->getComponent<bw::GameItemScript>(); s && s->gameItemData.has()) ++n;
        return n;
    }
};

void report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
}

void BM_CarStepWhileSteering(benchmark::State& state) {
    CarBench bench;
    if (!bench.car) {
        state.SkipWithError("no car");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        bench.step();  // the frame around it, untimed below
        auto t0 = Clock::now();
        bench.car->update(1.0f / 60.0f);
        double secs = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(secs);
        ms.push_back(secs * 1000.0);
    }
    report(state, ms);
}
BENCHMARK(BM_CarStepWhileSteering)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_FrameWithCarContactsAgainst30Elements(benchmark::State& state) {
    CarBench bench;
    if (!bench.car) {
        state.SkipWithError("no car");
        return;
    }
    std::vector<double> ms;
    long liveSum = 0;
    int hitsBefore = bench.level->score;
    for (auto _ : state) {
        auto t0 = Clock::now();
        bench.step();
        double secs = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(secs);
        ms.push_back(secs * 1000.0);
        liveSum += bench.liveElements();
    }
    report(state, ms);
    state.counters["live_elements"] = static_cast<double>(liveSum) / static_cast<double>(ms.size());
    state.counters["points_scored"] = bench.level->score - hitsBefore;
    state.counters["still_gaming"] = bench.level->gameState == bw::Consts::GameState::Gaming ? 1 : 0;
}
BENCHMARK(BM_FrameWithCarContactsAgainst30Elements)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
