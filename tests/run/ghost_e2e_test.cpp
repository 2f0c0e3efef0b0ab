// The ghost car over whole runs, booted as the program boots and played by the
// autopilot: the first run of a song stores its line, the next run is raced
// by that line's ghost, and runs that are not a new best leave the file as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>

#include "boot/GameBoot.h"
#include "frame/Game.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GhostCarScript.h"
#include "gameplay/GhostPathFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestGame.h"
#include "util/MyFileUtil.h"

using namespace bw;
using bw::test::TempDir;

namespace {

constexpr int kSong = 1004;

std::unique_ptr<Game> bootRuns(const std::string& dataDir, int runs, const std::string& resultFile) {
    GameOptions o;
    o.engine.headless = true;
    o.engine.dataDir = dataDir;
    o.engine.assetsDir = std::string(BW_SOURCE_DIR) + "/assets";
    o.songId = kSong;
    o.autoplay = "full";
    o.runs = runs;
    o.resultJson = resultFile;
    auto game = std::make_unique<Game>(o);
    if (!bootGame(*game)) return nullptr;
    return game;
}

std::vector<nlohmann::json> results(const std::string& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(GhostEndToEnd, TheSecondRunRacesTheFirstRunsGhostAndRunsThatAreNoBestKeepItsFile) {
    Log::setStderr(false);
    TempDir data;
    {
        // A returning player with ghost recording switched on.
        KeyValueStore store(data.path() + "/store.db");
        store.setInt("isChoiceFirstCar", 1);
        store.setInt("playCount", 5);
        store.setInt("isRecordPath", 1);
    }
    const std::string resultFile = data.path() + "/r.jsonl";
    const std::string file = data.path() + "/download/ghostPath-" + std::to_string(kSong) + ".json";

    {
        auto game = bootRuns(data.path(), 1, resultFile);
        ASSERT_NE(game, nullptr);
        game->run(200000);
    }
    const std::string first = MyFileUtil::ReadFileByLine(file);
    std::vector<GhostPathData> stored;
    std::string why;
    ASSERT_TRUE(GhostPathFile::parse(first, stored, why)) << why;
    ASSERT_GT(stored.size(), 20u) << "the autopilot steers through the song";
    std::vector<float> storedX;
    for (const GhostPathData& s : stored)
        if (s.t > 0.2f) storedX.push_back(s.x);

    // Two more runs: the first of them watched frame by frame.
    auto game = bootRuns(data.path(), 2, resultFile);
    ASSERT_NE(game, nullptr);
    std::vector<float> seenX;
    int ghostFrames = 0, offTheMark = 0;
    float lastZ = -1;
    bool movedOn = true;
    Ref<GhostCarScript> watched;  // the second run's ghost; the third run gets one of its own
    bool sawGhost = false;
    for (int frame = 0; frame < 200000 && results(resultFile).size() < 3; ++frame) {
        if (!game->step()) break;
        GhostCarScript* g = GhostCarScript::s_instance();
        GameLayer* run = GameLayer::s_instance();
        if (g && !sawGhost) {
            watched = g;
            sawGhost = true;
        }
        if (!g || g != watched.get() || !run || run->gameState != Consts::GameState::Gaming || g->isArriveEndFlag)
            continue;
        ++ghostFrames;
        float x = g->carParent->transform().localPosition().x;
        if ((!seenX.empty() || x != 0) && (seenX.empty() || seenX.back() != x)) seenX.push_back(x);
        // On this straight road: a fifth of a second ahead of the player, at 80 units a second.
        float z = g->gameObject()->transform().position().z;
        float want = std::min(run->passTime + 0.2f, run->songAllTime) * 80;
        if (std::fabs(z - want) > 80.0f / 60 + 0.01f) ++offTheMark;
        if (z < lastZ) movedOn = false;
        lastZ = z;
    }
    game.reset();

    EXPECT_GT(ghostFrames, 60 * 30) << "the ghost drives beside the second run";
    EXPECT_EQ(offTheMark, 0);
    EXPECT_TRUE(movedOn);
    // The offsets it took are the stored ones, in their order (repeats of one value merge).
    std::vector<float> storedRuns;
    for (float x : storedX)
        if (storedRuns.empty() || storedRuns.back() != x) storedRuns.push_back(x);
    EXPECT_EQ(seenX, storedRuns);

    auto lines = results(resultFile);
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& r : lines) {
        EXPECT_EQ(r["score"], lines[0]["score"]) << "the ghost changes nothing in the run";
        EXPECT_EQ(r["grades"], lines[0]["grades"]);
    }
    EXPECT_EQ(MyFileUtil::ReadFileByLine(file), first) << "no new best: the first run's file, byte for byte";
    Log::setStderr(true);
}

}  // namespace
