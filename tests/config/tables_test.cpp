// Loading the catalogue tables and their lookups.
#include <gtest/gtest.h>

#include "config/CarEntity.h"
#include "config/ChestEntity.h"
#include "config/LevelEntity.h"
#include "config/ListItemEntity.h"
#include "config/PaintEntity.h"
#include "config/SongListEntity.h"
#include "config/UnlockString.h"
#include "config/WheelEntity.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "profile/ProfileTestKit.h"
#include "util/AtlasUtil.h"

using namespace bw;
using namespace bw::test;

namespace {

// A mistyped value leaves the field at its default and does not cost the row: the string "2" is
// not converted, so scene stays 1. Numbers are cut to whole ones, 3.9 to 3, but 1e20 does not fit
// an int and tag stays 0.
TEST(Tables, RowsKeepTheirDefaultsForMissingOrMistypedFields) {
    ProfileWorld world;
    world.writeTable("songlist_uitest", json::array({{{"song_id", 7},
                                                      {"song_name", 12},
                                                      {"scene", "2"},
                                                      {"difficulty", 3.9},
                                                      {"tag", 1e20},
                                                      {"offset_z", "far"},
                                                      {"unlocktype", "1&0&0&0"}},
                                                     {{"song_id", 8}, {"isLocal", nullptr}, {"song_time", 61.5}},
                                                     "not a row",
                                                     {{"song_id", 4294967296LL}}}));
    auto launch = world.open();
    // Has to exist before the first use of the song table below, since the complaint about the bad
    // entry is expected in it.
    LogCapture log;
    const auto& songs = SongListEntity::getInstance().dataList;
    // Four entries give three rows. The bare string is dropped, so the fourth entry becomes
    // songs[2].
    ASSERT_EQ(songs.size(), 3u);
    EXPECT_TRUE(log.contains("1 entries are not row objects"));
    EXPECT_EQ(songs[0].song_name, "");
    EXPECT_EQ(songs[0].scene, 1);
    EXPECT_EQ(songs[0].difficulty, 3);
    EXPECT_EQ(songs[0].tag, 0);
    EXPECT_EQ(songs[0].offset_z, 0.0f);
    EXPECT_EQ(songs[1].isLocal, 1);
    EXPECT_EQ(songs[1].song_time, 61.5f);
    EXPECT_EQ(songs[2].song_id, 0);
    // The lookup answers with a pointer into dataList itself, not with a copy.
    EXPECT_EQ(SongListEntity::getInstance().getDataBySongId(8), &songs[1]);
    EXPECT_EQ(SongListEntity::getInstance().getDataBySongId(9), nullptr);
}

// Covers three failures: valid JSON of the wrong shape, text cut off in the middle, and list_item,
// which this test does not write. Each leaves an empty table that can still be queried.
TEST(Tables, AMissingTableOrOneThatIsNoArrayLeavesNoRowsAndSaysSo) {
    ProfileWorld world;
    world.writeText("datas/car.json", R"({"id": 1})");
    world.writeText("datas/level.json", "[{\"lv\": 1,");
    auto launch = world.open();
    LogCapture log;
    EXPECT_TRUE(CarEntity::getInstance().dataList.empty());
    EXPECT_TRUE(LevelEntity::getInstance().dataList.empty());
    // Without rows the maximum is 0, so callers need no check for an empty table.
    EXPECT_EQ(LevelEntity::getInstance().getMaxLevelExp(), 0);
    EXPECT_TRUE(ListItemEntity::getInstance().dataList.empty());
    EXPECT_TRUE(log.contains("datas/car is not a JSON array"));
    EXPECT_TRUE(log.contains("datas/level is missing or not valid JSON"));
    EXPECT_TRUE(log.contains("datas/list_item is missing or not valid JSON"));
}

// Song 1003 comes from the world's own tables, as this test writes none. The flag must reach the
// catalogue, the local song data and the key in the store alike.
TEST(Tables, WithheldSongsAreDroppedOnlyWhenTheBuildForbidsThem) {
    for (int allowed : {1, 0}) {
        ProfileWorld world;
        auto launch = world.open();
        Config::getConfigData().isCanUseIllegal = allowed;
        // Runs after the flag is set, so that the stored record and the local data follow it.
        launch->loadProfile();
        EXPECT_EQ(SongListEntity::getInstance().getDataBySongId(1003) != nullptr, allowed == 1);
        EXPECT_EQ(GameData::getLocalSongData(1003) != nullptr, allowed == 1);
        EXPECT_EQ(Engine::current().store().hasKey("1003"), allowed == 1);
        SongListEntity::getInstance().loadJsonData();
        // A reload replaces the rows instead of adding to them; appending would double the count.
        EXPECT_EQ(SongListEntity::getInstance().dataList.size(), allowed ? 3u : 2u);
    }
}

// Positions count from 1, so in "0&300&1&2" position 2 is 300 and position 4 is 2. A position
// outside the string, an unreadable piece and an unknown song all answer 0, which a caller cannot
// tell from a stored 0.
TEST(Tables, UnlockStringsAreReadByPosition) {
    ProfileWorld world;
    world.writeTable("songlist_uitest", json::array({{{"song_id", 5}, {"unlocktype", "0&300&1&2"}},
                                                     {{"song_id", 6}, {"unlocktype", "1&x"}}}));
    auto launch = world.open();
    const SongListEntity& t = SongListEntity::getInstance();
    EXPECT_EQ(t.checkUnlockType(5, 1), 0);
    EXPECT_EQ(t.checkUnlockType(5, 2), 300);
    EXPECT_EQ(t.checkUnlockType(5, 4), 2);
    EXPECT_EQ(t.checkUnlockType(5, 5), 0);
    EXPECT_EQ(t.checkUnlockType(5, 0), 0);
    EXPECT_EQ(t.checkUnlockType(6, 2), 0);
    // The bad second piece of "1&x" does not spoil the first.
    EXPECT_EQ(t.checkUnlockType(6, 1), 1);
    EXPECT_EQ(t.checkUnlockType(99, 1), 0);
    EXPECT_TRUE(UnlockString::isFree("1&0&0&0"));
    EXPECT_FALSE(UnlockString::isFree(""));
    EXPECT_FALSE(UnlockString::isFree("0&1&1&1"));
}

// Only qualities 4 down to 1 are listed, so car 5 with quality 7 is left out. Cars 2 and 4 share
// quality 4 and keep their table order, which an unstable sort would not guarantee.
TEST(Tables, CarsSortByRarityHighestFirstInTableOrderAndLeaveOtherQualitiesOut) {
    ProfileWorld world;
    world.writeTable("car", json::array({{{"id", 1}, {"quality", 1}},
                                         {{"id", 2}, {"quality", 4}},
                                         {{"id", 3}, {"quality", 2}},
                                         {{"id", 4}, {"quality", 4}},
                                         {{"id", 5}, {"quality", 7}},
                                         {{"id", 6}, {"quality", 3}}}));
    auto launch = world.open();
    std::vector<int> order;
    for (const CarData& c : CarEntity::getInstance().dataSortList) order.push_back(c.id);
    EXPECT_EQ(order, (std::vector<int>{2, 4, 6, 3, 1}));
}

TEST(Tables, CarIconsComeFromTheAtlasOfTheirIdRange) {
    ProfileWorld world;
    auto launch = world.open();
    std::vector<std::string> loaded;
    // Every atlas gets the same three sprites, so only the atlas name shows whether the right one
    // was chosen. The list of names records what was actually loaded.
    AtlasUtil::setLoader([&loaded](const std::string& name) {
        loaded.push_back(name);
        auto atlas = std::make_shared<Atlas>();
        atlas->setName(name);
        atlas->parseIndex(R"({"width": 64, "height": 64, "sprites": [{"name": "12", "x": 0, "y": 0, "w": 8, "h": 8},
            {"name": "13", "x": 0, "y": 0, "w": 8, "h": 8}, {"name": "36", "x": 0, "y": 0, "w": 8, "h": 8}]})");
        return atlas;
    });
    // The ids sit on the edges of the ranges: 13 to 24 belong to car2, 25 to 36 to car3, and 37
    // has no atlas.
    const std::pair<int, const char*> cases[] = {{12, "car1"}, {13, "car2"}, {24, "car2"},
                                                 {25, "car3"}, {36, "car3"}, {37, ""}};
    for (const auto& [id, atlas] : cases) EXPECT_EQ(CarEntity::carIconAtlasName(id), atlas) << id;
    auto icon13 = CarEntity::getInstance().getCarIcon(13);
    ASSERT_TRUE(icon13);
    EXPECT_EQ(icon13->name, "13");
    EXPECT_EQ(icon13->atlas->name(), "car2");
    EXPECT_TRUE(CarEntity::getInstance().getCarIcon(36));
    EXPECT_FALSE(CarEntity::getInstance().getCarIcon(37));
    // Asking for an atlas name loads nothing, and neither does the icon of car 37; otherwise more
    // names would stand here.
    EXPECT_EQ(loaded, (std::vector<std::string>{"car2", "car3"}));
}

