// A new player's first three runs, played from an empty data folder by the
// autopilot through the menus: the first-car choice, the guided songs and
// their gifts, and the settlement's "next". What the store holds afterwards
// must match what the screens handed out.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlayedRuns.h"
#include "RunBeatway.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestGame.h"

using namespace bw;
using namespace bw::test;

namespace {

// "id_isUnlock_paint_sticker_wheel" of a car record.
std::vector<int> fields(const std::string& record) {
    std::vector<int> f;
    std::stringstream ss(record);
    for (std::string part; std::getline(ss, part, '_');) f.push_back(std::stoi(part));
    return f;
}

}  // namespace

TEST(NewPlayerSession, ThreeRunsFromAnEmptyFolderWalkTheGuidedChainAndPayWhatTheyShow) {
    TempDir data;
    std::string results = data.path() + "/results.jsonl";
    std::string log = data.path() + "/out.txt";
    ASSERT_EQ(runBeatway("--headless --autoplay --runs 3 --result-json '" + results + "' --data-dir '" + data.path() +
                             "'",
                         log),
              0)
        << readAll(log);
    auto runs = jsonLines(results);
    ASSERT_EQ(runs.size(), 3u) << readAll(log);
    // The guided songs first, then the settlement's next unlocked song.
    EXPECT_EQ(runs[0]["songID"], 1004);
    EXPECT_EQ(runs[1]["songID"], 1011);
    EXPECT_NE(runs[2]["songID"], 1011);

    KeyValueStore store(data.path() + "/store.db");
    ASSERT_TRUE(store.isOpen());
    EXPECT_EQ(store.getInt("isChoiceFirstCar", 0), 1);
    int first = store.getInt("firstChoiceCar", 0);
    EXPECT_EQ(first, 3) << "the autopilot takes the left car";
    int gift = first == 3 ? 12 : 11;
    EXPECT_EQ(fields(store.getString("car_" + std::to_string(first), ""))[1], 1) << "the chosen car is owned";
    auto giftCar = fields(store.getString("car_" + std::to_string(gift), ""));
    ASSERT_EQ(giftCar.size(), 5u);
    EXPECT_EQ(giftCar[1], 1) << "the first settlement's gift car is owned";
    EXPECT_EQ(store.getInt("curUsingCar", 0), gift) << "and driven from then on";
    EXPECT_EQ(store.getString("sticker_3", ""), "3_1") << "the second gift, sticker 3, is owned";
    EXPECT_EQ(giftCar[3], 3) << "and on the car in use";
    EXPECT_EQ(store.getInt("playCount", 0), 3);

    int scores = 0;
    for (auto& r : runs) scores += r["score"].get<int>();
    EXPECT_EQ(store.getInt("exp", -1), scores) << "no guided song is a pass song: each score counts once";

    // Every settlement's payment is booked as a coin gain, and the balance is their sum.
    int paid = 0, settlements = 0;
    for (auto& e : jsonLines(data.path() + "/analytics.jsonl"))
        if (e["name"] == "coin_gain") {
            int v = std::stoi(e["params"]["value"].get<std::string>());
            if (e["params"]["way"] == "pass_reward") {
                int picked = runs[settlements]["gold"].get<int>();
                EXPECT_GE(v, picked) << "a settlement pays at least the coins picked up";
                EXPECT_LE(v, picked * 4) << "and at most the best wheel on them and the sticker bonus";
                ++settlements;
            }
            paid += v;
        }
    EXPECT_EQ(settlements, 3);
    EXPECT_EQ(store.getInt("jinbi", -1), paid);
}

TEST(NewPlayerSession, AReturningPlayerStartsFromTheHomeScreensSongList) {
    TempDir data;
    std::string results = data.path() + "/results.jsonl";
    std::string log = data.path() + "/out.txt";
    std::string args = "--headless --autoplay --result-json '" + results + "' --data-dir '" + data.path() + "'";
    ASSERT_EQ(runBeatway(args + " --runs 1", log), 0) << readAll(log);
    // Back the next day: the game opens on the home screen, and the autopilot picks a song there.
    ASSERT_EQ(runBeatway(args + " --runs 2", log), 0) << readAll(log);
    std::string out = readAll(log);
    EXPECT_EQ(out.find("screen: ChoiceFirstCarLayer"), std::string::npos) << "the first-car choice is made once";
    size_t home = out.find("screen: MainLayer"), start = out.find("main enterGame:");
    ASSERT_NE(start, std::string::npos) << out;
    EXPECT_LT(home, start) << "the run starts from the home screen";
    EXPECT_EQ(jsonLines(results).size(), 3u);
    KeyValueStore store(data.path() + "/store.db");
    EXPECT_EQ(store.getInt("playCount", 0), 3);
}

TEST(NewPlayerSession, ASongAskedForOnTheCommandLineIsPlayedEvenBeforeTheFirstCarIsChosen) {
    TempDir data;
    std::string results = data.path() + "/results.jsonl";
    std::string log = data.path() + "/out.txt";
    ASSERT_EQ(runBeatway("--headless --song 1005 --autoplay --quit-after-run --result-json '" + results +
                             "' --data-dir '" + data.path() + "'",
                         log),
              0)
        << readAll(log);
    auto runs = jsonLines(results);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]["songID"], 1005) << "the guided first run must not replace it";
    KeyValueStore store(data.path() + "/store.db");
    EXPECT_EQ(store.getInt("isChoiceFirstCar", 0), 0) << "the choice is still to come";
}
