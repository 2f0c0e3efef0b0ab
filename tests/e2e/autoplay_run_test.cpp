/*
 * Checks the autopilot's lane choice by direct calls, then its play by running the built program
 * on whole songs. Each played run gets a fresh data folder, must exit with 0, and is judged from
 * the last JSON line of its result file. Expected grades and row counts are recomputed from the
 * beat map, so they follow changes to the shipped songs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "PlayedRuns.h"
#include "RunBeatway.h"
#include "boot/Autopilot.h"
#include "gameplay/GameLayer.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestGame.h"

using namespace bw;
using namespace bw::test;

namespace {

TEST(Autopilot, ChoosesTheTargetUnlessAHazardStandsThere) {
    struct Case {
        float attractor;
        bool has;
        std::vector<float> hazards;
        float car;
        float want;
    };
    // Wanted lanes are approximate. With hazards at -4 and -2.5, the first lane 2.35 clear of both
    // is -0.15, which lies within 0.26 of the 0 listed.
    const Case cases[] = {
        {2.5f, true, {}, 0, 2.5f},         // straight onto the block
        {0, false, {}, 1.0f, 1.0f},        // nothing ahead: stay
        {0, true, {0}, 0, -2.5f},          // a hazard on the block's lane: the nearest free lane
        {0, false, {1.0f}, 1.0f, -1.5f},   // idle beside a hazard: step clear of it
        {-4, true, {-4, -2.5f}, 0, 0.0f},  // edge lanes blocked: the nearest free one
    };
    for (auto& c : cases) {
        float got = Autopilot::chooseLane(c.attractor, c.has, c.hazards, c.car);
        EXPECT_NEAR(got, c.want, 0.26f) << c.attractor;
        // Clearance needs its own check because the tolerance above is too loose for it: where
        // -2.5 is wanted, -2.3 would pass, yet it is only 2.3 from a hazard at 0.
        for (float h : c.hazards) EXPECT_GE(std::fabs(got - h), 2.35f - 1e-3f);
    }
}

TEST(AutoplayRun, TapsAutopilotStaysOnTheCentreLine) {
    TempDir data;
    std::string result = data.path() + "/r.json";
    std::string log = data.path() + "/out.txt";
    ASSERT_EQ(runBeatway("--headless --song 1004 --autoplay taps --quit-after-run --result-json '" + result +
                             "' --data-dir '" + data.path() + "'",
                         log),
              0)
        << readAll(log);
    auto r = lastResult(result);
    // With the car on the centre line, each row is judged by its members standing there.
    std::array<int, 4> want{};
    // Only the totals per grade are compared, so the order of the rows does not matter. A row of
    // three with one member at the centre adds one to the grade gradeOf(1, 3) gives.
    for (const Row& row : rowsOf("song_1004")) want[GameLayer::gradeOf(row.atCentre, row.size)]++;
    for (int g = 0; g < 4; ++g) EXPECT_EQ(r["grades"][g].get<int>(), want[g]) << "grade " << g << " " << r.dump();
}

TEST(AutoplayRun, ACarWithThreeHitPointsDiesOnTheThirdHazardAndTheDeclinedReviveFailsTheRun) {
    TempDir data;
    {
        // Car 3 has three hit points; the player drives it.
        KeyValueStore store(data.path() + "/store.db");
        store.setInt("curUsingCar", 3);
    }
    // Floor spikes on the centre line at 3.0, 5.5 and 8.0 s; the song runs to 21 s.
    std::string map = data.path() + "/spikes.json";
    // Times are in milliseconds. The temporary stream closes at the end of this statement, so the
    // map is complete on disk before the program reads it.
    std::ofstream(map) << R"([{"Index":0,"Time":3000,"Type":11,"Pos_x":0},{"Index":1,"Time":5500,"Type":11,"Pos_x":0},
        {"Index":2,"Time":8000,"Type":11,"Pos_x":0},{"Index":3,"Time":20000,"Type":1,"Pos_x":2.5}])";
    std::string result = data.path() + "/r.json";
    std::string log = data.path() + "/out.txt";
    // A lost run still exits with 0, so the failure has to be read from the result.
    ASSERT_EQ(runBeatway("--headless --song 1001 --beatmap '" + map +
                             "' --autoplay taps --quit-after-run --result-json '" + result + "' --data-dir '" +
                             data.path() + "'",
                         log),
              0)
        << readAll(log);
    auto r = lastResult(result);
    EXPECT_FALSE(r["isSuccess"].get<bool>()) << r.dump();
    EXPECT_EQ(r["curBlood"], 0) << r.dump();
    double reached = r["passTime"].get<double>() / r["songAllTime"].get<double>();
    EXPECT_NEAR(r["passTime"].get<double>(), 8.0, 0.1) << r.dump();
    // Recomputed from the reported times because passTime may vary by 0.1 s; the cast drops the
    // fraction, so 8.0 of 21 s gives 38.
    EXPECT_EQ(r["percent"].get<int>(), static_cast<int>(reached * 100)) << r.dump();
    // The revive countdown ran out before the run ended.
    std::string out = readAll(log);
    EXPECT_NE(out.find("GameLayer.GameOver: the run ends, failure"), std::string::npos) << out.substr(0, 2000);
}

TEST(AutoplayRun, TheKeenAutopilotFinishesEveryShippedSongJudgingEveryRow) {
    for (int song : {1001, 1002, 1003, 1004, 1005, 1006, 1011, 1012}) {
        TempDir data;
        seedReturningPlayer(data.path());
        std::string result = data.path() + "/r.json";
        std::string log = data.path() + "/out.txt";
        ASSERT_EQ(runBeatway("--headless --song " + std::to_string(song) +
                                 " --autoplay --quit-after-run --result-json '" + result + "' --data-dir '" +
                                 data.path() + "'",
                             log),
                  0)
            << song << readAll(log);
        auto r = lastResult(result);
        EXPECT_EQ(r["songID"], song);
        EXPECT_TRUE(r["isSuccess"].get<bool>()) << song << r.dump();
        EXPECT_EQ(r["percent"], 100) << song;
        // Each judged row counts once under whichever grade it got, so a skipped row shows up as a
        // smaller sum.
        EXPECT_EQ(judgedRows(r), static_cast<int>(rowsOf("song_" + std::to_string(song)).size())) << song << r.dump();
        EXPECT_EQ(r["star"], 3) << song << r.dump();
    }
}

}  // namespace
