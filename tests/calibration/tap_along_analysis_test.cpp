// The tap-along's arithmetic: which beat a tap counts for, the median of the
// errors, and the sign of the calibration it proposes.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

#include "calibration/TapAlongAnalysis.h"
#include "config/SongEntity.h"
#include "gameplay/GameLayer.h"

using namespace bw;

namespace {

const std::vector<double> kBeats = {1.0, 1.6, 2.2, 2.8, 3.4, 4.0, 4.6, 5.2};

TEST(TapAlongAnalysis, JudgesEachTapAgainstItsNearestBeat) {
    struct Case {
        const char* what;
        std::vector<double> taps;
        std::vector<int> beats;  // what each addTap answers
    };
    const Case cases[] = {
        {"on time", {1.0, 1.6}, {0, 1}},
        {"late and early", {1.037, 1.55}, {0, 1}},
        {"249 ms either side still counts", {0.751, 1.849}, {0, 1}},
        {"251 ms from every beat is ignored", {0.749, 1.251 + 0.098, 5.451}, {-1, -1, -1}},
        {"half way between two beats is ignored", {1.3}, {-1}},
        {"a second tap on a beat is ignored", {2.2, 2.21, 2.8}, {2, -1, 3}},
        {"taps out of order find their beats", {4.6, 1.0}, {6, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TapAlongAnalysis a(kBeats);
        std::vector<int> got;
        for (double t : c.taps) got.push_back(a.addTap(t));
        EXPECT_EQ(got, c.beats);
    }
}

TEST(TapAlongAnalysis, ProposesTheNegatedMedianOnceThereAreEnoughTaps) {
    struct Case {
        const char* what;
        std::vector<double> errorsMs;  // one tap per beat, from the first
        std::optional<double> median;
        std::optional<int> proposal;
    };
    const Case cases[] = {
        {"all 37 ms late", {37, 37, 37, 37, 37, 37, 37, 37}, 37, -37},
        {"all 20 ms early", {-20, -20, -20, -20, -20}, -20, 20},
        {"odd count: the middle one", {10, 50, 30, 200, -100}, 30, -30},
        {"even count: the mean of the middle two", {10, 20, 40, 90}, 30, -30},
        {"one wild tap does not move it far", {35, 38, 36, 240, 37, 39, 36, 37}, 37, -37},
        {"too few taps", {37, 37, 37}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TapAlongAnalysis a(kBeats);
        for (size_t i = 0; i < c.errorsMs.size(); ++i)
            ASSERT_EQ(a.addTap(kBeats[i] + c.errorsMs[i] / 1000.0), static_cast<int>(i));
        std::optional<double> m = a.medianErrorMs();
        ASSERT_EQ(m.has_value(), c.median.has_value());
        if (m) EXPECT_NEAR(*m, *c.median, 1e-6);
        EXPECT_EQ(a.proposedCalibrationMs(), c.proposal);
    }
}

TEST(TapAlongAnalysis, ErrorsFollowTheTimeTheClickWasHeard) {
    TapAlongAnalysis a(kBeats);
    ASSERT_EQ(a.addTap(1.030), 0);
    // The click itself could only start a frame after its time.
    a.setBeatTime(0, 1.010);
    EXPECT_NEAR(*a.errorMs(0), 20.0, 1e-6);
    EXPECT_FALSE(a.errorMs(1).has_value());
    a.clearTaps();
    EXPECT_EQ(a.tapCount(), 0);
    EXPECT_EQ(a.addTap(1.030), 0);
}

TEST(TapAlongAnalysis, TheProposalPutsLateTapsOnTheBlocksTheyAimedAt) {
    // A player who taps 37 ms late also steers 37 ms late: with the proposed
    // calibration the level must place each block 37 ms later, where the tap is.
    TapAlongAnalysis a(kBeats);
    for (double b : kBeats) a.addTap(b + 0.037);
    std::optional<int> c = a.proposedCalibrationMs();
    ASSERT_TRUE(c.has_value());
    auto song = std::make_shared<SongData>();
    song->Time = 10.0f;
    song->Type = static_cast<int>(BlockType::Standard);
    std::deque<GameItemData> items{GameItemData{song, BlockType::Standard, song->Time}};
    std::vector<float> stars;
    GameLayer::formRows(items, *c, stars);
    EXPECT_NEAR(items[0].time, 10.037f, 0.0015f);
}

}  // namespace
