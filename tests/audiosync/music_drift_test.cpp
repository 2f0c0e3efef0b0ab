// A 22-second run in the window build, the music played by SDL's disk driver
// in real time: the run clock stays within 5 ms of what the device plays, over
// every second of the run and in 99 frames of 100 (a single frame may lag a
// device callback that comes late on a loaded machine). The three-minute
// figure comes from bench/audio_drift_bench.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "DriftRun.h"
#include "support/TestGame.h"

namespace bw::drift {
namespace {

TEST(MusicDrift, TheRunClockKeepsWithARealDeviceInRealTime) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the test script runs this under Xvfb)";
    test::TempDir data;
    DriftOptions o;
    o.dataDir = data.path();
    o.assetsDir = std::string(BW_SOURCE_DIR) + "/assets";
    o.songId = 1004;  // shipped, 72 s of audio; the map ends the run after 22 s
    o.beatmapFile = data.path() + "/map.json";
    std::ofstream(o.beatmapFile) << blockMap(21.0);
    o.wallLimitSeconds = 50;
    DriftResult r = runDrift(o);
    ASSERT_EQ(r.error, "");
    std::cout << "[ drift    ] " << describe(r) << "\n";
    EXPECT_EQ(r.driver, "disk");
    EXPECT_GT(r.runSeconds, 19.0) << "the run should last to its last block";
    EXPECT_GT(r.frames, 500);
    EXPECT_LT(r.driftMs, 5.0);
    EXPECT_LT(r.p99Ms, 5.0);
    EXPECT_LT(r.medianMs, 1.0);
    EXPECT_LT(r.startMaxMs, 5.0) << "the car leaves with the song's first samples";
}

}  // namespace
}  // namespace bw::drift
