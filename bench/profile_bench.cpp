// A first launch's profile load on an empty store: the catalogue tables read
// on first use and one record written per catalogue row. Target: median
// under 50 ms. Uses the shipped tables when they are there; otherwise a
// generated catalogue of the shipped size (the counters say which).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "config/SongListEntity.h"
#include "frame/Game.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "profile/Config.h"
#include "profile/GameData.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The random suffix keeps repeated or parallel runs from sharing a folder. The caller has to
// remove it.
fs::path tempFolder(const std::string& what) {
    fs::path p = fs::temp_directory_path() / ("bw-bench-" + what + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(p);
    return p;
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement and can
// be read as soon as this returns.
void writeTable(const fs::path& assets, const std::string& name, const json& rows) {
    fs::create_directories(assets / "datas");
    std::ofstream(assets / "datas" / (name + ".json")) << rows.dump();
}

// 120 songs, 36 cars with 6 paints each, 40 stickers, 40 wheels.
void writeCatalogue(const fs::path& assets) {
    // The loops below add up to 120 + 36 + 216 + 40 + 40 = 452 rows.
    json songs = json::array(), cars = json::array(), paints = json::array(), stickers = json::array(),
         wheels = json::array();
    for (int i = 0; i < 120; ++i)
        songs.push_back({{"song_id", 1001 + i},
                         {"song_name", "Song " + std::to_string(i)},
                         {"song_note", "map" + std::to_string(i)},
                         {"unlocktype", i < 4 ? "1&0&0&0" : "0&300&0&1"},
                         {"audition", "30_45"}});
    for (int c = 1; c <= 36; ++c) {
        cars.push_back({{"id", c},
                        {"unlocktype", c == 1 ? "1&0&0&0" : "0&2000&0&0"},
                        {"name", "Car"},
                        {"hp", 3},
                        {"quality", 1 + c % 4}});
        // Paint ids are the car's id times ten plus k. As k stays below 10 they cannot collide:
        // car 1 has 10 to 15, car 36 has 360 to 365.
        for (int k = 0; k < 6; ++k)
            paints.push_back({{"id", c * 10 + k},
                              {"carId", c},
                              {"unlocktype", k == 0 ? "1&0&0&0" : "0&500&0&0"},
                              {"r", 200},
                              {"g", 40},
                              {"b", 10}});
    }
    for (int i = 1; i <= 40; ++i) {
        stickers.push_back(
            {{"id", i}, {"unlocktype", i == 1 ? "1&0&0&0" : "0&400&0&0"}, {"addGold", 0.05}, {"quality", 1}});
        wheels.push_back(
            {{"id", i}, {"unlocktype", i == 1 ? "1&0&0&0" : "0&400&0&0"}, {"addScore", 0.05}, {"quality", 1}});
    }
    writeTable(assets, "songlist_uitest", songs);
    writeTable(assets, "car", cars);
    writeTable(assets, "paint", paints);
    writeTable(assets, "sticker", stickers);
    writeTable(assets, "wheel", wheels);
}

// Starts a game with the default assets folder and looks for the song table alone, which stands
// for the whole catalogue. The inner block destroys the game before its data folder is deleted.
bool shippedCatalogue() {
    bw::GameOptions o;
    o.engine.dataDir = tempFolder("probe").string();
    bool found = false;
    {
        bw::Game game(o);
        found = bw::Resources::get().exists("datas/songlist_uitest", ".json");
    }
    fs::remove_all(o.engine.dataDir);
    return found;
}

// Times GameData::init() alone. Each iteration gets a new data folder, so the store starts empty,
// and the timer is stopped while the game is built, the results are counted and everything is torn
// down.
void BM_FirstLaunchProfileLoad(benchmark::State& state) {
    bw::Log::setStderr(false);
    bool shipped = shippedCatalogue();
    fs::path assets;
    if (!shipped) {
        assets = tempFolder("assets");
        writeCatalogue(assets);
    }
    size_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::path data = tempFolder("data");
        {
            bw::GameOptions o;
            o.engine.dataDir = data.string();
            if (!shipped) o.engine.assetsDir = assets.string();
            bw::Game game(o);
            bw::Config::getConfigData();
            bw::Engine::current().store();  // opening the database is the boot's cost, not the records'
            state.ResumeTiming();
            bw::GameData::init();
            state.PauseTiming();
            // Counted while the game still exists and the timer is stopped. The last iteration's
            // sum is what gets reported.
            records = bw::GameData::songDataList().size() + bw::GameData::carDataList().size() +
                      bw::GameData::paintDataList().size() + bw::GameData::stickerDataList().size() +
                      bw::GameData::wheelDataList().size();
        }
        fs::remove_all(data);
        // The next iteration opens with PauseTiming, which expects a running timer, so it has to
        // be started again here, after the cleanup.
        state.ResumeTiming();
    }
    // The path stays empty when the shipped tables are used, so only a generated folder is ever
    // deleted.
    if (!assets.empty()) fs::remove_all(assets);
    state.counters["records"] = static_cast<double>(records);
    state.counters["shipped_tables"] = shipped ? 1 : 0;
}
// Ten loads in each of five repetitions, 50 in all. Only the aggregates are printed, and their
// median is the figure to hold against the target.
BENCHMARK(BM_FirstLaunchProfileLoad)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
