// A fresh headless game in a temporary data folder, for tests.
#pragma once
#include <memory>
#include <string>

#include "boot/GameBoot.h"
#include "frame/Game.h"

namespace bw::test {

// A data folder under the system temp dir, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct TestGameOptions {
    int fps = 60;
    int width = 720, height = 1560, safeTop = 0;
    int64_t startTimeMs = 1709798400000;  // 2024-03-07 08:00 UTC
    std::string dataDir;                  // empty = a fresh temp folder
    std::string assetsDir;                // empty = the shipped assets
    bool quietLog = true;
};

class TestGame {
public:
    explicit TestGame(TestGameOptions o = {});
    ~TestGame();
    Game& game() { return *game_; }
    Engine& engine() { return game_->engine(); }
    const std::string& dataDir() const { return dataDir_; }
    // Builds the single scene, as the program does at start.
    bool boot() { return bootGame(*game_); }
    // Runs n frames.
    void frames(int n);
    // Runs frames until pred() holds or maxFrames pass; answers whether it held.
    template <class P>
    bool runUntil(P pred, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            game_->step();
        }
        return pred();
    }

private:
    std::unique_ptr<TempDir> temp_;
    std::string dataDir_;
    std::unique_ptr<Game> game_;
};

}  // namespace bw::test
