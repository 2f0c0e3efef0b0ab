#include "RunFuzzEntry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "boot/GameBoot.h"
#include "frame/Game.h"
#include "gameplay/GameLayer.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace bw::fuzz {

namespace {
const std::string& workDir() {
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("beatway-runfuzz-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    return dir;
}
}  // namespace

void beatMapRun(const uint8_t* data, size_t size, int runFrames) {
    Log::setStderr(false);
    std::string dir = workDir() + "/data";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string map = workDir() + "/map.json";
    std::ofstream(map, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        // A player past the first runs: no guide picture holds the loading screen.
        KeyValueStore store(dir + "/store.db");
        store.setInt("playCount", 5);
    }
    GameOptions o;
    o.engine.headless = true;
    o.engine.dataDir = dir;
    o.engine.startTimeMs = 1709798400000;
    o.songId = 1001;
    o.beatmapFile = map;
    o.autoplay = "full";
    Game game(o);
    if (!bootGame(game)) std::abort();
    // Boot and loading take a few hundred frames; a map with nothing to play never starts a run.
    int frames = 0, idle = 0;
    while (frames < 700) {
        GameLayer* run = GameLayer::s_instance();
        if (run && run->gameState != Consts::GameState::Ready) break;
        if (run && run->restItem.empty() && ++idle > 60) return;
        if (!game.step()) return;
        ++frames;
    }
    for (int i = 0; i < runFrames && game.step(); ++i) {
    }
}

}  // namespace bw::fuzz
