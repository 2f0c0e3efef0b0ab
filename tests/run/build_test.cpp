// Building a level from its beat map.
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "config/SongEntity.h"
#include "frame/GlobalComponent.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"

using namespace bw;
using bw::test::El;
using bw::test::RunFixture;

namespace {

// Values of the map's Type field.
constexpr int S = 1, COIN = 10, STAR = 14;

// Looks at direct children only and skips destroyed ones, which may still be listed under their
// parent.
GameObject* childNamed(GameObject* parent, const std::string& name) {
    for (const auto& c : parent->children())
        if (c->name() == name && !c->isDestroyed()) return c.get();
    return nullptr;
}

TEST(RunBuild, ReadsTheMapIntoPendingElementsWithRowsStarsAndTheSongLength) {
    RunFixture f;
    f.writeMap({{S, 1000}, {S, 1000}, {COIN, 1500, 1, 2}, {STAR, 2000}, {S, 3000}});
    GameLayer* gl = f.build();
    ASSERT_NE(gl, nullptr);
    EXPECT_EQ(gl->gameState, Consts::GameState::Ready);
    ASSERT_EQ(gl->restItem.size(), 5u);
    // Elements at the same time form a row, and each of them knows its size: the two blocks at
    // 1000 ms both say 2, the lone block at 3000 ms says 1.
    EXPECT_EQ(gl->restItem[0].rowCount(), 2);
    EXPECT_EQ(gl->restItem[1].rowCount(), 2);
    EXPECT_EQ(gl->restItem[4].rowCount(), 1);
    EXPECT_EQ(gl->restItem[2].blockType, BlockType::Coin);
    EXPECT_FLOAT_EQ(gl->lastBlockTime, 3.0f);
    // The song ends one second after its last element: 3 + 1 = 4.
    EXPECT_FLOAT_EQ(gl->songAllTime, 4.0f);
    EXPECT_EQ(gl->starTimes, std::vector<float>{2.0f});
    EXPECT_FALSE(gl->isHaveCurve);

    // The finish flag and the road's end stand at the very end of the road.
    GameObject* flag = childNamed(gl->block_array.get(), "EndFlag");
    GameObject* end = childNamed(gl->gameObject(), "Road_End");
    ASSERT_NE(flag, nullptr);
    ASSERT_NE(end, nullptr);
    // block_juli_beishu turns seconds of song into distance along the road, so the end lies at the
    // song's length, not at the last block.
    const float roadEnd = 4.0f * gl->block_juli_beishu;
    EXPECT_NEAR(flag->transform().position().z, roadEnd, 1e-3);
    EXPECT_NEAR(end->transform().position().z, roadEnd, 1e-3);
}

// Calibration is subtracted from an element's time: 100 ms turns 10 s into 9.9 s, while songTime()
// still gives the map's 10 s. The length comes from the uncalibrated time, 15 + 1 = 16 and not
// 15.9.
TEST(RunBuild, CalibrationMovesElementsButNotStarsOrTheSongLength) {
    RunFixture f;
    f.setCalibration(100);
    f.writeMap({{S, 10000}, {STAR, 12000}, {S, 15000}});
    GameLayer* gl = f.build();
    ASSERT_EQ(gl->restItem.size(), 3u);
    EXPECT_NEAR(gl->restItem[0].time, 9.9f, 1e-5);
    EXPECT_NEAR(gl->restItem[2].time, 14.9f, 1e-5);
    EXPECT_FLOAT_EQ(gl->restItem[0].songTime(), 10.0f);
    EXPECT_EQ(gl->starTimes, std::vector<float>{12.0f});
    EXPECT_FLOAT_EQ(gl->songAllTime, 16.0f);
}

// The length is not taken from the latest time: with blocks at 5 s and then 2 s in the file, it is
// 2 + 1 = 3. An element of a kind that spawns nothing still counts, as 7 + 1 = 8 shows.
TEST(RunBuild, TheLastElementInFileOrderFixesTheSongLength) {
    struct Case {
        const char* what;
        std::vector<El> map;
        float songAllTime;
    };
    const Case cases[] = {
        {"one element", {{S, 2500}}, 3.5f},
        {"a coin last", {{S, 1000}, {COIN, 4000}}, 5.0f},
        {"out of time order", {{S, 5000}, {S, 2000}}, 3.0f},
        {"a kind that spawns nothing", {{S, 1000}, {16, 7000, 0, 0, "1"}}, 8.0f},
    };
    for (const Case& c : cases) {
        RunFixture f;
        f.writeMap(c.map);
        GameLayer* gl = f.build();
        EXPECT_FLOAT_EQ(gl->songAllTime, c.songAllTime) << c.what;
    }
}

// An empty list, unreadable text, a value that is not a list and an absent file all end the same
// way: the missing-file toast with the song's note, and a level with no elements and a length of
// zero.
TEST(RunBuild, AMapWithoutElementsBuildsNoLevelContentAndSaysSo) {
    struct Case {
        const char* what;
        const char* text;  // null: no file at all
        int song;
        const char* note;
    };
    const Case cases[] = {
        {"an empty list", "[]", RunFixture::kSong, "run_song_9001"},
        {"not JSON", "{not json", RunFixture::kSong, "run_song_9001"},
        {"not a list", "{\"Time\": 1}", RunFixture::kSong, "run_song_9001"},
        {"a hot-fix map not downloaded", nullptr, RunFixture::kHotFixSong, "run_song_9002"},
    };
    for (const Case& c : cases) {
        RunFixture f;
        // With null text no file is written, so the hot-fix song's map is absent from the datas
        // folder.
        if (c.text) f.writeMapText(c.text, c.note);
        // Started after the fixture has booted the game and before build(), because the toast is
        // raised while the level is being built.
        LogCapture log;
        GameLayer* gl = f.build(c.song);
        EXPECT_TRUE(log.contains(std::string("toast: File not exist:") + c.note)) << c.what;
        EXPECT_TRUE(gl->restItem.empty()) << c.what;
        EXPECT_EQ(gl->songAllTime, 0.0f) << c.what;
        EXPECT_EQ(gl->block_array->childCount(), 0) << c.what;
        // Nothing spawns and nothing breaks when such a level is started anyway.
        gl->startGame();
        f.tg().frames(10);
        EXPECT_EQ(gl->block_array->childCount(), 0) << c.what;
    }
}

TEST(RunBuild, ElementsThatNoSongCouldHoldAreSkippedWithALogLine) {
    RunFixture f;
    // 1e12 ms is some thirty years; a negative time lies before the song starts and is kept.
    f.writeMap({{S, -500}, {S, 1000}, {S, 1e12f}, {COIN, 1500, 3e38f}, {STAR, 1500, 0, -2e5f}, {S, -1e12f}, {S, 2000}});
    LogCapture log;
    GameLayer* gl = f.build();
    // The blocks at -500, 1000 and 2000 ms are left. Each log line names an element by its Index,
    // which writeMap() sets to its place in the list.
    ASSERT_EQ(gl->restItem.size(), 3u);
    EXPECT_TRUE(log.contains("element Index = 2 skipped: its Time cannot be used"));
    EXPECT_TRUE(log.contains("element Index = 3 skipped: its Pos_x cannot be used"));
    EXPECT_TRUE(log.contains("element Index = 4 skipped: its Pos_y cannot be used"));
    EXPECT_TRUE(log.contains("element Index = 5 skipped: its Time cannot be used"));
    // The last element kept is at 2 s, which gives 2 + 1 = 3; the skipped ones have no say in the
    // length.
    EXPECT_FLOAT_EQ(gl->songAllTime, 3.0f);
    EXPECT_FLOAT_EQ(gl->restItem[0].time, -0.5f);
}

// A field that does not hold what its name says is not read as its default:
// the element is reported and left out, and the song's length comes from the
// last element kept.
TEST(RunBuild, AMalformedFieldIsToastedAndItsElementSkipped) {
    struct Case {
        const char* element;  // written second, after a block at 1 s
        const char* field;    // named in the toast
    };
    // The rows cover values of the wrong JSON type, a fraction for a whole number, numbers out of
    // range (2147483648 is one past the largest 32-bit int, 1e39 is beyond a float), Other text
    // that does not suit the element's Type, and an entry that is not an object at all, which is
    // reported as "element".
    const Case cases[] = {
        {R"({"Index": 1, "Time": "9000", "Type": 1})", "Time"},
        {R"({"Index": 1, "Time": null, "Type": 1})", "Time"},
        {R"({"Index": 1, "Time": 9000, "Type": 1.5})", "Type"},
        {R"({"Index": 1, "Time": 9000, "Type": "1"})", "Type"},
        {R"({"Index": 2147483648, "Time": 9000, "Type": 1})", "Index"},
        {R"({"Index": 1, "Time": 9000, "Type": 1, "Pos_x": "left"})", "Pos_x"},
        {R"({"Index": 1, "Time": 9000, "Type": 1, "Pos_x": 1e39})", "Pos_x"},
        {R"({"Index": 1, "Time": 9000, "Type": 10, "Pos_y": [1]})", "Pos_y"},
        {R"({"Index": 1, "Time": 9000, "Type": 15, "Other": 12})", "Other"},
        {R"({"Index": 1, "Time": 9000, "Type": 1, "roadLight": {}})", "roadLight"},
        {R"({"Index": 1, "Time": 9000, "Type": 1, "isOpenDoorLeft": "yes"})", "isOpenDoorLeft"},
        {R"({"Index": 1, "Time": 9000, "Type": 12, "Other": "blue"})", "Other"},
        {R"({"Index": 1, "Time": 9000, "Type": 12, "Other": "2.5"})", "Other"},
        {R"({"Index": 1, "Time": 9000, "Type": 2, "Other": "-300"})", "Other"},
        {R"(9000)", "element"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        RunFixture f;
        // The good block at 1 s comes first, so a length of 1 + 1 = 2 shows the second element was
        // dropped; kept at 9 s it would have made it 10.
        f.writeMapText(std::string(R"([{"Index": 0, "Time": 1000, "Type": 1}, )") + c.element + "]");
        LogCapture log;
        GameLayer* gl = f.build();
        // The 1 after the toast's opening words agrees with the entry's place in the list, even
        // for the bare 9000, which has no Index of its own. A count of exactly one also rules out
        // a second report for the same element.
        EXPECT_EQ(log.count(std::string("toast: 当前是元素1  ") + c.field + "配置出错"), 1);
        ASSERT_EQ(gl->restItem.size(), 1u);
        EXPECT_FLOAT_EQ(gl->songAllTime, 2.0f);
    }
    // Well-formed fields of every kind, null parameters and unknown names pass.
    RunFixture f;
    // The counterpart to the cases above: 2.0 is accepted as a whole Type, and Other passes as "3"
    // for Type 12 and "1200" for Type 2, where "2.5" and "-300" failed.
    f.writeMapText(R"([{"Index": 0, "Time": 1000.0, "Type": 12, "Pos_x": -1, "Pos_y": 2.5, "Other": "3",
                        "roadLight": null, "isOpenDoorLeft": false, "rowCount": "x", "note": [1, {}]},
                       {"Index": 1, "Time": 9000, "Type": 2.0, "Other": "1200"}])");
    LogCapture log;
    GameLayer* gl = f.build();
    EXPECT_EQ(log.count("配置出错"), 0);
    ASSERT_EQ(gl->restItem.size(), 2u);
    EXPECT_EQ(gl->restItem[1].blockType, BlockType::Move);
    EXPECT_FLOAT_EQ(gl->songAllTime, 10.0f);
}

