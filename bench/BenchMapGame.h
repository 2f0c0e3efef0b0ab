// A headless game on a copy of the shipped assets whose catalogue holds one
// song, kBenchSong, playing the given beat-map text; for the benchmarks that
// build levels from maps of their own.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "boot/GameBoot.h"
#include "frame/Game.h"
#include "gameplay/GameLayer.h"
#include "gameplay/RunComponents.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"

namespace bwbench {

// Lays out a temporary asset folder that links to the shipped files but has its own song list and
// beat map, then boots a headless game on it. Levels of the one song are then built on demand from
// that running game, and the game is taken down before its folder.
constexpr int kBenchSong = 9001;

struct BenchMapGame {
    std::filesystem::path root;
    std::unique_ptr<bw::Game> game;

    explicit BenchMapGame(const std::string& mapText) {
        namespace fs = std::filesystem;
        bw::Log::setStderr(false);
        bw::registerRunComponents();
        root = fs::temp_directory_path() / ("bw-bench-map-" + std::to_string(std::random_device{}()));
        fs::path shipped;
        {
            // A short-lived engine with default options, used only to learn where the shipped
            // assets are. The block ends it before the real game is made.
            bw::Engine probe(bw::EngineOptions{});
            shipped = probe.resources().root();
        }
        fs::create_directories(root / "assets" / "datas");
        // The datas folder is made for real and its files linked one by one, so that files written
        // there land in the temporary folder and not in the shipped one.
        for (const auto& e : fs::directory_iterator(shipped))
            if (e.path().filename() != "datas")
                fs::create_directory_symlink(e.path(), root / "assets" / e.path().filename());
        // The song list must not be linked, because opening it for writing below would follow the
        // link and overwrite the shipped list.
        for (const auto& e : fs::directory_iterator(shipped / "datas"))
            if (e.path().filename() != "songlist_uitest.json")
                fs::create_symlink(e.path(), root / "assets" / "datas" / e.path().filename());
        nlohmann::json song = {{"song_id", kBenchSong},
                               {"song_note", "bench_map"},
                               {"song_mp3", "bench_map"},
                               {"song_name", "Bench"},
                               {"unlocktype", "1&0&0&0"},
                               {"isLocal", 1},
                               {"scene", 1},
                               {"hp", 3}};
        // Each unnamed stream closes at the end of its statement, so both files are complete
        // before the game boots.
        std::ofstream(root / "assets" / "datas" / "songlist_uitest.json") << nlohmann::json::array({song}).dump();
        std::ofstream(root / "assets" / "datas" / "bench_map.json") << mapText;

        bw::GameOptions o;
        o.engine.headless = true;
        o.engine.dataDir = (root / "data").string();
        o.engine.assetsDir = (root / "assets").string();
        o.engine.startTimeMs = 1709798400000;
        game = std::make_unique<bw::Game>(o);
        bootGame(*game);
        game->step();  // the start-up screen loads the profile
    }
    ~BenchMapGame() {
        // The game must go before the folder it runs on; left to the member's own destruction it
        // would outlive the files. remove_all deletes the links without following them, and the
        // error code keeps a failed removal from throwing.
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    BenchMapGame(const BenchMapGame&) = delete;
    BenchMapGame& operator=(const BenchMapGame&) = delete;

    // A new level of kBenchSong, built as the loading screen hands over.
    bw::GameLayer* build() {
        // Gives null when the prefab cannot be made or has no GameLayer, so callers check before
        // use.
        bw::GameObject* obj = bw::instantiate("Prefabs/Layers/GameLayer");
        bw::GameLayer* gl = obj ? obj->getComponent<bw::GameLayer>() : nullptr;
        if (gl) gl->init(kBenchSong, 0);
        return gl;
    }
};

}  // namespace bwbench
