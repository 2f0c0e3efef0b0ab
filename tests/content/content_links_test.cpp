// Cross-references between the shipped tables that the game follows without
// checking: the ids the new-player chain names, the paints of each car, the
// battle-pass ladder and its rewards, the chests and the recommendations.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ContentFiles.h"

using namespace bw::content;

namespace {

enum MaterialItems { Car = 1, Sticker = 2, Wheel = 3, Paint = 4, Song = 5, Chest = 6, Gold = 7 };

std::map<int, Json> byKey(const std::string& t, const char* key) {
    std::map<int, Json> out;
    for (const Json& row : table(t)) out.emplace(row.at(key).get<int>(), row);
    return out;
}

int field(const Json& row, int pos) { return unlockFields(row.at("unlocktype").get<std::string>()).at(pos); }

}  // namespace

TEST(ContentLinks, TheSongsCarsAndGiftsTheGameNamesExist) {
    auto songs = byKey("songlist_uitest", "song_id");
    // The two guided runs start before the player has bought or downloaded
    // anything, and the first is also the default preview.
    for (int id : {1004, 1011}) {
        ASSERT_TRUE(songs.count(id)) << id;
        const Json& s = songs[id];
        EXPECT_EQ(s.at("isLocal").get<int>(), 1) << id;
        EXPECT_EQ(s.at("isHotFixSong").get<int>(), 0) << id;
        EXPECT_EQ(s.at("isIllegal").get<int>(), 0) << id;
        EXPECT_EQ(field(s, 0), 1) << id;
    }
    auto cars = byKey("car", "id");
    for (int id : {1, 3, 5, 11, 12, 20, 21}) EXPECT_TRUE(cars.count(id)) << "car " << id;
    ASSERT_TRUE(cars.count(1));
    EXPECT_EQ(field(cars[1], 0), 1) << "car 1 is the car in use before any choice";
    // New car records start with sticker 1 and wheel 1; the second gift is sticker 3.
    auto stickers = byKey("sticker", "id");
    auto wheels = byKey("wheel", "id");
    for (int id : {1, 3}) EXPECT_TRUE(stickers.count(id)) << "sticker " << id;
    EXPECT_TRUE(wheels.count(1));
    EXPECT_EQ(field(stickers[1], 0), 1);
    EXPECT_EQ(field(wheels[1], 0), 1);
}

TEST(ContentLinks, EachCarHasSeveralPaintsAndOnlyItsFirstIsFree) {
    auto cars = byKey("car", "id");
    std::map<int, std::vector<Json>> paintsOf;
    for (const Json& p : table("paint")) {
        int car = p.at("carId").get<int>();
        EXPECT_TRUE(cars.count(car)) << "paint of an unknown car: " << p.dump();
        paintsOf[car].push_back(p);
    }
    for (auto& [id, car] : cars) {
        SCOPED_TRACE("car " + std::to_string(id));
        const std::vector<Json>& own = paintsOf[id];
        ASSERT_GE(own.size(), 2u);
        // The profile gives a new car the first of its paints whose string starts with "1".
        EXPECT_EQ(field(own.front(), 0), 1);
        for (size_t i = 1; i < own.size(); ++i) EXPECT_EQ(field(own[i], 0), 0) << own[i].dump();
    }
}

TEST(ContentLinks, TheLadderHasThirtyRisingLevelsWithRealRewards) {
    Json levels = table("level");
    auto items = byKey("list_item", "Index");
    ASSERT_EQ(levels.size(), 30u);
    int previous = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Json& row = levels[i];
        EXPECT_EQ(row.at("lv").get<int>(), static_cast<int>(i) + 1);
        EXPECT_GT(row.at("exp").get<int>(), previous) << row.dump();
        previous = row.at("exp").get<int>();
        for (const char* side : {"reward1", "reward2"})
            EXPECT_TRUE(items.count(row.at(side).get<int>())) << side << " of " << row.dump();
    }
}