TEST(Tables, ChestDrawsWalkTheSharesAndFallPastThemToNothing) {
    // The draw counts in thousandths. Shares of 0.2 and 0.3 give item 11 the draws 1 to 200 and
    // item 12 the draws 201 to 500; from 501 on nothing is won and the answer is 0.
    std::vector<ChestData> half = {{1, 11, 0.2f}, {1, 12, 0.3f}};
    // As floats, 0.9 + 0.1 sums a hair under 1; the top draw must still land.
    std::vector<ChestData> full = {{2, 21, 0.9f}, {2, 22, 0.1f}};
    const std::tuple<const std::vector<ChestData>*, int, int> cases[] = {
        {&half, 1, 11},   {&half, 200, 11}, {&half, 201, 12}, {&half, 500, 12},  {&half, 501, 0},
        {&half, 1000, 0}, {&full, 900, 21}, {&full, 901, 22}, {&full, 1000, 22},
    };
    for (const auto& [group, r, item] : cases) EXPECT_EQ(ChestEntity::pickItem(*group, r), item) << r;
    EXPECT_EQ(ChestEntity::pickItem({}, 1), 0);
}

// The calls depend on their order, because the chest object remembers the last valid number
// between them.
TEST(Tables, AChestNumberOutsideOneToFourDrawsFromThePreviousChest) {
    ProfileWorld world;
    world.writeTable("chestdata", json::array({{{"chest", 1}, {"itemid", 100}, {"probability", 1.0}},
                                               {{"chest", 3}, {"itemid", 300}, {"probability", 0.5}},
                                               {{"chest", 3}, {"itemid", 301}, {"probability", 0.5}},
                                               {{"chest", 4}, {"itemid", 400}, {"probability", 0}}}));
    auto launch = world.open();
    ChestEntity& chests = ChestEntity::getInstance();
    // No valid chest has been drawn yet, so there is no earlier one to fall back on.
    EXPECT_EQ(chests.getRandomItem(7), 0);
    EXPECT_EQ(chests.getRandomItem(1), 100);
    // 0 is out of range, so chest 1 is drawn again.
    EXPECT_EQ(chests.getRandomItem(0), 100);
    // Chest 2 has no rows, and the only row of chest 4 has a share of 0, so both valid numbers
    // still give nothing.
    EXPECT_EQ(chests.getRandomItem(2), 0);
    EXPECT_EQ(chests.getRandomItem(4), 0);
    for (int i = 0; i < 20; ++i) {
        // The first pass draws chest 3 and makes it the remembered one; the other 19 ask for 9 and
        // must draw from it again. Its two halves cover every draw, so 0 cannot occur.
        int item = chests.getRandomItem(i ? 9 : 3);
        EXPECT_TRUE(item == 300 || item == 301) << item;
    }
}

