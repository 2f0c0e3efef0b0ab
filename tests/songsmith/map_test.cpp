/*
 * Turns one score text into beat maps and checks their timing, the number of elements of each
 * kind, growth with difficulty and the calm opening. The text passes through ScoreParser into a
 * Score, and BeatMapGenerator turns that into the element list the tests walk. Two tests also hand
 * the map to BeatMapValidator, so the generator is held to the validator's rules. The last test
 * needs no score and checks the slide arithmetic alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "TestScores.h"
#include "map/BeatMapGenerator.h"
#include "mapgen/BeatMapJson.h"
#include "mapgen/BeatMapValidator.h"
#include "mapgen/FairnessCheck.h"
#include "score/BeatGrid.h"
#include "score/ScoreParser.h"

namespace songsmith {
namespace {

// A longer arrangement with every cue the maps can carry.
std::string fullScore(const std::string& extraMap = "") {
    // extraMap lands at the end of the map line, so it must hold further key=value settings. The
    // seven sections, two of them drops, fix the exact counts expected below.
    return R"(title Cue Parade
bpm 150
key D minor
seed 77
map curves=on tubes=on colours=2,1,3 )" +
           extraMap + R"(
drum kick kick
synth bass saw octave=2
chords c 1 6 4 5
pattern four kick x...x...x...x...
pattern b bass 0 . 0 . 0 . 0 . 0 . 0 . 0 . 0 .
section intro 8 chords=c play=b
section build 8 chords=c play=b,four
section drop 16 chords=c play=four,b cues=police
section break 8 chords=c play=b
section build 4 chords=c play=b
section drop 16 chords=c play=four,b cues=portal
section outro 8 chords=c play=b
)";
}

Score parsed(const std::string& text) {
    std::string error;
    auto s = ScoreParser::parse(text, error);
    EXPECT_TRUE(s) << error;
    // A parse failure is already recorded by the expectation; the empty Score only avoids
    // dereferencing a missing result.
    return s ? *s : Score{};
}

std::map<int, int> countKinds(const BeatMap& map) {
    std::map<int, int> n;
    for (const MapElement& e : map) ++n[e.type];
    return n;
}

TEST(SongsmithMap, EveryElementSitsOnTheGridAndBlocksOnTheBeats) {
    for (int difficulty : {1, 2, 3}) {
        Score score = parsed(fullScore());
        BeatGrid grid(score.bpm);
        BeatMap map = BeatMapGenerator::generate(score, difficulty);
        ASSERT_FALSE(map.empty());
        for (const MapElement& e : map) {
            // At 150 bpm a beat lasts 400 ms and a step, a quarter of it, 100 ms. So 1200 ms is
            // step 12, on a beat, and 1400 ms is step 14, whose remainder 2 lies halfway between
            // beats.
            double steps = e.timeMs / grid.stepMs();
            ASSERT_EQ(steps, std::floor(steps)) << "element " << e.index << " is off the grid";
            EXPECT_EQ(grid.stepTimeMs(static_cast<int64_t>(steps)), e.timeMs);
            if (e.is(Kind::Standard) || e.is(Kind::Move)) {
                EXPECT_EQ(static_cast<int64_t>(steps) % 4, 0) << "block " << e.index << " is not on a beat";
            }
            if (e.is(Kind::Coin) || e.is(Kind::Star)) {
                EXPECT_EQ(static_cast<int64_t>(steps) % 4, 2) << "pickup " << e.index << " is not on an off-beat";
            }
        }
        // The streamed front() is evaluated only when the expectation fails, so it is not called
        // on an empty list.
        EXPECT_TRUE(BeatMapValidator::validate(map).empty())
            << "difficulty " << difficulty << ": " << BeatMapValidator::validate(map).front();
    }
}

TEST(SongsmithMap, CarriesEveryCueTheScoreAsksFor) {
    BeatMap map = BeatMapGenerator::generate(parsed(fullScore()), 3);
    std::map<int, int> n = countKinds(map);
    // Looking up a kind that did not occur inserts 0, so a missing cue fails as a plain count.
    EXPECT_EQ(n[int(Kind::Star)], 3);
    EXPECT_EQ(n[int(Kind::PingZhang)], 6);  // one per section change
    EXPECT_EQ(n[int(Kind::Jump)], 2);       // one ramp into each drop
    EXPECT_EQ(n[int(Kind::Police)], 1);
    EXPECT_EQ(n[int(Kind::Portal)], 1);
    EXPECT_GT(n[int(Kind::Laser)], 10);
    EXPECT_GT(n[int(Kind::Move)], 0);
    EXPECT_GT(n[int(Kind::Coin)], 10);
    EXPECT_GT(n[int(Kind::DaBaiChui)] + n[int(Kind::ShiZiJia)] + n[int(Kind::DiCi)], 5);
    EXPECT_EQ(n[int(Kind::RoadLine)], 4);  // on and off around each drop
    EXPECT_GT(n[int(Kind::Curve)], 1);
    EXPECT_GT(n[int(Kind::Tube)], 1);
    // Glass barriers cycle the score's colour schemes.
    std::vector<std::string> schemes;
    for (const MapElement& e : map)
        if (e.is(Kind::PingZhang)) schemes.push_back(*e.other);
    EXPECT_EQ(schemes, (std::vector<std::string>{"2", "1", "3", "2", "1", "3"}));
    // The song ends on its last row: the finish comes one second after it.
    EXPECT_TRUE(map.back().is(Kind::Standard));
}

TEST(SongsmithMap, BusierWithDifficultyAndTheSameEveryTime) {
    Score score = parsed(fullScore());
    size_t rows[4] = {0, 0, 0, 0};
    for (int d : {1, 2, 3}) {
        BeatMap map = BeatMapGenerator::generate(score, d);
        // Keyed by time, so blocks side by side count as one row.
        std::map<double, int> times;
        for (const MapElement& e : map)
            if (e.is(Kind::Standard) || e.is(Kind::Move)) ++times[e.timeMs];
        rows[d] = times.size();
        EXPECT_EQ(BeatMapJson::write(map), BeatMapJson::write(BeatMapGenerator::generate(score, d)));
    }
    // With 100 rows at difficulty 1, difficulty 2 needs more than 140; difficulty 3 may equal
    // difficulty 2.
    EXPECT_LT(rows[1] * 1.4, rows[2]);
    EXPECT_LE(rows[2], rows[3]);
}

TEST(SongsmithMap, NoHazardBeforeTheCalmTime) {
    Score score = parsed(fullScore("calm=60"));
    BeatMap map = BeatMapGenerator::generate(score, 3);
    bool later = false;
    for (const MapElement& e : map) {
        if (isHazard(e.kind()) && !e.is(Kind::Laser)) {
            EXPECT_GE(e.timeMs, 60000) << "element " << e.index;
        }
        later = later || (isHazard(e.kind()) && e.timeMs >= 60000);
    }
    // Keeps the test from passing on a map without hazards, where the loop would check nothing.
    EXPECT_TRUE(later);
    EXPECT_TRUE(BeatMapValidator::validate(map, {60000, 0}).empty());
}

TEST(SongsmithMap, SlidingBlockFollowsItsSlide) {
    // Other 1000: 2 units to one side in 0.5 s, across 4 units in 1 s, back in 0.5 s.
    struct Case {
        double elapsed, offset;
    } cases[] = {{0, 0}, {0.25, 1}, {0.5, 2}, {1.0, 0}, {1.5, -2}, {1.75, -1}, {2.0, 0}, {2.5, 2}};
    for (const Case& c : cases) EXPECT_NEAR(FairnessCheck::slideOffset(1000, c.elapsed), c.offset, 1e-9) << c.elapsed;
    // The generator's slide times bring blocks back to their centre at both spawn leads.
    for (double lead : {1.5, 3.0}) {
        // A slide repeats after twice its Other value. For 1500 that is 3 s, so the leads fall on
        // the half and the full cycle; for 750 it is 1.5 s, so they fall on one and two full
        // cycles.
        EXPECT_NEAR(FairnessCheck::slideOffset(1500, lead), 0, 1e-9);
        EXPECT_NEAR(FairnessCheck::slideOffset(750, lead), 0, 1e-9);
    }
}

}  // namespace
}  // namespace songsmith
