// The command line of the player's own music: --analyse writing the map the
// game would play, and --song-file playing a file straight away, a second
// time from the cache, to the end with the autopilot's three stars.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../e2e/RunBeatway.h"
#include "Mp3Fixtures.h"
#include "support/TestGame.h"

using namespace bw;
using namespace bw::test;

namespace {

TEST(OwnSongCommandLine, AnalyseWritesTheMapOrSaysWhyNot) {
    TempDir dir;
    const std::string log = dir.path() + "/out.txt", map = dir.path() + "/map.json";
    ASSERT_EQ(runBeatway("--analyse '" + shippedSong() + "' --difficulty 3 --out '" + map + "'", log), 0)
        << readAll(log);
    const std::string out = readAll(log);
    EXPECT_NE(out.find("tempo "), std::string::npos) << out;
    EXPECT_NE(out.find(" BPM, "), std::string::npos) << out;
    nlohmann::json j = nlohmann::json::parse(readAll(map), nullptr, false);
    ASSERT_TRUE(j.is_array());
    EXPECT_GT(j.size(), 20u);

    // Without --out nothing but the line; a bad difficulty is a bad command line.
    EXPECT_EQ(runBeatway("--analyse '" + shippedSong() + "'", log), 0);
    EXPECT_EQ(runBeatway("--analyse '" + shippedSong() + "' --difficulty 4 --out '" + map + "'", log), 2);
    EXPECT_EQ(runBeatway("--out '" + map + "'", log), 2);

    // A text file named .mp3 cannot be decoded: no map, and the reason.
    writeFile(dir.path() + "/words.mp3", "Only words.\n");
    EXPECT_EQ(runBeatway("--analyse '" + dir.path() + "/words.mp3' --out '" + dir.path() + "/none.json'", log), 1);
    EXPECT_FALSE(readAll(log).empty());
    EXPECT_TRUE(readAll(dir.path() + "/none.json").empty());
}

TEST(OwnSongCommandLine, SongFileIsPlayedToTheEndAndStartsFromTheCacheTheSecondTime) {
    TempDir dir;
    const std::string data = dir.path() + "/data", result = dir.path() + "/result.json", log = dir.path() + "/log.txt";
    const std::string args = "--headless --autoplay --song-file '" + shippedSong() + "' --quit-after-run --data-dir '" +
                             data + "' --result-json '" + result + "'";
    ASSERT_EQ(runBeatway(args, log), 0) << readAll(log);
    EXPECT_NE(readAll(log).find("--song-file: made in"), std::string::npos);
    nlohmann::json line = nlohmann::json::parse(readAll(result), nullptr, false);
    ASSERT_TRUE(line.is_object()) << readAll(result);
    EXPECT_EQ(line["isSuccess"], true);
    EXPECT_EQ(line["star"], 3);
    EXPECT_EQ(line["percent"], 100);
    EXPECT_NE(readAll(log).find("pays coins but no pass experience"), std::string::npos);
    // Laid on a straight road on purpose: nothing of the run is an error.
    EXPECT_EQ(readAll(log).find("[error]"), std::string::npos) << readAll(log);

    ASSERT_EQ(runBeatway(args, log), 0) << readAll(log);
    EXPECT_NE(readAll(log).find("--song-file: found made in"), std::string::npos) << readAll(log);

    // A file that cannot be played ends at once with the reason.
    writeFile(dir.path() + "/short.mp3", silentMp3(5));
    EXPECT_EQ(runBeatway("--headless --autoplay --song-file '" + dir.path() +
                             "/short.mp3' --quit-after-run --data-dir '" + data + "'",
                         log),
              1);
    EXPECT_NE(readAll(log).find("shorter than 30 s"), std::string::npos) << readAll(log);
}

}  // namespace
