// The language table: every key the code or a screen asks for has a row, and every
// row reads in all ten languages with the placeholders the code fills in.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "ContentFiles.h"

using namespace bw::content;

namespace {

// "US" is the reference column for the placeholder check: its [0] count is what the other columns
// must match. Rows are read with at(), so a missing column throws and fails the test.
const char* const kColumns[] = {"US", "CN", "ID", "VN", "RU", "PT", "ES", "TH", "HI", "TR"};

// Each row is copied into the map, so the result outlives the parsed table. emplace keeps the
// first row when a key repeats.
std::map<std::string, Json> rowsByKey() {
    std::map<std::string, Json> out;
    for (const Json& row : table("language")) out.emplace(row.at("key").get<std::string>(), row);
    return out;
}

// Counts matches that do not overlap, since the search resumes after the whole match: "aa" occurs
// twice in "aaaa". part must not be empty, or the position would never advance.
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Every "key" of a LanguageComponent anywhere in a template tree.
void collectKeys(const Json& j, std::set<std::string>& keys) {
    if (j.is_object()) {
        auto type = j.find("type");
        auto key = j.find("key");
        // The end checks come before the iterators are dereferenced. A node of another type with a
        // "key" field is ignored, and so is a key that is not a string.
        if (type != j.end() && *type == "LanguageComponent" && key != j.end() && key->is_string())
            keys.insert(key->get<std::string>());
        // The walk goes on into a matched node too, so components nested below it are found.
        for (const auto& [_, v] : j.items()) collectKeys(v, keys);
    } else if (j.is_array()) {
        for (const Json& v : j) collectKeys(v, keys);
    }
}

}  // namespace

TEST(ContentLanguage, EveryRowHasTextInAllTenLanguages) {
    for (const Json& row : table("language")) {
        std::string key = row.at("key").get<std::string>();
        EXPECT_FALSE(key.empty());
        for (const char* c : kColumns) {
            std::string text = row.at(c).get<std::string>();
            // An empty cell shows the bare key to the player.
            EXPECT_FALSE(text.empty()) << key << " / " << c;
            EXPECT_EQ(text.find_first_of("\n\t"), std::string::npos) << key << " / " << c;
        }
    }
}

TEST(ContentLanguage, PlaceholdersSurviveTranslation) {
    for (const Json& row : table("language")) {
        std::string key = row.at("key").get<std::string>();
        // The US text sets the number: one [0] there fails a translation with none or with two.
        size_t expected = count(row.at("US").get<std::string>(), "[0]");
        for (const char* c : kColumns)
            EXPECT_EQ(count(row.at(c).get<std::string>(), "[0]"), expected) << key << " / " << c;
    }
    // The loop above only compares columns with each other, so it would pass if they had all lost
    // the [0]. This pins the one that continue_from needs.
    EXPECT_EQ(count(rowsByKey().at("continue_from").at("US").get<std::string>(), "[0]"), 1u);
}

TEST(ContentLanguage, EveryKeyTheCodeAsksForHasARow) {
    auto rows = rowsByKey();
    for (const char* key : {"tip_1",
                            "tip_2",
                            "tip_3",
                            "tip_5",
                            "advoid_the_laser_attack",
                            "net_error",
                            "song_loading",
                            "song_error",
                            "unknown_error",
                            "no_ad",
                            "no_gold",
                            "coin",
                            "score",
                            "earned",
                            "continue_from",
                            "daily_event",
                            "hit_song",
                            "hit_vehicle",
                            "item_2",
                            "tip_graphic_high",
                            "tip_graphic_low",
                            "normal",
                            "difficult",
                            "insane",
                            "new_car_unlocked",
                            "new_color_unlocked",
                            "new_sticker_unlocked",
                            "new_wheel_unlocked"})
        EXPECT_TRUE(rows.count(key)) << key;
}

TEST(ContentLanguage, EveryKeyAScreenTemplateNamesHasARow) {
    auto rows = rowsByKey();
    // Keys from the whole template tree share one set, so a missing row is reported once however
    // many templates use it.
    std::set<std::string> keys;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assetPath("Prefabs"))) {
        if (entry.path().extension() != ".json") continue;
        Json tree = Json::parse(readText(entry.path().string()), nullptr, false);
        collectKeys(tree, keys);
    }
    for (const std::string& key : keys) EXPECT_TRUE(rows.count(key)) << "a template names " << key;
}
