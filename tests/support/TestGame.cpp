/*
 * Builds a headless game on its own data folder and steps it frame by frame. Construction only
 * composes the game; boot() must follow before there is a scene to run.
 */
#include "support/TestGame.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/core/Log.h"

namespace bw::test {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int i = 0; i < 100; ++i) {
        auto p = base / ("beatway-test-" + std::to_string(rd()));
        std::error_code ec;
        // False means the name was taken or creation failed, so another random name is tried.
        if (std::filesystem::create_directory(p, ec)) {
            path_ = p.string();
            return;
        }
    }
    path_ = (base / "beatway-test-fallback").string();
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestGame::TestGame(TestGameOptions o) {
    if (o.quietLog) Log::setStderr(false);
    if (o.dataDir.empty()) {
        temp_ = std::make_unique<TempDir>();
        dataDir_ = temp_->path();
    } else {
        dataDir_ = o.dataDir;
    }
    GameOptions go;
    go.engine.headless = true;
    go.engine.dataDir = dataDir_;
    go.engine.fps = o.fps;
    go.engine.width = o.width;
    go.engine.height = o.height;
    go.engine.safeTop = o.safeTop;
    go.engine.startTimeMs = o.startTimeMs;
    go.engine.assetsDir = o.assetsDir.empty() ? std::string(BW_TEST_ASSETS_DIR) : o.assetsDir;
    game_ = std::make_unique<Game>(go);
    composeGame(*game_);
}

TestGame::~TestGame() {
    // Ends the game while its data folder still exists and before logging is switched back on.
    game_.reset();
    Log::setStderr(true);
}

void TestGame::frames(int n) {
    for (int i = 0; i < n; ++i) game_->step();
}

}  // namespace bw::test
