// The settlement's rules on their own: lines, payouts, the share reached,
// milestones, interstitial pacing, the next song and the review request.
#include <gtest/gtest.h>

#include <climits>

#include "rules/ResultRules.h"

using namespace bw;

namespace {

// Builds a song list from pairs of id and unlock flag. The order given is kept, because
// nextUnlockedSong walks the list by position and not by id.
std::deque<LocalSongData> songs(std::initializer_list<std::pair<int, int>> idAndUnlock) {
    std::deque<LocalSongData> out;
    for (auto [id, unlock] : idAndUnlock) {
        LocalSongData s(id);
        s.isUnlock = unlock;
        out.push_back(s);
    }
    return out;
}

}  // namespace

// The multiplier applies to coins and bonus separately in the text: 2.5 * 90 = 225 and 2.5 * 4 =
// 10.
TEST(ResultRules, LinesShowABonusOnlyFromOnePointOrCoin) {
    EXPECT_EQ(ResultRules::scoreLine(1234, 0), "Score:1234");
    EXPECT_EQ(ResultRules::scoreLine(1234, 61), "Score:1234(+61)");
    EXPECT_EQ(ResultRules::goldLine(1, 90, 0), "+90");
    EXPECT_EQ(ResultRules::goldLine(1, 90, 4), "+90(+4)");
    EXPECT_EQ(ResultRules::goldLine(2.5f, 90, 4), "+225(+10)");
    EXPECT_EQ(ResultRules::truncBonus(0.05f, 19), 0);  // 0.95 of a coin is nothing
    EXPECT_EQ(ResultRules::truncBonus(0.05f, 20), 1);
}

TEST(ResultRules, GoldPaidIsTheMultiplierTimesCoinsAndBonus) {
    struct Case {
        float beishu;
        int gold, bonus, paid;
    };
    // Coins and bonus are added, multiplied and then cut to whole coins: 2.5 * (90 + 4) = 235, and
    // 1.5 * 15 = 22.5 pays 22. A negative bonus counts as none, so 3 * 10 pays 30 and not 24.
    const Case cases[] = {
        {1, 0, 0, 0},      {1, 120, 6, 126}, {2.5f, 90, 4, 235},
        {1.5f, 15, 0, 22}, {3, 10, -2, 30},  {3, INT_MAX, 5, INT_MAX},  // never wraps into a loss
    };
    for (const Case& c : cases) EXPECT_EQ(ResultRules::goldPaid(c.beishu, c.gold, c.bonus), c.paid) << c.gold;
}

TEST(ResultRules, PercentReached) {
    // Success counts as 100 whatever the time says; here only 3 of 100 seconds had passed.
    EXPECT_EQ(ResultRules::percent(true, 3, 100), 100);
    EXPECT_EQ(ResultRules::percent(false, 42.9f, 100), 42);
    EXPECT_EQ(ResultRules::percent(false, 130, 100), 100);  // past the end of the song
    EXPECT_EQ(ResultRules::percent(false, 5, 0), 0);        // a song without length
    EXPECT_EQ(ResultRules::percent(false, -1, 100), 0);
}

TEST(ResultRules, OnlyTheHighestMilestoneReached) {
    // The values sit on and around the thresholds 10, 20, 30 and 40, so an off-by-one in a
    // comparison would show.
    const std::pair<int, int> cases[] = {{0, 0},   {9, 0},   {10, 10}, {19, 10}, {25, 20},
                                         {30, 30}, {39, 30}, {40, 40}, {48, 40}};
    for (auto [total, milestone] : cases) EXPECT_EQ(ResultRules::starMilestone(total), milestone) << total;
}

TEST(ResultRules, InterstitialPacing) {
    // Lists the play counts from `from` to `to` at which an interstitial is due, so a whole pacing
    // can be compared as one string.
    auto due = [](int PlayCount, int Nu, int from, int to) {
        std::string s;
        for (int n = from; n <= to; ++n)
            if (ResultRules::interstitialDue(n, PlayCount, Nu)) s += std::to_string(n) + " ";
        return s;
    };
    // Due counts are multiples of PlayCount that are not below Nu: 3 is too early for a Nu of 5,
    // so 6 comes first. In the next case 2 is itself due, so the limit is inclusive. Zero or a
    // negative PlayCount turns interstitials off.
    EXPECT_EQ(due(3, 5, 1, 13), "6 9 12 ");
    EXPECT_EQ(due(1, 2, 1, 4), "2 3 4 ");
    EXPECT_EQ(due(2, 0, 1, 6), "2 4 6 ");
    EXPECT_EQ(due(0, 0, 1, 6), "");
    EXPECT_EQ(due(-3, 0, 1, 6), "");
}

TEST(ResultRules, NextUnlockedSong) {
    auto list = songs({{1001, 1}, {1002, 0}, {1003, 1}, {1004, 0}, {1005, 1}});
    EXPECT_EQ(ResultRules::nextUnlockedSong(list, 1001), 1003);
    EXPECT_EQ(ResultRules::nextUnlockedSong(list, 1002), 1003);  // the current song need not be unlocked
    EXPECT_EQ(ResultRules::nextUnlockedSong(list, 1005), 1001);  // the last one wraps to the top
    EXPECT_EQ(ResultRules::nextUnlockedSong(list, 4242), 1001);  // a song the profile does not know
    // The search goes full circle, so a lone unlocked song is followed by itself. With none
    // unlocked the answer is 0, which callers must treat as no song.
    EXPECT_EQ(ResultRules::nextUnlockedSong(songs({{1001, 0}, {1002, 1}}), 1002), 1002);
    EXPECT_EQ(ResultRules::nextUnlockedSong(songs({{1001, 0}}), 1001), 0);
}

TEST(ResultRules, ReviewDueAfterThreeAndAtMostTwiceADay) {
    // Both limits are tested at their edge: three runs are enough, and two requests shown stop a
    // third even with nine runs counted.
    EXPECT_FALSE(ResultRules::reviewDue(2, 0));
    EXPECT_TRUE(ResultRules::reviewDue(3, 0));
    EXPECT_TRUE(ResultRules::reviewDue(3, 1));
    EXPECT_FALSE(ResultRules::reviewDue(9, 2));
}

TEST(ResultRules, TheLevelBarStaysOnTheBar) {
    EXPECT_FLOAT_EQ(ResultRules::barWidth(500, 1000, 466), 233);
    // A target of 0 gives a full bar instead of a division by zero, and negative progress gives an
    // empty one.
    EXPECT_FLOAT_EQ(ResultRules::barWidth(5, 0, 466), 466);
    EXPECT_FLOAT_EQ(ResultRules::barWidth(-5, 100, 466), 0);
}
