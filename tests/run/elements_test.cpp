// Each kind of element on the road: where it stands, how it moves, hints and removal.
#include <gtest/gtest.h>

#include <cmath>

#include "RunFixture.h"
#include "gameplay/GameItemScript.h"
#include "profile/GameData.h"

using namespace bw;
using bw::test::El;
using bw::test::RunFixture;

namespace {

// Writes small beat maps, steps the run frame by frame and reads the live elements back from the
// scene. A map row gives kind, time in milliseconds, sideways offset, height and a text parameter,
// of which the trailing ones may be left out. The tests fetch an element through a helper that
// yields null unless exactly one of its kind is live, so the null check after it catches a missing
// element and a duplicate alike. Motion is then sampled at frame counts from the spawn, at 60
// frames a second.
GameItemScript* only(RunFixture& f, BlockType kind) {
    auto list = f.live(kind);
    return list.size() == 1 ? list[0]->getComponent<GameItemScript>() : nullptr;
}

Vec3 local(GameObject* o) { return o->transform().localPosition(); }

// Compares each axis by itself and goes on after a mismatch, so one failure reports every axis
// that is off, with the element's name.
void expectNear(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3) << what;
}

TEST(RunElements, EachKindStandsAtItsTimeWithItsOffsets) {
    RunFixture f;
    // At 80 units per second on the straight road, 2 s is 160 units along it.
    f.writeMap({{1, 2000, 1.5f},
                {10, 2000, 2, 1},
                {14, 2000, -1, 0.5f},
                {3, 2000, -2, 0, "M"},
                {8, 2000, 3, 0, "2"},
                {9, 2000, -3, 0, "1200"},
                {11, 2000, 0.5f},
                {12, 2000, 0, 2, "2"},
                {1, 5000}});
    GameLayer* gl = f.buildAndStart();
    f.tg().frames(1);
    const float z = 2.0f * gl->block_juli_beishu;

    GameItemScript* block = only(f, BlockType::Standard);
    ASSERT_NE(block, nullptr);
    // The block's root stays on the middle of the road and its body, child 0, carries the sideways
    // offset. The block at 5 s must not be live yet, or the lookup above would give null.
    expectNear(block->transform().position(), {0, 0, z}, "block");
    expectNear(local(block->gameObject()->child(0)), {1.5f, 0, 0}, "block body");
    EXPECT_FLOAT_EQ(block->time, 2.0f);

    GameItemScript* coin = only(f, BlockType::Coin);
    ASSERT_NE(coin, nullptr);
    // Here the root itself carries the offset, and the map's height of 1 comes out as 2. The star
    // below is lifted by 1 in the same way, from 0.5 to 1.5.
    expectNear(coin->transform().position(), {2, 2, z}, "coin");

    GameItemScript* star = only(f, BlockType::Star);
    ASSERT_NE(star, nullptr);
    expectNear(star->transform().position(), {-1, 1.5f, z}, "star");
    EXPECT_FLOAT_EQ(star->gameObject()->child(0)->transform().localScale().x, 1.5f);
    EXPECT_EQ(star->gameObject()->tag(), "Star");

    GameItemScript* ramp = only(f, BlockType::Jump);
    ASSERT_NE(ramp, nullptr);
    expectNear(ramp->transform().position(), {-2, 0, z}, "ramp");
    EXPECT_EQ(ramp->gameObject()->name(), "Jump_M");

    GameItemScript* hammer = only(f, BlockType::DaBaiChui);
    ASSERT_NE(hammer, nullptr);
    // As with the block, the offset sits on a part below the root. The map gives this hammer and
    // the cross no height, so 4.6 and 3.3 are the heights they hang at by themselves.
    expectNear(local(hammer->gameObject()->find("dabaichui")), {3, 4.6f, 0}, "hammer pivot");
    EXPECT_EQ(hammer->gameObject()->find("dabaichui/hammer")->tag(), "DaBaiChui");

    GameItemScript* cross = only(f, BlockType::ShiZiJia);
    ASSERT_NE(cross, nullptr);
    expectNear(local(cross->gameObject()->child(0)), {-3, 3.3f, 0}, "cross");

    GameItemScript* spikes = only(f, BlockType::DiCi);
    ASSERT_NE(spikes, nullptr);
    expectNear(local(spikes->gameObject()->child(0)), {0.5f, 0, 0}, "spikes");
    EXPECT_EQ(spikes->gameObject()->child(0)->tag(), "DiCi");

    GameItemScript* glass = only(f, BlockType::PingZhang);
    ASSERT_NE(glass, nullptr);
    expectNear(local(glass->gameObject()->find("plane")), {0, 3.54f, 0}, "glass");
    EXPECT_EQ(glass->gameObject()->find("plane")->tag(), "pingzhang");
}