TEST(RunBuild, ManyMalformedElementsShowAFewToastsAndLogEveryOne) {
    RunFixture f;
    std::string text = R"([{"Index": 0, "Time": 1000, "Type": 1})";
    // Six elements that fail in the same way. The toasts stop after three so they do not flood the
    // screen, while the log has a line for each of the six.
    for (int i = 1; i <= 6; ++i) text += R"(, {"Index": )" + std::to_string(i) + R"(, "Time": "x"})";
    f.writeMapText(text + "]");
    LogCapture log;
    GameLayer* gl = f.build();
    EXPECT_EQ(log.count("toast: 当前是元素"), 3);
    EXPECT_EQ(log.count("skipped: its Time cannot be used"), 6);
    EXPECT_EQ(gl->restItem.size(), 1u);
}

// Past the cap a map is not built at all: the missing-file toast, then back home.
TEST(RunBuild, AMapPastTheSizeCapIsRefusedLikeAMissingOne) {
    struct Case {
        const char* what;
        std::string text;
    };
    std::string tooMany = "[";
    // Running up to and including kMaxElements gives one entry more than the cap. The closing
    // bracket is left off so the text can be shortened again further down.
    for (size_t i = 0; i <= SongEntity::kMaxElements; ++i) tooMany += i ? ",{}" : "{}";
    // The large file is valid JSON with one good element, padded with spaces inside the list, so
    // nothing but its size can get it refused.
    const Case cases[] = {
        {"one element too many", tooMany + "]"},
        {"a file too large", "[" + std::string(SongEntity::kMaxFileBytes, ' ') + R"({"Time": 1000, "Type": 1}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunFixture f;
        f.writeMapText(c.text);
        LogCapture log;
        GameLayer* gl = f.build();
        EXPECT_TRUE(log.contains("toast: File not exist:run_song_9001"));
        EXPECT_TRUE(gl->restItem.empty());
        // The empty level leaves by itself after kEmptyLevelLeaveSeconds. The fixture runs at 60
        // frames a second by default, hence the factor, and two spare frames let the removal
        // finish.
        f.tg().frames(static_cast<int>(GameLayer::kEmptyLevelLeaveSeconds * 60) + 2);
        EXPECT_EQ(GameLayer::s_instance(), nullptr) << "the level gives the player back the song list";
    }
    // At the cap itself the map is played.
    RunFixture f;
    // Cutting the last three characters removes one ",{}" and leaves exactly kMaxElements entries.
    // An empty object counts as an element: absent fields do not get it skipped, unlike malformed
    // ones.
    f.writeMapText(tooMany.substr(0, tooMany.size() - 3) + "]");
    EXPECT_EQ(f.build()->restItem.size(), SongEntity::kMaxElements);
}

// The first build plans the lesson at 5.4 s and stores doubleClickGuideIsEnd as 1 in the player's
// local data. The second build of the same song finds the flag and leaves doubleClickTime at 0.
TEST(RunBuild, TheSecondGuidedSongSchedulesTheDoubleTapLessonOnce) {
    RunFixture f;
    f.writeMap({{S, 8000}}, "run_song_1011");
    GameLayer* first = f.build(GameData::secondSongId);
    EXPECT_FLOAT_EQ(first->doubleClickTime, 5.4f);
    EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("doubleClickGuideIsEnd", 0), 1);
    GameLayer* again = f.build(GameData::secondSongId);
    EXPECT_FLOAT_EQ(again->doubleClickTime, 0.0f);

    f.writeMap({{S, 8000}});
    EXPECT_FLOAT_EQ(f.build()->doubleClickTime, 0.0f);
}

