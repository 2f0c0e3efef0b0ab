// A player who first switches the game to Russian through the settings tab
// and the language list, then plays: the home screen it comes back to shows
// every localised label in Russian, and the song is played after the change.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "RunBeatway.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestGame.h"

using namespace bw;
using namespace bw::test;

namespace {

struct Table {
    std::map<std::string, std::string> russian;  // key -> text
    std::set<std::string> englishOnly;           // English texts that differ from their Russian one
};

Table languageTable() {
    Table t;
    std::ifstream in(std::string(BW_SOURCE_DIR) + "/assets/datas/language.json");
    for (auto& row : nlohmann::json::parse(in)) {
        std::string us = row["US"], ru = row["RU"];
        t.russian[row["key"]] = ru;
        if (us != ru) t.englishOnly.insert(us);
    }
    return t;
}

}  // namespace

TEST(AutopilotLanguage, AfterChoosingRussianInTheSettingsEveryHomeLabelIsRussianAndASongIsPlayed) {
    TempDir data;
    {
        KeyValueStore seed(data.path() + "/store.db");
        ASSERT_TRUE(seed.isOpen());
        // Past the first-car choice and the guided runs, so the home screen is the first stop.
        seed.setInt("isChoiceFirstCar", 1);
        seed.setInt("playCount", 5);
    }
    std::string logFile = data.path() + "/out.txt";
    ASSERT_EQ(runBeatway("--headless --autoplay --autoplay-language RU --runs 1 --data-dir '" + data.path() + "'",
                         logFile),
              0)
        << readAll(logFile);
    std::string out = readAll(logFile);
    KeyValueStore store(data.path() + "/store.db");
    EXPECT_EQ(store.getString("language", ""), "RU");
    EXPECT_EQ(store.getInt("playCount", 0), 6) << "one song played";

    const Table table = languageTable();
    std::istringstream lines(out);
    std::string line;
    int labels = 0;
    const std::string label = "autopilot label: ", plain = "autopilot text: ";
    while (std::getline(lines, line)) {
        if (line.rfind(label, 0) == 0) {
            std::string rest = line.substr(label.size());
            size_t eq = rest.find(" = ");
            ASSERT_NE(eq, std::string::npos) << line;
            std::string key = rest.substr(0, eq);
            ASSERT_TRUE(table.russian.count(key)) << line;
            EXPECT_EQ(rest.substr(eq + 3), table.russian.at(key)) << key;
            ++labels;
        } else if (line.rfind(plain, 0) == 0) {
            EXPECT_FALSE(table.englishOnly.count(line.substr(plain.size()))) << "an English label left: " << line;
        }
    }
    EXPECT_GE(labels, 8) << "the tabs, the recommended song and the song rows";
    size_t chosen = out.find("autopilot: language RU chosen in the settings");
    ASSERT_NE(chosen, std::string::npos) << out;
    EXPECT_LT(chosen, out.find("main enterGame:")) << "the language changes before the song starts";
}
