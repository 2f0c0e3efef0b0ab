// Spawning elements shortly before the car reaches them, and what is spawned for each kind.
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "gameplay/GameItemScript.h"
#include "gameplay/ObjectPool.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"

using namespace bw;
using bw::test::El;
using bw::test::RunFixture;

namespace {

// The element type of a standard block, kept short because map entries are written as type and
// then time in milliseconds.
constexpr int S = 1;

TEST(RunSpawn, ElementsAppearWithinTheLeadOfTheGraphicsSetting) {
    struct Case {
        int graphic;
        float lead;
        // With a lead of 1.5 s only the block at 1 s is due; with 3 s the blocks at 1, 2 and 3 s
        // are.
        size_t firstFrame;  // blocks at 1..6 s due within the lead of the first frame
    };
    for (const Case& c : {Case{1, 1.5f, 1}, Case{2, 3.0f, 3}}) {
        RunFixture f;
        f.setGraphic(c.graphic);
        f.writeMap({{S, 1000}, {S, 2000}, {S, 3000}, {S, 4000}, {S, 5000}, {S, 6000}});
        GameLayer* gl = f.build();
        // Frames pass here without a start, to show that the level alone does not spawn anything.
        f.tg().frames(5);
        EXPECT_TRUE(f.live(BlockType::Standard).empty()) << "nothing spawns before the run starts";
        gl->startGame();
        f.tg().frames(1);
        EXPECT_FLOAT_EQ(gl->tiqianAddTime, c.lead);
        EXPECT_EQ(f.live(BlockType::Standard).size(), c.firstFrame) << c.graphic;
        EXPECT_EQ(gl->restItem.size(), 6 - c.firstFrame);
        // Each later element appears on the first frame its time is within the lead.
        f.runTo(4.0f - c.lead - 0.05f);
        // The clock stands 0.05 s short of the moment the 4 s block is due, so times up to 3.95 s
        // are covered. With the 1.5 s lead the blocks at 2 and 3 s have been added to the first,
        // with the 3 s lead none has; both ways three are left.
        EXPECT_EQ(gl->restItem.size(), 6 - c.firstFrame - (c.graphic == 1 ? 2 : 0)) << c.graphic;
        f.runTo(4.0f - c.lead + 0.02f);
        // The clock is now 0.02 s past that moment: the 4 s block has left the queue and the 5 s
        // one is at its front.
        EXPECT_EQ(gl->restItem.front().songTime(), 5.0f) << c.graphic;
    }
}

TEST(RunSpawn, EveryElementAlreadyWithinTheLeadAtTheStartSpawnsOnTheFirstFrame) {
    RunFixture f;
    f.setCalibration(-200);  // everything 0.2 s later on the road
    // With the calibration the elements fall at 0.2, 0.7, 1.2, 2.7, 3.0 and 3.7 s. All but the
    // last must leave the queue in a single frame, not one per frame.
    f.writeMap({{S, 0}, {10, 500}, {S, 1000}, {14, 2500}, {S, 2800}, {S, 3500}});
    GameLayer* gl = f.buildAndStart();
    f.tg().frames(1);
    // 2.8 s + 0.2 s is 3.0 s: at the edge of the lead after one frame; 3.5 s is beyond it.
    EXPECT_EQ(gl->restItem.size(), 1u);
    // These are the blocks written at 0, 1 and 2.8 s; a time of 0 is as valid as the others.
    EXPECT_EQ(f.live(BlockType::Standard).size(), 3u);
    EXPECT_EQ(f.live(BlockType::Coin).size(), 1u);
    EXPECT_EQ(f.live(BlockType::Star).size(), 1u);
}

// The queue is taken from its front only and is not sorted. With a 3 s lead the 5 s block is due
// at 2 s, and until then it holds back the 1 s block behind it.
TEST(RunSpawn, AnElementOutOfTimeOrderWaitsBehindTheOneBeforeIt) {
    RunFixture f;
    f.writeMap({{S, 5000}, {S, 1000}, {S, 6000}});
    GameLayer* gl = f.buildAndStart();
    f.tg().frames(1);
    EXPECT_TRUE(f.live(BlockType::Standard).empty()) << "the early block is behind a later one";
    f.runTo(2.0f);
    auto blocks = f.live(BlockType::Standard);
    ASSERT_EQ(blocks.size(), 2u) << "both spawn on the frame the later one is due";
    EXPECT_EQ(gl->restItem.size(), 1u);
    // The early block, spawned behind the car, is missed and handed back at once.
    f.tg().frames(4);
    // The block left is the one at 5 s, and the early one has been counted as a missed row.
    EXPECT_EQ(f.live(BlockType::Standard).size(), 1u);
    EXPECT_EQ(gl->grades[0], 1);
}

// The bad element stands first in each map, so a failure that stopped the queue would keep the
// block and the coin behind it from appearing.
TEST(RunSpawn, KindsWithoutAnObjectOrWithBadParametersAreDroppedAndTheRestGoOn) {
    struct Case {
        const char* what;
        El bad;
        const char* logged;  // a fragment of the line that reports it
    };
    const Case cases[] = {
        {"a ramp of no side", {3, 500, 0, 0, "X"}, "toast: 当前是跳跃块0  Other配置出错"},
        {"a ramp without its side", {3, 500}, "toast: 当前是跳跃块0  Other配置出错"},
        // A parameter its kind cannot use is reported as the level is built.
        {"a sliding block without a slide time", {2, 500, 0, 0, "fast"}, "toast: 当前是元素0  Other配置出错"},
        {"a sliding block of no time at all", {2, 500, 0, 0, "0"}, "toast: 当前是元素0  Other配置出错"},
        {"a hammer of no swing", {8, 500, 0, 0, "-2"}, "toast: 当前是元素0  Other配置出错"},
        {"a cross of no turn", {9, 500, 0, 0, "1e999"}, "toast: 当前是元素0  Other配置出错"},
        {"a glass barrier of no colour", {12, 500, 0, 0, "blue"}, "toast: 当前是元素0  Other配置出错"},
        {"a glass barrier of a fractional colour", {12, 500, 0, 0, "2.5"}, "toast: 当前是元素0  Other配置出错"},
        {"a spiral road", {4, 500, 0, 0, "9000"}, "未知元素类型：LuoXuanRoad"},
        {"an opening door", {6, 500}, "未知元素类型：OpenDoor"},
        {"a line", {100, 500}, "未知元素类型：Line"},
        {"a kind no map has", {77, 500}, "未知元素类型：77"},
    };
    for (const Case& c : cases) {
        RunFixture f;
        f.writeMap({c.bad, {S, 600}, {10, 700}});
        // The capture has to begin before the level is built, because parameter errors are logged
        // during the build and unknown kinds only when the element is due.
        LogCapture log;
        GameLayer* gl = f.buildAndStart();
        f.tg().frames(1);
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
        // An empty queue shows that the bad element was removed too and is not tried again on
        // later frames.
        EXPECT_TRUE(gl->restItem.empty()) << c.what;
        EXPECT_EQ(f.live(BlockType::Standard).size(), 1u) << c.what;
        EXPECT_EQ(f.live(BlockType::Coin).size(), 1u) << c.what;
        EXPECT_TRUE(f.live(static_cast<BlockType>(c.bad.type)).empty()) << c.what;
    }
}

TEST(RunSpawn, CueKindsSpawnNothingAndStayQuiet) {
    RunFixture f;
    // All nine times are under one second, so every cue is due on the first frame.
    f.writeMap({{5, 100},
                {7, 200, 0, 0, "9000_1"},
                {13, 300},
                {15, 400, 0, 0, "a"},
                {16, 500, 0, 0, "1"},
                {17, 600},
                {18, 700, 0, 0, "2"},
                {19, 800},
                {20, 900, 0, 0, "end"}});
    GameLayer* gl = f.buildAndStart();
    EXPECT_TRUE(gl->isHaveCurve);
    // Starting the capture after the build limits the count to what spawning logs.
    LogCapture log;
    f.tg().frames(1);
    EXPECT_TRUE(gl->restItem.empty());
    EXPECT_EQ(log.count("未知元素类型"), 0);
    int spawned = 0;
    // Goes through the holder's children itself instead of asking for one kind, so an object
    // spawned for any of the nine cues would be counted. Children without a GameItemScript are not
    // elements and are passed over.
    for (const auto& c : gl->block_array->children())
        if (c->getComponent<GameItemScript>()) ++spawned;
    EXPECT_EQ(spawned, 0);
}

TEST(RunSpawn, StandardBlocksComeFromThePoolAndComeBackWithTheirColliderOn) {
    RunFixture f;
    f.writeMap({{S, 500}, {S, 4000}});
    GameLayer* gl = f.buildAndStart();
    f.tg().frames(1);
    auto first = f.live(BlockType::Standard);
    ASSERT_EQ(first.size(), 1u);
    GameObject* block = first[0];
    // A hit switches the block's collider off and hands the block back.
    auto* collider = block->child(0)->getComponent<BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(block->child(0)->tag(), "Block");
    // Does by hand what a hit does, so that the reuse below has a switched-off collider to turn on
    // again.
    collider->setEnabled(false);
    block->getComponent<GameItemScript>()->destroy();
    EXPECT_FALSE(block->activeSelf());
    EXPECT_EQ(ObjectPool::getInstance().list_standard.size(), 1u);

    // The second block, at 4 s, is due at 1 s with the 3 s lead, so it has spawned by now and
    // could take the freed object.
    f.runTo(1.1f);
    auto second = f.live(BlockType::Standard);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], block) << "the free block is used again";
    EXPECT_TRUE(collider->enabled());
    // The reused object must carry the new element's time, not the 0.5 s of its first use.
    EXPECT_FLOAT_EQ(second[0]->getComponent<GameItemScript>()->time, 4.0f);
    // The list has one entry both while the block is free and while it is in use. Taking a block
    // does not remove it from the list, and no second one was made.
    EXPECT_EQ(ObjectPool::getInstance().list_standard.size(), 1u);
    (void)gl;
}

// Callers have to expect null in two cases: no level has been built yet, or the kind is not
// pooled.
TEST(RunSpawn, ThePoolWithoutALevelAnswersNoneWithAToast) {
    RunFixture f;
    ObjectPool& pool = ObjectPool::getInstance();
    LogCapture log;
    EXPECT_EQ(pool.getGameItem(BlockType::Standard), nullptr);
    EXPECT_TRUE(log.contains("toast: ObjectPool.gameLayer == null"));
    f.writeMap({{S, 500}});
    f.build();
    EXPECT_EQ(ObjectPool::getInstance().getGameItem(BlockType::Coin), nullptr) << "only standard blocks are pooled";
}

}  // namespace