TEST(RunBuild, LowGraphicsTrimsTheCameraAndTheRoadRhythm) {
    // Graphics 1 is the low setting. Each setting gets a fixture of its own and is set before
    // build().
    for (int graphic : {1, 2}) {
        RunFixture f;
        f.setGraphic(graphic);
        f.writeMap({{S, 1000}});
        GameLayer* gl = f.build();
        f.tg().frames(1);
        ASSERT_TRUE(gl->lensFlare);
        EXPECT_EQ(gl->lensFlare->activeSelf(), graphic != 1) << graphic;
        // On low graphics the rhythm animation's reference is empty, so code that uses it has to
        // check it first; the lens flare object still exists but is inactive.
        EXPECT_EQ(static_cast<bool>(gl->road_Rhythm_ani), graphic != 1) << graphic;
    }
}

TEST(RunBuild, TheLevelHidesTheMenuBackgroundAndRegistersItself) {
    RunFixture f;
    f.writeMap({{S, 1000}});
    GameLayer* gl = f.build();
    EXPECT_EQ(GameLayer::s_instance(), gl);
    GlobalComponent* g = GlobalComponent::s_instance();
    ASSERT_NE(g, nullptr);
    // The menu background belongs to GlobalComponent, outside the level, and is already switched
    // off when build() returns, before any further frame.
    EXPECT_FALSE(g->Canvas_bg->activeSelf());
}

}  // namespace
