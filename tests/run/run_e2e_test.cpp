// A whole run of a small beat map, headless: built as the loading screen
// builds it, started as the camera's start animation starts it, driven by a
// player who smashes every block and takes every coin and star as the contact
// rules would, and ended by the finish, down to its result line.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "RunFixture.h"
#include "gameplay/GameItemScript.h"
#include "gameplay/ObjectPool.h"
#include "platform/core/Log.h"

using namespace bw;
using bw::test::El;
using bw::test::RunFixture;

namespace {

// What the contact rules do when the car reaches an element it touches.
void touch(GameLayer* gl, GameItemScript* s) {
    GameItemData d = s->gameItemData;
    switch (d.blockType) {
        case BlockType::Standard:
        case BlockType::Move:
            gl->hitBlock(d);
            gl->playHitBlockSound(d);
            s->destroy();
            break;
        case BlockType::Coin:
            gl->playHitBlockSound(d);
            gl->showHitPinZhi(MissBlockData::of(d), 1, "coin");
            s->destroy();
            gl->gold += 10;
            break;
        case BlockType::Star:
            gl->playHitBlockSound(d);
            gl->showHitPinZhi(MissBlockData::of(d), 1, "star");
            s->destroy();
            gl->star += 1;
            break;
        default: break;
    }
}

TEST(RunEndToEnd, ASmallSongFromBuildToTheResultLine) {
    RunFixture f;
    const std::string resultFile = f.tg().dataDir() + "/run.jsonl";
    f.tg().engine().settings().set("result_json", resultFile);
    // Rows of one, two and three blocks, a sliding block, collectables, hazards and cues;
    // the player leaves the row at 4.5 s alone.
    f.writeMap({{1, 1000, -2},
                {1, 1500, -2},
                {1, 1500, 2},
                {2, 2000, 0, 0, "1000"},
                {10, 2200, 1, 1},
                {8, 2600, 0, 0, "2"},
                {1, 3000, -3},
                {1, 3000, 0},
                {1, 3000, 3},
                {14, 3200, 0, 1},
                {9, 3500, 0, 0, "1500"},
                {16, 3600, 0, 0, "1"},
                {11, 3800},
                {1, 4500},
                {10, 5000, -1},
                {12, 5200, 0, 0, "2"},
                {1, 5500}});
    GameLayer* gl = f.build();
    ASSERT_NE(gl, nullptr);
    ASSERT_EQ(gl->restItem.size(), 17u);
    EXPECT_FLOAT_EQ(gl->songAllTime, 6.5f);
    f.tg().frames(30);  // the car setup screen would be up now
    gl->startGame();

    int maxLive = 0;
    for (int frame = 0; frame < 1200 && gl->passTime < gl->songAllTime; ++frame) {
        f.tg().frames(1);
        int live = 0;
        for (const auto& child : gl->block_array->children()) {
            auto* s = child->getComponent<GameItemScript>();
            if (!s || !s->gameItemData.has() || !child->activeSelf()) continue;
            ++live;
            bool due = s->gameItemData.time <= gl->passTime;
            bool skipped = s->gameItemData.songTime() == 4.5f;
            if (due && !skipped) touch(gl, s);
        }
        maxLive = std::max(maxLive, live);
    }
    EXPECT_GE(gl->passTime, gl->songAllTime);
    EXPECT_LE(maxLive, 17);
    EXPECT_TRUE(gl->restItem.empty());

    // Blocks: rows of 1, 2, 1 (sliding), 3, 1 hit whole (8 blocks), the row at 4.5 s missed.
    EXPECT_EQ(gl->grades, (std::array<int, 4>{1, 0, 0, 5}));
    // 8 blocks * 10 + 2 coins * 15 + 1 star * 100
    EXPECT_EQ(gl->score, 80 + 30 + 100);
    EXPECT_EQ(gl->gold, 20);
    EXPECT_EQ(gl->star, 1);
    EXPECT_EQ(gl->comboTotal, 1) << "the miss at 4.5 s reset it; the last row added one";

    // The finish flag, then the end of the finish camera animation.
    gl->isArriveEndFlag = true;
    gl->finishAniEnd();
    f.tg().runUntil([&] { return f.level() == nullptr; }, 400);
    EXPECT_EQ(f.level(), nullptr);

    std::ifstream in(resultFile);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    nlohmann::json r = nlohmann::json::parse(line);
    EXPECT_EQ(r["isSuccess"], true);
    EXPECT_EQ(r["score"], 210);
    EXPECT_EQ(r["gold"], 20);
    EXPECT_EQ(r["star"], 1);
    EXPECT_EQ(r["percent"], 100);
    EXPECT_EQ(r["grades"], nlohmann::json::array({1, 0, 0, 5}));
    EXPECT_FALSE(std::getline(in, line)) << "one line per run";
}

}  // namespace