TEST(RunElements, ASlidingBlockGoesTwoUnitsEachWayInItsCycle) {
    RunFixture f;
    f.writeMap({{2, 2500, 1, 0, "1000"}});
    f.buildAndStart();
    f.tg().frames(1);  // spawned; its slide starts with the next frames
    GameItemScript* move = only(f, BlockType::Move);
    ASSERT_NE(move, nullptr);
    // The slide moves the body inside the root, so its local x shows the motion alone, without the
    // place on the road.
    GameObject* body = move->gameObject()->child(0);
    EXPECT_EQ(body->tag(), "BlockMove");
    struct Sample {
        int frames;  // after the spawn
        float x;
    };
    // 2 units out in 0.5 s, 4 across in 1 s, back in 0.5 s: a 2 s cycle around x = 1.
    const Sample samples[] = {{15, 2.0f}, {30, 3.0f}, {60, 1.0f}, {90, -1.0f}, {120, 1.0f}, {150, 3.0f}};
    int done = 0;
    for (const Sample& s : samples) {
        // Samples count from the spawn while frames() advances by a number, so only the difference
        // is run: 15, 15, then 30 each time.
        f.tg().frames(s.frames - done);
        done = s.frames;
        // The block covers 4 units a second, about 0.07 a frame, so 0.15 allows for some two
        // frames of lag.
        EXPECT_NEAR(body->transform().localPosition().x, s.x, 0.15) << "after " << s.frames << " frames";
    }
}

// The hammer's arm points down in its start pose; a swing turns it half round about x.
float armUp(GameObject* pivot) { return pivot->transform().localRotation().rotate({0, -1, 0}).y; }

// Four swings of 0.75 s fill the 3 s until the car arrives, which is why the start pose falls on
// the element's time. The third sample, 56 frames or 0.93 s, is 0.18 s into the second swing and
// reads like the first: a swing starts over from the start pose and does not turn back.
TEST(RunElements, AHammerSwingsSoThatItIsInItsStartPoseWhenTheCarArrives) {
    RunFixture f;
    // Spawned 3 s ahead with factor 2: each swing takes 3 * 0.5 / 2 = 0.75 s.
    f.writeMap({{8, 3000, 0, 0, "2"}});
    f.buildAndStart();
    f.tg().frames(1);
    GameItemScript* hammer = only(f, BlockType::DaBaiChui);
    ASSERT_NE(hammer, nullptr);
    GameObject* pivot = hammer->gameObject()->find("dabaichui");
    EXPECT_TRUE(hammer->tween_dabaichui.isActive());
    // The arm's y is minus the cosine of the turn, so about -0.71 at 45 degrees and +0.71 at 135.
    const float c45 = std::cos(45 * kDeg2Rad);
    struct Sample {
        int frames;
        float up;  // the arm's downward direction, turned, read on y
    };
    // Quarter swings at 0.1875 s (45 degrees) and 0.5625 s (135 degrees), then once round again.
    const Sample samples[] = {{11, -c45}, {34, c45}, {56, -c45}, {79, c45}};
    int done = 0;
    for (const Sample& s : samples) {
        f.tg().frames(s.frames - done);
        done = s.frames;
        EXPECT_NEAR(armUp(pivot), s.up, 0.1) << "after " << s.frames << " frames";
    }
}

