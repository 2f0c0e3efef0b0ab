/*
 * Checks the random-number helper by drawing many times and looking at the set of values seen, and
 * the text-file helper by writing and reading back inside a temporary folder. Each random test
 * holds a TestGame for its whole length, since the draws take place against its frozen clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/core/Log.h"
#include "support/TestGame.h"
#include "util/MyFileUtil.h"
#include "util/RandomUtil.h"

using namespace bw;

TEST(RandomUtil, CoversBothBoundsAndStaysInside) {
    test::TestGame g;  // the clock stands still between frames: only the call counter varies
    std::set<int> seen;
    // Nine values are possible (6 to 14), so with a roughly even spread 2000 draws leave
    // practically no chance that one never turns up.
    for (int i = 0; i < 2000; ++i) {
        int v = RandomUtil::getRandom(6, 14, 0);
        ASSERT_GE(v, 6);
        ASSERT_LE(v, 14);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 9u);
}

TEST(RandomUtil, DegenerateAndReversedRanges) {
    test::TestGame g;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomUtil::getRandom(5, 5, 0), 5);
    std::set<int> seen;
    // Bounds given as (3, 1) must act as 1 to 3 with both ends included, not fail or stick to one
    // value.
    for (int i = 0; i < 200; ++i) seen.insert(RandomUtil::getRandom(3, 1, 0));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(RandomUtil, CallsInOneMillisecondDiffer) {
    test::TestGame g;
    std::set<int> seen;
    for (int i = 0; i < 20; ++i) seen.insert(RandomUtil::getRandom(0, 1000000, 0));
    // The limit is 15 rather than 20 so that up to four chance repeats do not fail the test, while
    // a value that stays the same through the millisecond does.
    EXPECT_GT(seen.size(), 15u);
}

TEST(MyFileUtil, MissingFileReadsEmpty) {
    test::TempDir dir;
    EXPECT_EQ(MyFileUtil::ReadFileByLine(dir.path() + "/nothing.json"), "");
}

TEST(MyFileUtil, WriteAppendsALineAndCreatesTheFile) {
    test::TempDir dir;
    std::string path = dir.path() + "/notes.txt";
    MyFileUtil::WriteFileByLine(path, "same");
    MyFileUtil::WriteFileByLine(path, "same");
    EXPECT_EQ(MyFileUtil::ReadFileByLine(path), "same\nsame\n");

    // The file already ends in a newline, so the appended text must start on its own line with no
    // blank line between and without wiping what was there.
    std::string existing = dir.path() + "/existing.txt";
    { std::ofstream(existing, std::ios::binary) << "first\n"; }
    MyFileUtil::WriteFileByLine(existing, "[{\"Time\": 1500}]");
    EXPECT_EQ(MyFileUtil::ReadFileByLine(existing), "first\n[{\"Time\": 1500}]\n");
}

TEST(MyFileUtil, TextIsKeptByteForByte) {
    test::TempDir dir;
    std::string path = dir.path() + "/utf8.txt";
    // The nul is added as a single char because a string literal converted to std::string would
    // stop at it and lose the rest.
    std::string text = std::string("歌曲 \r\n tab\t and a nul ") + '\0' + " end";
    MyFileUtil::WriteFileByLine(path, text);
    EXPECT_EQ(MyFileUtil::ReadFileByLine(path), text + "\n");
}

TEST(MyFileUtil, UnwritablePathIsLoggedNotThrown) {
    test::TempDir dir;
    LogCapture log;
    MyFileUtil::WriteFileByLine(dir.path() + "/no/such/folder/file.txt", "x");
    EXPECT_TRUE(log.contains("MyFileUtil.WriteFileByLine"));
    // A failed write must not leave the missing parent folders behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/no"));
}