TEST(ContentLinks, RewardItemsNameItemsThatExist) {
    auto cars = byKey("car", "id"), stickers = byKey("sticker", "id"), wheels = byKey("wheel", "id");
    auto paints = byKey("paint", "id"), songs = byKey("songlist_uitest", "song_id");
    std::set<int> types;
    for (const Json& it : table("list_item")) {
        SCOPED_TRACE(it.dump());
        // Chest codes up to 10 are item kinds, so an item index there could never be drawn.
        EXPECT_GT(it.at("Index").get<int>(), 10);
        int type = it.at("type").get<int>(), id = it.at("itemid").get<int>();
        types.insert(type);
        switch (type) {
            case Car: EXPECT_TRUE(cars.count(id)); break;
            case Sticker: EXPECT_TRUE(stickers.count(id)); break;
            case Wheel: EXPECT_TRUE(wheels.count(id)); break;
            case Paint: EXPECT_TRUE(paints.count(id)); break;
            case Song: EXPECT_TRUE(songs.count(id)); break;
            case Chest: EXPECT_TRUE(id >= 1 && id <= 4); break;
            case Gold: {
                std::string coins = it.at("descrip").get<std::string>();
                EXPECT_FALSE(coins.empty());
                EXPECT_EQ(coins.find_first_not_of("0123456789"), std::string::npos);
                EXPECT_GT(std::stoi(coins), 0);
                break;
            }
            default: ADD_FAILURE() << "unknown item type";
        }
    }
    EXPECT_EQ(types, (std::set<int>{Car, Sticker, Wheel, Paint, Song, Chest, Gold}));
}

TEST(ContentLinks, EveryChestsSharesAddUpToOneAndItsCodesMeanSomething) {
    auto items = byKey("list_item", "Index");
    std::map<int, float> sums;
    for (const Json& row : table("chestdata")) {
        SCOPED_TRACE(row.dump());
        int chest = row.at("chest").get<int>(), code = row.at("itemid").get<int>();
        ASSERT_TRUE(chest >= 1 && chest <= 4);
        float share = row.at("probability").get<float>();
        EXPECT_GT(share, 0.0f);
        // Summed in table order and in float, as the draw does: a total a hair under
        // 1 would make the highest draws come out empty.
        sums[chest] += share;
        if (code <= 10) {
            EXPECT_TRUE(code == Car || code == Sticker || code == Wheel || code == Song)
                << "a code that grants nothing";
        } else {
            ASSERT_TRUE(items.count(code)) << "no reward item " << code;
            EXPECT_NE(items[code].at("type").get<int>(), Chest) << "a chest inside a chest";
        }
    }
    for (int chest = 1; chest <= 4; ++chest) EXPECT_EQ(sums[chest], 1.0f) << "chest " << chest;
}

TEST(ContentLinks, BattlePassItemsCanBeWonOnTheLadder) {
    std::map<int, std::set<int>> won;  // item kind -> ids handed out by the ladder's rewards
    auto items = byKey("list_item", "Index");
    for (const Json& row : table("level"))
        for (const char* side : {"reward1", "reward2"}) {
            const Json& it = items[row.at(side).get<int>()];
            won[it.at("type").get<int>()].insert(it.at("itemid").get<int>());
        }
    struct Kind {
        const char* table;
        const char* key;
        int type;
    };
    for (Kind k : {Kind{"songlist_uitest", "song_id", Song}, Kind{"car", "id", Car}, Kind{"paint", "id", Paint},
                   Kind{"sticker", "id", Sticker}, Kind{"wheel", "id", Wheel}}) {
        int marked = 0;
        for (const Json& row : table(k.table)) {
            if (field(row, 2) <= 0) continue;
            ++marked;
            EXPECT_TRUE(won[k.type].count(row.at(k.key).get<int>()))
                << k.table << " shows a pass badge: " << row.dump();
        }
        EXPECT_GT(marked, 0) << k.table;
    }
}

TEST(ContentLinks, RecommendationsNameOfferedCatalogueSongs) {
    Json rows = table("recommendSong");
    ASSERT_FALSE(rows.empty());
    auto songs = byKey("songlist_uitest", "song_id");
    for (const char* list : {"songs_0", "songs_1", "songs_2"}) {
        bool ok = false;
        std::vector<int> ids = idList(rows[0].at(list).get<std::string>(), ok);
        ASSERT_TRUE(ok) << list;
        EXPECT_FALSE(ids.empty()) << list;
        for (int id : ids) {
            ASSERT_TRUE(songs.count(id)) << list << " names " << id;
            // A withheld song would vanish from these lists in builds that hide them.
            EXPECT_EQ(songs[id].at("isIllegal").get<int>(), 0) << list << " names " << id;
        }
    }
}
