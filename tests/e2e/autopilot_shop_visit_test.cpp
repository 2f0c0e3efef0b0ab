// The keen autopilot's visit to the garage: with coins for a sticker it walks
// the shop's tabs, buys one and equips it through taps, then plays on; without
// them it never opens the shop.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "PlayedRuns.h"
#include "RunBeatway.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestGame.h"

using namespace bw;
using namespace bw::test;

namespace {

// "id_isUnlock_paint_sticker_wheel" of the car in use.
int stickerOnCarInUse(KeyValueStore& store) {
    int car = store.getInt("curUsingCar", 1);
    std::string record = store.getString("car_" + std::to_string(car), "");
    size_t at = 0;
    for (int field = 0; field < 3 && at != std::string::npos; ++field) at = record.find('_', at) + 1;
    return at == 0 ? -1 : std::stoi(record.substr(at));
}

int countEvents(const std::string& dataDir, const std::string& name) {
    int n = 0;
    for (auto& e : jsonLines(dataDir + "/analytics.jsonl"))
        if (e["name"] == name) ++n;
    return n;
}

}  // namespace

TEST(AutopilotShopVisit, WithCoinsForAStickerTheAutopilotBuysAndEquipsItOnce) {
    struct Case {
        int coins;
        bool buys;
    };
    for (const Case& c : {Case{1000, true}, Case{599, false}}) {
        SCOPED_TRACE(c.coins);
        TempDir data;
        {
            KeyValueStore seed(data.path() + "/store.db");
            ASSERT_TRUE(seed.isOpen());
            // Past the guided runs, whose gifts would put their own sticker on the car.
            seed.setInt("isChoiceFirstCar", 1);
            seed.setInt("playCount", 5);
            seed.setInt("jinbi", c.coins);
        }
        std::string log = data.path() + "/out.txt";
        ASSERT_EQ(runBeatway("--headless --autoplay --runs 2 --data-dir '" + data.path() + "'", log), 0)
            << readAll(log);
        KeyValueStore store(data.path() + "/store.db");
        EXPECT_EQ(store.getInt("playCount", 0), 7);
        EXPECT_EQ(countEvents(data.path(), "enter_shoppage"), c.buys ? 1 : 0) << "the shop is opened once, with coins";
        if (!c.buys) continue;
        EXPECT_EQ(store.getString("sticker_2", ""), "2_1") << "the cheapest sticker on show, 600 coins, is owned";
        EXPECT_EQ(stickerOnCarInUse(store), 2) << "and on the car in use";
        int spent = 0;
        for (auto& e : jsonLines(data.path() + "/analytics.jsonl"))
            if (e["name"] == "coin_cost") {
                EXPECT_EQ(e["params"]["way"], "pay_sticker");
                spent += std::stoi(e["params"]["value"].get<std::string>());
            }
        EXPECT_EQ(spent, 600);
        std::string out = readAll(log);
        EXPECT_LT(out.find("MainLayer.setCar:Sticker  2"), out.find("main enterGame:"))
            << "bought before the first run";
    }
}
