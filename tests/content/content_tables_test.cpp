// The shipped tables in the form the table loaders read: every row carries exactly
// the fields of its row class with the right JSON types, keys are unique, and the
// values stay inside the ranges the game's rules are written for.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "ContentFiles.h"

using namespace bw::content;

namespace {

enum class Kind { Int, Float, String };
struct Field {
    const char* name;
    Kind kind;
};
struct Shape {
    const char* table;
    const char* key;  // the field lookups match on
    std::vector<Field> fields;
};

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = {
        {"songlist_uitest",
         "song_id",
         {{"sortid", Kind::Int},
          {"song_id", Kind::Int},
          {"song_icon", Kind::String},
          {"song_mp3", Kind::String},
          {"song_note", Kind::String},
          {"song_name", Kind::String},
          {"song_act", Kind::String},
          {"tag", Kind::Int},
          {"bpm", Kind::Int},
          {"offset_z", Kind::Float},
          {"unlocktype", Kind::String},
          {"isLocal", Kind::Int},
          {"isIllegal", Kind::Int},
          {"isHotFixSong", Kind::Int},
          {"audition", Kind::String},
          {"hp", Kind::Int},
          {"difficulty", Kind::Int},
          {"scene", Kind::Int},
          {"song_time", Kind::Float}}},
        {"car",
         "id",
         {{"id", Kind::Int},
          {"unlocktype", Kind::String},
          {"name", Kind::String},
          {"hp", Kind::Int},
          {"quality", Kind::Int}}},
        {"paint",
         "id",
         {{"id", Kind::Int},
          {"carId", Kind::Int},
          {"unlocktype", Kind::String},
          {"r", Kind::Float},
          {"g", Kind::Float},
          {"b", Kind::Float}}},
        {"sticker",
         "id",
         {{"id", Kind::Int}, {"unlocktype", Kind::String}, {"addGold", Kind::Float}, {"quality", Kind::Int}}},
        {"wheel",
         "id",
         {{"id", Kind::Int}, {"unlocktype", Kind::String}, {"addScore", Kind::Float}, {"quality", Kind::Int}}},
        {"level", "lv", {{"lv", Kind::Int}, {"exp", Kind::Int}, {"reward1", Kind::Int}, {"reward2", Kind::Int}}},
        {"list_item",
         "Index",
         {{"Index", Kind::Int}, {"type", Kind::Int}, {"itemid", Kind::Int}, {"descrip", Kind::String}}},
        {"chestdata", nullptr, {{"chest", Kind::Int}, {"itemid", Kind::Int}, {"probability", Kind::Float}}},
        {"recommendSong",
         nullptr,
         {{"language", Kind::String}, {"songs_0", Kind::String}, {"songs_1", Kind::String}, {"songs_2", Kind::String}}},
        {"language",
         "key",
         {{"key", Kind::String},
          {"US", Kind::String},
          {"CN", Kind::String},
          {"ID", Kind::String},
          {"VN", Kind::String},
          {"RU", Kind::String},
          {"PT", Kind::String},
          {"ES", Kind::String},
          {"TH", Kind::String},
          {"HI", Kind::String},
          {"TR", Kind::String}}},
    };
    return all;
}

bool hasKind(const Json& v, Kind k) {
    switch (k) {
        case Kind::Int: return v.is_number_integer();
        case Kind::Float: return v.is_number();
        case Kind::String: return v.is_string();
    }
    return false;
}

// An int field as the loaders read it; a range check then applies to it.
int asInt(const Json& row, const char* f) { return row.at(f).get<int>(); }

}  // namespace

TEST(ContentTables, EveryTableIsAnArrayOfRowsWithExactlyItsFields) {
    for (const Shape& s : shapes()) {
        SCOPED_TRACE(s.table);
        Json rows = table(s.table);
        ASSERT_TRUE(rows.is_array()) << "not a JSON array";
        ASSERT_FALSE(rows.empty());
        for (size_t i = 0; i < rows.size(); ++i) {
            const Json& row = rows[i];
            ASSERT_TRUE(row.is_object()) << "row " << i;
            // A misspelt key would silently leave the row class's default in place.
            EXPECT_EQ(row.size(), s.fields.size()) << "row " << i << " has other keys: " << row.dump();
            for (const Field& f : s.fields) {
                ASSERT_TRUE(row.contains(f.name)) << "row " << i << " lacks " << f.name;
                EXPECT_TRUE(hasKind(row[f.name], f.kind)) << "row " << i << " field " << f.name << " = " << row[f.name];
            }
        }
    }
}

TEST(ContentTables, LookupKeysAreUnique) {
    for (const Shape& s : shapes()) {
        if (!s.key) continue;
        SCOPED_TRACE(s.table);
        std::set<std::string> seen;
        for (const Json& row : table(s.table))
            EXPECT_TRUE(seen.insert(row.at(s.key).dump()).second) << "duplicate " << s.key << " " << row.at(s.key);
    }
}

