// Beat maps from the shipped resources and from the download folder.
#include <gtest/gtest.h>

#include "config/SongEntity.h"
#include "platform/core/Log.h"
#include "profile/ProfileTestKit.h"

using namespace bw;
using namespace bw::test;

namespace {

// Times are in milliseconds. The last element has two mistyped fields, Time and Other, so the test
// can tell which one is reported.
const char* kMap = R"([
  {"Index": 0, "Time": 1500, "Type": 1, "Pos_x": -2.5},
  {"Index": 1, "Time": 2250.5, "Type": 3, "Other": "L", "isOpenDoorLeft": false, "roadLight": "1-0-0-1&0-1-0-1"},
  {"Index": 2, "Time": "late", "Type": 10, "Pos_y": 1.25, "Other": 7, "rowCount": 9}
])";

TEST(SongEntity, ShippedMapsLoadWithTimesInSecondsAndMistypedFieldsNamed) {
    ProfileWorld world;
    world.writeText("datas/map1001.json", kMap);
    auto launch = world.open();
    const SongDataList& map = SongEntity::getInstance().getSongData("map1001", 0);
    ASSERT_EQ(map.size(), 3u);
    EXPECT_FLOAT_EQ(map[0]->Time, 1.5f);
    EXPECT_FLOAT_EQ(map[0]->Pos_x, -2.5f);
    // The element does not carry this field, so the value is the default, true.
    EXPECT_TRUE(map[0]->isOpenDoorLeft);
    EXPECT_FLOAT_EQ(map[1]->Time, 2.2505f);
    EXPECT_EQ(map[1]->Other, "L");
    EXPECT_FALSE(map[1]->isOpenDoorLeft);
    EXPECT_EQ(map[1]->roadLight, "1-0-0-1&0-1-0-1");
    EXPECT_EQ(map[0]->malformed, nullptr);
    EXPECT_EQ(map[1]->malformed, nullptr);
    // The first field that cannot be read is named; the level leaves such an element out.
    ASSERT_NE(map[2]->malformed, nullptr);
    EXPECT_STREQ(map[2]->malformed, "Time");
    // Reading goes on after the bad Time, so later fields still arrive. rowCount stays 0 although
    // the text gives 9.
    EXPECT_EQ(map[2]->Type, 10);
    EXPECT_EQ(map[2]->rowCount, 0);
    // The returned reference is the singleton's own list, so the next getSongData call changes
    // what it shows.
    EXPECT_EQ(&map, &SongEntity::getInstance().songDataList);
}

// The shipped folder holds an empty hot1, so one element here proves that the download was read.
TEST(SongEntity, HotFixMapsComeFromTheDownloadFolderOnly) {
    ProfileWorld world;
    world.writeText("datas/hot1.json", "[]");
    world.writeDownload("hot1.json", R"([{"Time": 40000, "Type": 14}])");
    auto launch = world.open();
    const SongDataList& map = SongEntity::getInstance().getSongData("hot1", 1);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_FLOAT_EQ(map[0]->Time, 40.0f);
    // This load replaces the list behind map, so the checks on map must come before it.
    EXPECT_TRUE(SongEntity::getInstance().getSongData("hot2", 1).empty());
}

TEST(SongEntity, UnusableMapsGiveAnEmptyListAndALogLine) {
    ProfileWorld world;
    world.writeDownload("broken.json", R"([{"Time": 1)");
    world.writeDownload("object.json", R"({"Time": 1})");
    world.writeText("datas/scalar.json", "42");
    world.writeDownload("x.json", "[]");
    // This is where datas/../secret would lead. The file exists and is a valid map, so the refusal
    // must come from the name and not from a missing file.
    world.writeText("secret.json", R"([{"Time": 5}])");
    auto launch = world.open();
    struct Case {
        const char* name;
        int hotFix;
        const char* logged;
    };
    const Case cases[] = {{"broken", 1, "not valid JSON"},
                          {"object", 1, "not a JSON array"},
                          {"scalar", 0, "not a JSON array"},
                          {"absent", 0, "missing"},
                          {"../secret", 0, "is not a beat-map name"},
                          {"sub/x", 1, "is not a beat-map name"},
                          {"", 0, "is not a beat-map name"}};
    SongEntity& songs = SongEntity::getInstance();
    songs.getSongData("x", 1);
    for (const Case& c : cases) {
        world.writeText("datas/ok.json", R"([{"Time": 1}])");
        // Fills the shared list before each bad load; otherwise an empty list afterwards would not
        // show that the failure cleared it.
        ASSERT_EQ(songs.getSongData("ok", 0).size(), 1u);
        // Starts after the good load, so the expected line has to come from the failing one.
        LogCapture log;
        EXPECT_TRUE(songs.getSongData(c.name, c.hotFix).empty()) << c.name;
        EXPECT_TRUE(songs.songDataList.empty());
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
    }
}

// The map read from its text and from a parsed document (the downloader's
// check) come out the same, entries that are no object included.
TEST(SongEntity, TextAndDocumentReadTheSameElements) {
    // The nested "x" and the array hold Time and Index keys of their own, which must not leak into
    // the elements around them. The whole number 2.0 is accepted for Type, and a null Other counts
    // as no error.
    const char* text = R"([{"Index": 4, "Time": 250, "Type": 2.0, "Other": null, "x": {"Time": "no"}},
                           7, [1, {"Index": 9}], {"Index": 1.5, "Time": 1e3, "Pos_y": [2]}])";
    SongDataList fromText = SongEntity::parseSongText(text);
    SongDataList fromDoc = SongEntity::parseSongData(nlohmann::json::parse(text));
    ASSERT_EQ(fromText.size(), 4u);
    ASSERT_EQ(fromDoc.size(), 4u);
    // Elements 1 and 2 are no objects, yet they keep their places, with their position as Index.
    // The fourth has an Index of 1.5, which is refused in favour of position 3; its Time of 1e3
    // still gives 1 second, and Index is named rather than the later Pos_y.
    const struct {
        int index;
        float time;
        int type;
        const char* malformed;
    } expected[] = {{4, 0.25f, 2, nullptr}, {1, 0, 0, "element"}, {2, 0, 0, "element"}, {3, 1.0f, 0, "Index"}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        for (const SongDataList* list : {&fromText, &fromDoc}) {
            const SongData& d = *(*list)[i];
            EXPECT_EQ(d.Index, expected[i].index);
            EXPECT_FLOAT_EQ(d.Time, expected[i].time);
            EXPECT_EQ(d.Type, expected[i].type);
            // A null pointer is turned into an empty string on both sides, so "no error" compares
            // like any other value.
            EXPECT_STREQ(d.malformed ? d.malformed : "", expected[i].malformed ? expected[i].malformed : "");
        }
    }
}

TEST(SongEntity, ElementsAreSharedSoAHolderOutlivesTheNextLoad) {
    ProfileWorld world;
    world.writeText("datas/m.json", kMap);
    auto launch = world.open();
    // Copies the shared pointer, not a reference into the list, which the reload below replaces.
    std::shared_ptr<SongData> kept = SongEntity::getInstance().getSongData("m", 0)[0];
    // Serves as a mark: an element fresh from the text would have 0 here.
    kept->rowCount = 2;
    SongEntity::getInstance().getSongData("m", 0);
    EXPECT_EQ(kept->rowCount, 2);
    EXPECT_FLOAT_EQ(kept->Time, 1.5f);
    EXPECT_EQ(SongEntity::parseSongText(kMap).size(), 3u);
}

}  // namespace
