// Block hits, the row window, grades, points, combo and fever.
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "gameplay/GameItemScript.h"

using namespace bw;
using bw::test::El;
using bw::test::RunFixture;

namespace {

// The spawned elements of a kind, in their order under the block holder.
std::vector<GameItemData> spawned(RunFixture& f, BlockType kind) {
    // Each entry is a copy of the block's data, so a test can hand it to hitBlock as often as it
    // likes without holding on to the object.
    std::vector<GameItemData> out;
    for (GameObject* o : f.live(kind)) out.push_back(o->getComponent<GameItemScript>()->gameItemData);
    return out;
}

// Calls judgeRow directly, so neither a window nor a frame comes into play. With three hits in
// fever the row gives 3 * 10 * 2 = 60 points, the score goes from 100 to 160 and the combo from 5
// to 8. A missed row resets the combo to 0.
TEST(RunScoring, JudgementsGivePointsGradesAndCombo) {
    struct Case {
        const char* what;
        BlockType kind;
        int n, rowCount;
        bool fever;
        // A grade of -1 marks a kind that is not graded: no grade counter may move and the combo
        // has to stay at 5.
        int points, grade, comboAfter;  // combo before is 5
    };
    const Case cases[] = {
        {"a whole row of three", BlockType::Standard, 3, 3, false, 30, 3, 8},
        {"the same in fever", BlockType::Standard, 3, 3, true, 60, 3, 8},
        {"two of three", BlockType::Standard, 2, 3, false, 20, 2, 7},
        {"one of three", BlockType::Move, 1, 3, false, 10, 1, 6},
        {"a missed row", BlockType::Standard, 0, 1, false, 0, 0, 0},
        {"a coin", BlockType::Coin, 1, 0, false, 15, -1, 5},
        {"a coin in fever", BlockType::Coin, 1, 0, true, 30, -1, 5},
        {"a star", BlockType::Star, 1, 0, false, 100, -1, 5},
        {"a star in fever", BlockType::Star, 1, 0, true, 200, -1, 5},
        {"any other kind", BlockType::Jump, 1, 0, true, 0, -1, 5},
    };
    for (const Case& c : cases) {
        // A fresh level for each case keeps the grade counters at zero, which the sum below relies
        // on.
        RunFixture f;
        f.writeMap({{1, 1000}});
        GameLayer* gl = f.build();
        gl->comboTotal = 5;
        gl->score = 100;
        gl->isFever = c.fever;
        RowJudgement j = gl->judgeRow({c.kind, 1.0f, c.rowCount}, c.n);
        EXPECT_EQ(j.points, c.points) << c.what;
        EXPECT_EQ(j.grade, c.grade) << c.what;
        EXPECT_EQ(j.comboTotal, c.comboAfter) << c.what;
        EXPECT_EQ(gl->score, 100 + c.points) << c.what;
        // The sum shows that the row was counted once at most; the check after it shows that the
        // count went to the right grade.
        int judged = 0;
        for (int g : gl->grades) judged += g;
        EXPECT_EQ(judged, c.grade >= 0 ? 1 : 0) << c.what;
        if (c.grade >= 0) {
            EXPECT_EQ(gl->grades[static_cast<size_t>(c.grade)], 1) << c.what;
        }
    }
}

TEST(RunScoring, BlocksOfARowHitInsideTheWindowAreJudgedTogetherWhenItCloses) {
    struct Case {
        int hits;  // of a row of three
        int score, grade;
    };
    for (const Case& c : {Case{3, 30, 3}, Case{2, 20, 2}, Case{1, 10, 1}}) {
        RunFixture f;
        // The three elements at 1000 ms share one time and so form one row. The one at 9 s is
        // still outside the lead, which leaves exactly three live blocks.
        f.writeMap({{1, 1000}, {1, 1000}, {1, 1000}, {1, 9000}});
        GameLayer* gl = f.buildAndStart();
        f.tg().frames(1);
        auto row = f.live(BlockType::Standard);
        ASSERT_EQ(row.size(), 3u);
        // As the contact rule does: judge the hit, then hand the block back.
        for (int i = 0; i < c.hits; ++i) {
            auto* s = row[static_cast<size_t>(i)]->getComponent<GameItemScript>();
            // The row's full size travels with each block, so the judgement can compare the hits
            // with it: two of three gives grade 2.
            EXPECT_EQ(s->gameItemData.rowCount(), 3);
            gl->hitBlock(s->gameItemData);
            s->destroy();
        }
        EXPECT_EQ(gl->comboCount, c.hits);
        EXPECT_EQ(gl->score, 0) << "nothing is scored while the window is open";
        f.tg().frames(4);  // 0.067 s: the 0.05 s window has closed
        EXPECT_EQ(gl->score, c.score) << c.hits;
        EXPECT_EQ(gl->grades[static_cast<size_t>(c.grade)], 1) << c.hits;
        EXPECT_EQ(gl->comboTotal, c.hits);
        // The unhit blocks of a partly hit row are not judged as a miss.
        f.runTo(1.5f);
        // Slot 0 counts missed rows. A miss would also have put the combo back to 0, which the
        // next check would show.
        EXPECT_EQ(gl->grades[0], 0) << c.hits;
        EXPECT_EQ(gl->comboTotal, c.hits);
    }
}

TEST(RunScoring, TwoRowsHitWithinTheWindowLeaveOnlyTheSecondJudged) {
    RunFixture f;
    f.writeMap({{1, 1000}, {1, 1100}, {1, 9000}});
    GameLayer* gl = f.buildAndStart();
    f.tg().frames(1);
    auto blocks = spawned(f, BlockType::Standard);
    ASSERT_EQ(blocks.size(), 2u);
    gl->hitBlock(blocks[0]);
    // One frame is about 0.017 s, less than the 0.05 s window, so the first row is still waiting
    // for its judgement when the second hit comes.
    f.tg().frames(1);
    gl->hitBlock(blocks[1]);
    EXPECT_EQ(gl->comboCount, 1) << "another time starts a new row";
    f.tg().frames(4);
    // Only the second row's single block is paid, 10 points and not 20. It is the whole of its
    // row, hence the top grade 3 rather than the 1 of a one-in-three hit.
    EXPECT_EQ(gl->score, 10);
    EXPECT_EQ(gl->grades[3], 1);
    EXPECT_EQ(gl->comboTotal, 1);
}

TEST(RunScoring, FeverStartsOnTheFiftyFirstHitAndDrainsInFiveSeconds) {
    RunFixture f;
    f.writeMap({{1, 1000}, {1, 20000}});
    GameLayer* gl = f.buildAndStart();
    f.tg().frames(1);
    auto blocks = spawned(f, BlockType::Standard);
    ASSERT_EQ(blocks.size(), 1u);
    // All these hits carry the same time, so they count towards one row, and no frame runs between
    // them to judge it or to drain the gauge.
    for (int i = 0; i < 50; ++i) gl->hitBlock(blocks[0]);
    EXPECT_FALSE(gl->isFever);
    EXPECT_LT(gl->feverProgress, 1.0f);
    // A hit point lost before fever empties the gauge.
    gl->feverProgressZero();
    EXPECT_EQ(gl->feverProgress, 0.0f);
    for (int i = 0; i < 50; ++i) gl->hitBlock(blocks[0]);
    EXPECT_FALSE(gl->isFever);
    gl->hitBlock(blocks[0]);
    EXPECT_TRUE(gl->isFever);
    EXPECT_EQ(gl->feverProgress, 1.0f);
    gl->feverProgressZero();
    EXPECT_EQ(gl->feverProgress, 1.0f) << "a hit point lost during fever keeps the gauge";

    // All 101 hits fell in one row window, judged with fever on: points doubled.
    f.tg().frames(4);
    EXPECT_EQ(gl->score, 101 * 10 * 2);
    // Together with the 4 frames above this makes 294 frames, or 4.9 s. The 12 after it bring the
    // total to 306 frames, 5.1 s, so the two checks enclose the five seconds.
    f.tg().frames(290);  // about 4.9 s after the gauge filled
    EXPECT_TRUE(gl->isFever);
    f.tg().frames(12);
    EXPECT_FALSE(gl->isFever);
    EXPECT_EQ(gl->feverProgress, 0.0f);
}

TEST(RunScoring, EachHitDuringFeverAddsATenthOfASecond) {
    RunFixture f;
    f.writeMap({{1, 1000}, {1, 20000}});
    GameLayer* gl = f.buildAndStart();
    f.tg().frames(1);
    auto blocks = spawned(f, BlockType::Standard);
    ASSERT_EQ(blocks.size(), 1u);
    for (int i = 0; i < 51; ++i) gl->hitBlock(blocks[0]);
    ASSERT_TRUE(gl->isFever);
    // One second of draining takes the gauge from 1 to about 0.8, which leaves room for the 0.06
    // that the three hits add.
    f.tg().frames(60);
    float before = gl->feverProgress;
    for (int i = 0; i < 3; ++i) gl->hitBlock(blocks[0]);
    EXPECT_NEAR(gl->feverProgress - before, 0.06f, 1e-5) << "three hits: 0.3 s more at 0.2 a second";
}

}  // namespace
