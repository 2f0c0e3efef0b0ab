// Rows, row sizes and calibration over a list of elements, without a game.
#include <gtest/gtest.h>

#include "gameplay/GameLayer.h"

using namespace bw;

namespace {

// Makes element lists by hand and runs the level's static row and grade rules on them, with no
// level built. Elements are numbered in list order and keep their song time in shared song data,
// apart from the road time. formRows changes the list in place: it shifts road times, gathers star
// times and gives blocks the size of their row, which the tests then read back.
std::deque<GameItemData> items(const std::vector<std::pair<BlockType, float>>& list) {
    std::deque<GameItemData> out;
    int index = 0;
    for (auto [kind, t] : list) {
        auto d = std::make_shared<SongData>();
        d->Index = index++;
        d->Time = t;
        d->Type = static_cast<int>(kind);
        out.push_back({d, kind, t});
    }
    return out;
}

std::vector<int> rowCounts(const std::deque<GameItemData>& list) {
    std::vector<int> out;
    for (auto& i : list) out.push_back(i.rowCount());
    return out;
}

// Only S and M count towards rows; C and J keep a row size of 0.
constexpr auto S = BlockType::Standard;
constexpr auto M = BlockType::Move;
constexpr auto C = BlockType::Coin;
constexpr auto J = BlockType::Jump;

// A row stays open until a block with another time comes, so equal times on both sides of such a
// block are not joined. The first blocks of a row also end up with its final size: times 1, 1, 1,
// 2, 3, 3 give 3, 3, 3, 1, 2, 2.
TEST(RunRows, BlocksSharingATimeFormOneRowInFileOrder) {
    struct Case {
        const char* what;
        std::vector<std::pair<BlockType, float>> map;
        std::vector<int> want;  // rowCount per element; 0 for kinds outside rows
    };
    const Case cases[] = {
        {"two blocks at one time", {{S, 1}, {S, 1}}, {2, 2}},
        {"a coin between them does not split the row", {{S, 1}, {C, 1}, {S, 1}}, {2, 0, 2}},
        {"a ramp at another time does not split it either", {{S, 1}, {J, 5}, {S, 1}}, {2, 0, 2}},
        {"a standard and a sliding block make one row", {{S, 2}, {M, 2}}, {2, 2}},
        {"a block of another time between them makes rows of one", {{S, 1}, {S, 2}, {S, 1}}, {1, 1, 1}},
        {"rows close at every change of time", {{S, 1}, {S, 1}, {S, 1}, {M, 2}, {S, 3}, {S, 3}}, {3, 3, 3, 1, 2, 2}},
        {"a map of one element", {{S, 4}}, {1}},
        {"a map of no blocks", {{C, 1}, {J, 2}}, {0, 0}},
    };
    for (const Case& c : cases) {
        auto list = items(c.map);
        std::vector<float> stars;
        GameLayer::formRows(list, 0, stars);
        EXPECT_EQ(rowCounts(list), c.want) << c.what;
    }
}

TEST(RunRows, CalibrationShiftsTheRoadTimesButNotTheStarsOrTheElementsOwnTime) {
    auto list = items({{S, 10.0f}, {BlockType::Star, 12.0f}, {S, 10.0f}, {C, 11.0f}});
    std::vector<float> stars;
    GameLayer::formRows(list, 100, stars);
    EXPECT_FLOAT_EQ(list[0].time, 9.9f);
    EXPECT_FLOAT_EQ(list[1].time, 11.9f);
    EXPECT_FLOAT_EQ(list[3].time, 10.9f);
    EXPECT_FLOAT_EQ(list[0].songTime(), 10.0f);
    // The star stands on the road at 11.9 s, but its collected time stays the unshifted 12.
    EXPECT_EQ(stars, std::vector<float>{12.0f});
    EXPECT_EQ(list[0].rowCount(), 2);

    // A negative calibration puts the block later on the road: 10 + 0.2 = 10.2.
    auto late = items({{S, 10.0f}});
    GameLayer::formRows(late, -200, stars);
    EXPECT_FLOAT_EQ(late[0].time, 10.2f);
}

TEST(RunRows, GradeFollowsTheShareOfTheRowThatWasHit) {
    struct Case {
        int n, rowCount, grade;
    };
    // Grade 3 needs more than three quarters of the row: 4 of 5 gets it, 3 of 4 does not. Half is
    // enough for 2, and 2 of 5 gives 1. A row size of 0, as coins carry, gives 3.
    const Case cases[] = {{3, 3, 3}, {2, 3, 2}, {1, 3, 1}, {0, 1, 0}, {0, 3, 0}, {1, 1, 3},
                          {4, 5, 3}, {3, 4, 2}, {2, 5, 1}, {1, 2, 2}, {1, 0, 3}};
    for (const Case& c : cases) EXPECT_EQ(GameLayer::gradeOf(c.n, c.rowCount), c.grade) << c.n << " of " << c.rowCount;
}

}  // namespace