TEST(RunElements, ACrossTurnsOnceInTheTimeItsParameterGives) {
    RunFixture f;
    f.writeMap({{9, 2500, 0, 0, "1200"}});
    f.buildAndStart();
    f.tg().frames(1);
    GameItemScript* cross = only(f, BlockType::ShiZiJia);
    ASSERT_NE(cross, nullptr);
    GameObject* arms = cross->gameObject()->child(0);
    // Follows the direction of the arm that starts along x, which avoids reading an angle that
    // wraps after a full turn.
    auto arm = [&] { return arms->transform().localRotation().rotate({1, 0, 0}); };
    f.tg().frames(18);  // 0.3 s: a quarter turn
    EXPECT_NEAR(arm().x, 0.0f, 0.1);
    // The absolute value accepts either direction of turning; the arm only has to stand upright.
    EXPECT_NEAR(std::fabs(arm().y), 1.0f, 0.1);
    f.tg().frames(18);  // 0.6 s: half a turn
    EXPECT_NEAR(arm().x, -1.0f, 0.1);
    f.tg().frames(36);  // 1.2 s: round again
    // A cross that never moved would also read 1 here; the half turn checked before it rules that
    // out.
    EXPECT_NEAR(arm().x, 1.0f, 0.1);
}

TEST(RunElements, NewPlayersSeeHintArrowsOverTheEarlyBlocksOnly) {
    for (int playCount : {0, 1, 2}) {
        RunFixture f;
        for (int i = 0; i < playCount; ++i) GameData::addPlayCount();
        // The blocks at 7.9 s and 8 s lie on either side of the limit, and the coin is a kind that
        // the count below leaves out.
        f.writeMap({{1, 7900}, {2, 7900, 0, 0, "1000"}, {1, 8000}, {10, 7000}});
        f.buildAndStart();
        f.runTo(5.1f);
        int withArrow = 0;
        for (BlockType kind : {BlockType::Standard, BlockType::Move}) {
            for (GameObject* o : f.live(kind)) {
                GameItemScript* s = o->getComponent<GameItemScript>();
                if (!s->arrow) continue;
                ++withArrow;
                EXPECT_LT(s->time, 8.0f);
                // Hanging from the body and not the root, the arrow shares the block's sideways
                // offset and its slide.
                EXPECT_EQ(s->arrow->parent(), o->child(0));
            }
        }
        // The two are the standard and the sliding block at 7.9 s; the limit of 8 s is itself
        // excluded.
        EXPECT_EQ(withArrow, playCount <= 1 ? 2 : 0) << "playCount " << playCount;
    }
}

TEST(RunElements, ElementsLeaveOneSecondAfterTheirTimeExceptTheGlassBarrier) {
    RunFixture f;
    // The block at 9 s is too far ahead to be live at the times read here, so the counts of
    // standard blocks concern only the one at 1 s.
    f.writeMap({{10, 1000}, {12, 1000, 0, 0, "1"}, {1, 1000}, {1, 9000}});
    f.buildAndStart();
    f.runTo(1.95f);
    EXPECT_EQ(f.live(BlockType::Coin).size(), 1u);
    EXPECT_EQ(f.live(BlockType::Standard).size(), 1u);
    f.runTo(2.02f);
    // One more frame lets a removal that fell due at 2 s take effect before the lists are read.
    f.tg().frames(1);
    EXPECT_TRUE(f.live(BlockType::Coin).empty());
    EXPECT_TRUE(f.live(BlockType::Standard).empty());
    f.runTo(4.0f);
    EXPECT_EQ(f.live(BlockType::PingZhang).size(), 1u) << "its floor animation removes it, not the clock";
}

}  // namespace
