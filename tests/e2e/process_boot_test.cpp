/*
 * Runs the program headless on an empty data folder twice and then reads its log and its store.db
 * from outside. The first launch must log its loading steps in order and leave a store record for
 * the table rows; the second must raise openCount to 2 and change none of those records. A
 * separate test gives the program bad and good command lines and checks the exit status with the
 * message.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "RunBeatway.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestGame.h"

using namespace bw;
using namespace bw::test;

namespace {

// Reads the integer ids from a shipped table, so the rows expected in the store follow the data
// and need no list here. Each row must have the field as a number, or the JSON library throws and
// the test fails.
std::vector<int> idsOf(const std::string& table, const char* field) {
    std::ifstream in(std::string(BW_SOURCE_DIR) + "/assets/datas/" + table + ".json");
    auto j = nlohmann::json::parse(in);
    std::vector<int> ids;
    for (auto& row : j) ids.push_back(row[field].get<int>());
    return ids;
}

TEST(ProcessBoot, FirstAndSecondLaunchFromAnEmptyDataFolder) {
    TempDir data;
    std::string log1 = data.path() + "/first.txt";
    ASSERT_EQ(runBeatway("--headless --frames 300 --data-dir '" + data.path() + "'", log1), 0) << readAll(log1);
    std::string out = readAll(log1);
    for (const char* line : {"GameData.init", "Loading...10%", "Loading...100%", "screen: MainLayer"})
        EXPECT_NE(out.find(line), std::string::npos) << line;
    // find gives npos, the largest value, for a missing line, so a lost right-hand line would pass
    // here; the loop above is what rules that out.
    EXPECT_LT(out.find("GameData.init"), out.find("Loading...100%"));
    EXPECT_LT(out.find("Loading...100%"), out.find("screen: MainLayer"));

    std::map<std::string, std::string> records;
    {
        KeyValueStore store(data.path() + "/store.db");
        ASSERT_TRUE(store.isOpen());
        EXPECT_EQ(store.getInt("openCount", 0), 1);
        struct Table {
            const char* file;
            const char* idField;
            const char* prefix;
        };
        for (Table t :
             {Table{"songlist_uitest", "song_id", ""}, Table{"car", "id", "car_"}, Table{"paint", "id", "paint_"},
              Table{"sticker", "id", "sticker_"}, Table{"wheel", "id", "wheel_"}}) {
            for (int id : idsOf(t.file, t.idField)) {
                // Songs have no prefix, so their key is the bare id, such as "1004", while a car
                // with id 3 is looked up as "car_3".
                std::string key = t.prefix + std::to_string(id);
                std::string v = store.getString(key, "");
                // Songs withheld from this build keep no record; every other row has one.
                if (std::string(t.file) != "songlist_uitest") EXPECT_FALSE(v.empty()) << key;
                // Empty values are kept too: a song without a record after the first launch must
                // still have none after the second.
                records[key] = v;
            }
        }
    }
    std::string log2 = data.path() + "/second.txt";
    ASSERT_EQ(runBeatway("--headless --frames 300 --data-dir '" + data.path() + "'", log2), 0) << readAll(log2);
    KeyValueStore store(data.path() + "/store.db");
    EXPECT_EQ(store.getInt("openCount", 0), 2);
    for (auto& [key, v] : records) EXPECT_EQ(store.getString(key, ""), v) << key;
}

TEST(ProcessBoot, CommandLineErrorsAreClear) {
    TempDir data;
    std::string log = data.path() + "/out.txt";
    EXPECT_EQ(runBeatway("--frames nope", log), 2);
    EXPECT_NE(readAll(log).find("bad --frames"), std::string::npos);
    EXPECT_EQ(runBeatway("--bogus", log), 2);
    EXPECT_NE(readAll(log).find("unknown option --bogus"), std::string::npos);
    EXPECT_EQ(runBeatway("--version", log), 0);
    EXPECT_NE(readAll(log).find("beatway "), std::string::npos);
}

}  // namespace
