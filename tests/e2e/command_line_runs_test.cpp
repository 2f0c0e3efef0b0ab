// The runs asked for on the command line end by themselves: a song that is not
// in the catalogue, one song played a number of times, and a run that no longer
// gets anywhere. Each program run has a time limit, so a hang fails the test.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "PlayedRuns.h"
#include "RunBeatway.h"
#include "boot/StallWatch.h"
#include "platform/core/Log.h"
#include "support/TestGame.h"

using namespace bw;
using namespace bw::test;

namespace {

constexpr int kTimedOut = 124;

// runBeatway, ended after `seconds` of real time (exit status kTimedOut).
int runWithin(int seconds, const std::string& args, const std::string& logFile) {
    std::string cmd = "timeout -k 5 " + std::to_string(seconds) + " '" + beatwayBinary() + "' " + args + " > '" +
                      logFile + "' 2>&1";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

TEST(CommandLineRuns, ASongNotInTheCatalogueIsABadCommandLine) {
    TempDir data;
    std::string log = data.path() + "/out.txt";
    EXPECT_EQ(runWithin(30, "--song 99999999 --headless --autoplay --quit-after-run --data-dir '" + data.path() + "'",
                        log),
              2);
    std::string out = readAll(log);
    EXPECT_NE(out.find("no catalogue row for the song 99999999"), std::string::npos) << out;
    EXPECT_EQ(out.find("screen: GameLoadLayer"), std::string::npos) << "nothing is loaded for it";
}

TEST(CommandLineRuns, RunsWithASongPlayThatSongThatManyTimesThenQuit) {
    // The third run in a row opens the garage over its car setup by itself; the new
    // player's settlements also start the guided songs, which are played but not counted.
    for (bool returning : {true, false}) {
        TempDir data;
        if (returning) seedReturningPlayer(data.path());
        std::string result = data.path() + "/r.json";
        std::string log = data.path() + "/out.txt";
        ASSERT_EQ(runWithin(60,
                            "--headless --song 1004 --autoplay --runs 3 --result-json '" + result + "' --data-dir '" +
                                data.path() + "'",
                            log),
                  0)
            << returning << readAll(log).substr(0, 4000);
        auto runs = jsonLines(result);
        int ofTheSong = 0;
        for (auto& r : runs) ofTheSong += r["songID"] == 1004;
        EXPECT_EQ(ofTheSong, 3) << returning;
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.back()["songID"], 1004) << "it quits after the third";
        std::string out = readAll(log);
        EXPECT_EQ(count(out, "RunLauncher: run 3 finished"), 1) << returning;
        // Each run builds its car a few times (setup, tap to play); a loop builds thousands.
        EXPECT_LT(count(out, "CarScript.Start"), 8 * static_cast<int>(runs.size())) << returning;
    }
}

TEST(CommandLineRuns, ASongThatCannotBeDownloadedIsNotReportedAsPlayed) {
    TempDir data;
    // Nothing listens on the discard port of this machine: the download is refused at once.
    std::string conf = data.path() + "/game.conf";
    std::ofstream(conf) << "audio_host = 127.0.0.1:9\nfile_host = 127.0.0.1:9\n";
    std::string result = data.path() + "/r.json";
    std::string log = data.path() + "/out.txt";
    EXPECT_EQ(runWithin(30,
                        "--headless --config '" + conf + "' --song 1007 --autoplay --quit-after-run --result-json '" +
                            result + "' --data-dir '" + data.path() + "'",
                        log),
              1);
    std::string out = readAll(log);
    EXPECT_NE(out.find("the song 1007 went back to the home screen before its level was built"), std::string::npos)
        << out;
    EXPECT_EQ(out.find("RunLauncher: run 1 finished"), std::string::npos) << out;
    EXPECT_TRUE(jsonLines(result).empty());
}

TEST(CommandLineRuns, AHeadlessRunWithNobodyToTapGivesUpInsteadOfWaiting) {
    TempDir data;
    std::string log = data.path() + "/out.txt";
    EXPECT_EQ(runWithin(30, "--headless --song 1004 --quit-after-run --data-dir '" + data.path() + "'", log),
              StallWatch::kStalled);
    std::string out = readAll(log);
    EXPECT_NE(out.find("StallWatch: no progress for 60 s of game time (no screen opened since GameSetCarLayer"),
              std::string::npos)
        << out;
}

TEST(StallWatch, GivesUpOnlyWhenNoScreenOpensForItsPatience) {
    struct Case {
        const char* line;  // logged every `every` seconds of game time
        double every;
        bool givesUp;
    };
    const Case cases[] = {
        {"", 0, true},                                               // nothing at all
        {"screen: GameResult", 50, false},                           // a screen now and then
        {"----LayerManager.showLayer------RewardLayer", 50, false},  // as a window logs it
        {"CarScript.Start sensitivity = 1.000000", 1, true},         // busy, but going nowhere
        {"toast: Error", 1, true},
        {"screen: GameResult", 70, true},  // too seldom
    };
    for (const Case& c : cases) {
        TestGame t;
        StallWatch watch;
        const int fps = 60;
        int every = static_cast<int>(c.every * fps);
        int frame = 0;
        // Five minutes of game time, or until it gives up.
        for (; frame < 300 * fps && !watch.gaveUp(); ++frame) {
            if (every > 0 && frame % every == 0) Log::info(c.line);
            watch.tick(t.engine());
            t.game().step();
        }
        EXPECT_EQ(watch.gaveUp(), c.givesUp) << c.line << " every " << c.every;
        EXPECT_EQ(t.engine().quitRequested(), c.givesUp) << c.line;
        // Counted from the start, the last time anything moved.
        if (c.givesUp) EXPECT_NEAR(static_cast<double>(frame) / fps, StallWatch::kPatience, 0.1) << c.line;
    }
}

}  // namespace