TEST(Tables, LookupsByKeyAnswerTheFirstMatchingRow) {
    ProfileWorld world;
    // Level 2 appears twice, and the lookup has to give the exp of the first row, 100.
    world.writeTable("level", json::array({{{"lv", 1}, {"exp", 0}},
                                           {{"lv", 2}, {"exp", 100}, {"reward1", 3}},
                                           {{"lv", 2}, {"exp", 999}},
                                           {{"lv", 3}, {"exp", 250}}}));
    world.writeTable("list_item", json::array({{{"Index", 3}, {"type", 7}, {"itemid", 0}, {"descrip", "500"}}}));
    auto launch = world.open();
    EXPECT_EQ(LevelEntity::getInstance().getDataByLevel(2)->exp, 100);
    // This is the exp of the last row, which also has the highest level, and not the largest exp
    // in the table, 999.
    EXPECT_EQ(LevelEntity::getInstance().getMaxLevelExp(), 250);
    EXPECT_EQ(LevelEntity::getInstance().getDataByLevel(4), nullptr);
    EXPECT_EQ(ListItemEntity::getInstance().getDataByIndex(3)->descrip, "500");
    // The paint and wheel rows come from the world's own tables. Car 2 has no free paint there, so
    // the answer is null and callers must check before using it.
    EXPECT_EQ(PaintEntity::getInstance().getFreePaintOfCar(1)->id, 2);
    EXPECT_EQ(PaintEntity::getInstance().getFreePaintOfCar(2), nullptr);
    EXPECT_EQ(WheelEntity::getInstance().getDataById(2)->unlocktype, "0&0&1&0");
}

}  // namespace