TEST(ContentTables, EveryUnlockStringIsFourIntegersWithAnOwnedFlag) {
    for (const char* t : {"songlist_uitest", "car", "paint", "sticker", "wheel"}) {
        SCOPED_TRACE(t);
        for (const Json& row : table(t)) {
            std::string u = row.at("unlocktype").get<std::string>();
            std::vector<int> f = unlockFields(u);
            ASSERT_EQ(f.size(), 4u) << u;
            EXPECT_TRUE(f[0] == 0 || f[0] == 1) << u;
            for (int v : f) EXPECT_GE(v, 0) << u;
            // A locked item nobody can get: no price, no pass mark, no advert.
            if (f[0] == 0) {
                EXPECT_GT(f[1] + f[2] + f[3], 0) << "unobtainable: " << row.dump();
            }
        }
    }
}

TEST(ContentTables, SongRowsStayInsideTheRangesTheScreensDraw) {
    Json songs = table("songlist_uitest");
    int shipped = 0, downloaded = 0, hotFix = 0, withheld = 0;
    std::set<int> tags;
    for (const Json& s : songs) {
        SCOPED_TRACE(s.at("song_id").get<int>());
        EXPECT_GE(asInt(s, "difficulty"), 1);
        EXPECT_LE(asInt(s, "difficulty"), 3);
        // A song's scene is whatever scene template the level can load.
        EXPECT_GE(asInt(s, "scene"), 1);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(BW_SOURCE_DIR) + "/assets/Prefabs/Scenes/scene" +
                                                     std::to_string(asInt(s, "scene")) + ".json"))
            << "scene " << asInt(s, "scene");
        EXPECT_GE(asInt(s, "tag"), 0);
        EXPECT_LE(asInt(s, "tag"), 3);
        for (const char* flag : {"isLocal", "isIllegal", "isHotFixSong"})
            EXPECT_TRUE(asInt(s, flag) == 0 || asInt(s, flag) == 1) << flag;
        // A shipped song marked hot-fix would look for its beat map in the download
        // folder, which the loading screen never fills for shipped songs.
        if (asInt(s, "isLocal") == 1) {
            EXPECT_EQ(asInt(s, "isHotFixSong"), 0);
        }
        for (const char* name : {"song_icon", "song_mp3", "song_note", "song_name", "song_act"})
            EXPECT_FALSE(s.at(name).get<std::string>().empty()) << name;
        float length = s.at("song_time").get<float>();
        EXPECT_GE(length, 60.0f);
        EXPECT_LE(length, 150.0f);
        std::string window = s.at("audition").get<std::string>();
        size_t cut = window.find('_');
        ASSERT_NE(cut, std::string::npos) << window;
        double start = std::stod(window.substr(0, cut)), end = std::stod(window.substr(cut + 1));
        EXPECT_GE(start, 0.0) << window;
        EXPECT_LT(start, end) << window;
        EXPECT_LE(end, length) << window;
        shipped += asInt(s, "isLocal");
        downloaded += 1 - asInt(s, "isLocal");
        hotFix += asInt(s, "isHotFixSong");
        withheld += asInt(s, "isIllegal");
        tags.insert(asInt(s, "tag"));
    }
    EXPECT_GE(songs.size(), 12u);
    EXPECT_GT(shipped, 0);
    EXPECT_GT(downloaded, 0);
    EXPECT_GT(hotFix, 0);
    EXPECT_GT(withheld, 0);
    EXPECT_TRUE(tags.count(1) && tags.count(2) && tags.count(3));
}

TEST(ContentTables, GarageItemsHaveTheirGradesAndShowTheirBonusExactly) {
    for (const Json& c : table("car")) {
        EXPECT_GE(asInt(c, "quality"), 1) << c.dump();
        EXPECT_LE(asInt(c, "quality"), 4) << c.dump();
        EXPECT_GE(asInt(c, "hp"), 2) << c.dump();
        EXPECT_LE(asInt(c, "hp"), 4) << c.dump();
        EXPECT_FALSE(c.at("name").get<std::string>().empty());
    }
    for (const Json& p : table("paint"))
        for (const char* ch : {"r", "g", "b"}) {
            EXPECT_GE(p.at(ch).get<float>(), 0.0f) << p.dump();
            EXPECT_LE(p.at(ch).get<float>(), 255.0f) << p.dump();
        }
    // The garage prints the bonus as a whole percentage; a factor such as 0.02 is
    // 1.99999… once stored as a float, so it would print 1 or 2 depending on how
    // the product is formed. Only factors that print the same either way are used.
    for (auto [t, field] : {std::pair{"sticker", "addGold"}, std::pair{"wheel", "addScore"}}) {
        for (const Json& row : table(t)) {
            float f = row.at(field).get<float>();
            EXPECT_GT(f, 0.0f) << row.dump();
            EXPECT_LT(f, 1.0f) << row.dump();
            volatile float product = f * 100.0f;
            EXPECT_EQ(static_cast<int>(product), static_cast<int>(static_cast<double>(f) * 100.0)) << row.dump();
            EXPECT_GE(asInt(row, "quality"), 1);
            EXPECT_LE(asInt(row, "quality"), 4);
        }
    }
}
