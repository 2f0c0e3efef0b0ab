// Blocks that go past unhit: when they are recorded, how rows are judged as missed.
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "gameplay/GameItemScript.h"

using namespace bw;
using bw::test::El;
using bw::test::RunFixture;

namespace {

// Steps a run to chosen clock times and follows an unhit block from its missed flag, through
// missBlockData, to a count in grades[0]. The flag is set by the block's script, and a separate
// check empties the list and judges the row, so the tests leave some time between the two.
// Calibration moves a block on the road but not the time its miss is counted from. The last tests
// smash a block already judged and plant a miss during a pause.
TEST(RunMisses, AnUnhitBlockIsRecordedOnceATenthOfASecondAfterItsOwnTime) {
    struct Case {
        int calibration;
        float roadTime;  // where the block stands on the road
    };
    // Calibration is in milliseconds and is subtracted: 10 - 0.1 = 9.9 and 10 + 0.2 = 10.2.
    for (const Case& c : {Case{0, 10.0f}, Case{100, 9.9f}, Case{-200, 10.2f}}) {
        RunFixture f;
        f.setCalibration(c.calibration);
        f.writeMap({{1, 10000}, {1, 20000}});
        GameLayer* gl = f.buildAndStart();
        f.runTo(8.0f);
        auto blocks = f.live(BlockType::Standard);
        ASSERT_EQ(blocks.size(), 1u) << c.calibration;
        GameObject* block = blocks[0];
        EXPECT_NEAR(block->transform().position().z, c.roadTime * gl->block_juli_beishu, 1e-2) << c.calibration;
        // The miss window counts from the element's own time, whatever the calibration.
        f.runTo(10.08f);
        EXPECT_TRUE(gl->missBlockData.empty()) << c.calibration;
        EXPECT_EQ(gl->grades[0], 0);
        f.runTo(10.12f);
        EXPECT_TRUE(block->getComponent<GameItemScript>()->isMiss) << c.calibration;
        f.runTo(10.2f);  // the next miss check
        EXPECT_EQ(gl->grades[0], 1) << c.calibration;
        EXPECT_TRUE(gl->missBlockData.empty());
        f.runTo(10.9f);
        EXPECT_EQ(gl->grades[0], 1) << "judged once";
        EXPECT_TRUE(block->activeSelf());
        f.runTo(11.02f);
        f.tg().frames(1);
        // A pooled object is switched off and not deleted, so the pointer taken at 8 s can still
        // be read.
        EXPECT_FALSE(block->activeSelf()) << "back in the pool a second after its time";
    }
}

TEST(RunMisses, AWholeRowThatWentPastIsOneMissAndResetsTheCombo) {
    RunFixture f;
    f.writeMap({{1, 1000}, {2, 1000, 0, 0, "800"}, {1, 1000}, {1, 5000}});
    GameLayer* gl = f.buildAndStart();
    // Starts from a combo above zero so that the reset can be seen.
    gl->comboTotal = 7;
    f.runTo(1.3f);
    // Three blocks share the time 1 s, a sliding one among them, yet they count as one miss.
    EXPECT_EQ(gl->grades[0], 1);
    EXPECT_EQ(gl->comboTotal, 0);
    EXPECT_EQ(gl->score, 0);
    EXPECT_TRUE(gl->missBlockData.empty());
}

TEST(RunMisses, ABlockSmashedAfterItsMissIsJudgedTwiceWhenTheRoadPutsItLate) {
    RunFixture f;
    f.setCalibration(-200);
    f.writeMap({{1, 10000}, {1, 20000}});
    GameLayer* gl = f.buildAndStart();
    // Lies between the miss at 10.1 s and the block's place on the road at 10.2 s.
    f.runTo(10.18f);
    EXPECT_EQ(gl->grades[0], 1) << "recorded missed before the car reaches it";
    GameObject* block = f.live(BlockType::Standard).at(0);
    auto* s = block->getComponent<GameItemScript>();
    gl->hitBlock(s->gameItemData);
    s->destroy();
    f.tg().frames(4);
    // The block is a row of its own, so hitting it is the whole row and gives the top grade.
    EXPECT_EQ(gl->grades[3], 1) << "and its smash shows its grade as well";
    EXPECT_EQ(gl->score, 10);
}

TEST(RunMisses, PausingStopsTheClockAndTheMissCheck) {
    RunFixture f;
    f.writeMap({{1, 1000}, {1, 5000}});
    GameLayer* gl = f.buildAndStart();
    f.runTo(0.5f);
    gl->gamePause();
    EXPECT_EQ(gl->gameState, Consts::GameState::Pause);
    const float stopped = gl->passTime;
    // Plants a miss by hand: it must still be waiting after 120 frames, which shows that the check
    // stands still along with the clock.
    gl->missBlockData.push_back({BlockType::Standard, 0.4f, 1});
    f.tg().frames(120);
    EXPECT_EQ(gl->passTime, stopped);
    EXPECT_EQ(gl->missBlockData.size(), 1u);
    EXPECT_EQ(gl->grades[0], 0);
    EXPECT_EQ(f.live(BlockType::Standard).size(), 1u) << "nothing spawns or leaves while paused";
    gl->gameResume();
    EXPECT_EQ(gl->gameState, Consts::GameState::Gaming);
    // Four frames take the clock only to about 0.57 s, before the block at 1 s can be missed, so
    // the miss counted is the planted one.
    f.tg().frames(4);
    EXPECT_EQ(gl->grades[0], 1);
    EXPECT_GT(gl->passTime, stopped);
}

}  // namespace
