// The ghost file the settlement stores: written for a song's first successful
// run and for every new best, in one step and to 0.01, and left alone by a run
// that is neither, by a failed run and while ghost recording is off.
#include <gtest/gtest.h>

#include <filesystem>

#include "gameplay/GhostPathFile.h"
#include "profile/GameTempData.h"
#include "result/ResultFixture.h"
#include "util/MyFileUtil.h"

using namespace bw;
using bw::test::ResultFixture;
using bw::test::RunResult;

namespace {

class ResultGhostTest : public ::testing::Test, public ResultFixture {
protected:
    ResultGhostTest() { fx.frames(2); }  // the download folder is prepared on the first frame
    std::string file() const { return GhostPathFile::path(1004); }
    std::string stored() const { return MyFileUtil::ReadFileByLine(file()); }
    // A run of song 1004 that recorded `samples`, settled.
    void settleWith(std::vector<GhostPathData> samples, int score, bool isSuccess = true) {
        GameLayer* level = run({.songId = 1004, .score = score});
        GameTempData::ghostPathDataList() = std::move(samples);
        finish(level, isSuccess);
        if (GameResultLayer* r = GameResultLayer::s_instance()) r->destroy();
        fx.frames(1);
    }
};

TEST_F(ResultGhostTest, TheFirstRunAndEachNewBestAreStoredAndNothingElse) {
    GameData::setIsRecordPath(true);
    ASSERT_FALSE(file().empty());
    settleWith({{0.5f, 1.0f, ""}}, 1000, false);
    EXPECT_FALSE(std::filesystem::exists(file())) << "a failed run stores nothing";

    // Floats as the car samples them: the nearest float to 1.24 is 1.2400000095...
    settleWith({{1.2371f, 1.004f, ""}, {1.24f, -2.675f, GhostPathData::kRotate}, {3.125f, 0.375f, ""}}, 1000);
    const std::string first = stored();
    EXPECT_EQ(first, R"([{"t":1.24,"x":1.0,"a":""},{"t":1.24,"x":-2.67,"a":"rotate"},{"t":3.12,"x":0.38,"a":""}])"
                     "\n")
        << "to 0.01, halves to even";

    settleWith({{2.0f, 3.0f, ""}}, 900);
    EXPECT_EQ(stored(), first) << "a lower score keeps the best run's ghost";
    settleWith({{2.0f, 3.0f, ""}}, 1000);
    EXPECT_EQ(stored(), first) << "so does an equal one";

    settleWith({{2.0f, 3.0f, ""}}, 1100);
    EXPECT_EQ(stored(), "[{\"t\":2.0,\"x\":3.0,\"a\":\"\"}]\n") << "a new best replaces it";
    EXPECT_FALSE(std::filesystem::exists(file() + ".temp")) << "nothing is left beside it";

    std::vector<GhostPathData> back;
    std::string why;
    ASSERT_TRUE(GhostPathFile::read(1004, back, why)) << why;
    ASSERT_EQ(back.size(), 1u);
    EXPECT_FLOAT_EQ(back[0].x, 3.0f);
}

TEST_F(ResultGhostTest, NothingIsStoredWhileGhostRecordingIsOff) {
    EXPECT_FALSE(GameData::isRecordPath()) << "off unless switched on";
    settleWith({{1.0f, 1.0f, ""}}, 1000);
    EXPECT_FALSE(std::filesystem::exists(file()));
    GameData::setIsRecordPath(true);
    EXPECT_TRUE(GameData::isRecordPath());
    settleWith({{1.0f, 1.0f, ""}}, 900);
    EXPECT_TRUE(std::filesystem::exists(file())) << "the song's first run with it on has no ghost yet";
}

}  // namespace
