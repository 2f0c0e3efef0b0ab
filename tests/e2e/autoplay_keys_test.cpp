// The autopilot playing a whole song with key presses alone.
#include <gtest/gtest.h>

#include "PlayedRuns.h"
#include "RunBeatway.h"
#include "support/TestGame.h"

using namespace bw::test;

namespace {

// The exit code is asserted before the result is read, so a failed launch reports the program's
// own output. Without a result line, lastResult gives null JSON and the typed reads below would
// throw instead of showing a failed expectation.
TEST(AutoplayKeys, HeldArrowsAndEnterFinishAShippedSongWithThreeStars) {
    TempDir data;
    std::string result = data.path() + "/r.json";
    std::string log = data.path() + "/out.txt";
    ASSERT_EQ(runBeatway("--headless --song 1001 --autoplay keys --quit-after-run --result-json '" + result +
                             "' --data-dir '" + data.path() + "'",
                         log),
              0)
        << readAll(log);
    auto r = lastResult(result);
    EXPECT_TRUE(r["isSuccess"].get<bool>()) << r.dump();
    EXPECT_EQ(r["star"].get<int>(), 3) << r.dump();
    EXPECT_EQ(r["percent"].get<int>(), 100) << r.dump();
}

}  // namespace
