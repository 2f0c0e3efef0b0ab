// A store the disk will not take: the player's progress is still shown, the player
// is told once that it cannot be saved, and the file is left as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/NoFileGrowth.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"
#include "support/TestGame.h"
#include "util/LanguageManager.h"

using namespace bw;
using namespace bw::test;

namespace {

std::string bytesOf(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StoreFault, APlayerWhoseStoreCannotBeWrittenSeesTheirCoinsAndIsToldOnce) {
    TempDir data;
    std::string path = data.path() + "/store.db";
    {
        KeyValueStore seed(path);
        seed.setInt("jinbi", 5555);
        seed.setString("language", "US");
    }
    std::string before = bytesOf(path);
    LogCapture log;
    {
        NoFileGrowth full;
        TestGameOptions o;
        o.dataDir = data.path();
        TestGame game(o);
        ASSERT_TRUE(game.boot());
        game.frames(120);
        EXPECT_EQ(GameData::getGold(), 5555);
        GameData::changeGold(45, "gm");
        game.frames(60);
        // This session goes on with what it changed.
        EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("jinbi", 0), 5600);
        std::string text = LanguageManager::getValueByKey(LocalDataScript::kNotSavingKey);
        EXPECT_NE(text, LocalDataScript::kNotSavingKey);
        EXPECT_EQ(log.count("toast: " + text), 1);
    }
    EXPECT_EQ(bytesOf(path), before);
    KeyValueStore after(path);
    EXPECT_EQ(after.getInt("jinbi", 0), 5555);
}

TEST(StoreFault, AWritableStoreNeverTellsThePlayerAnything) {
    LogCapture log;
    TestGame game;
    ASSERT_TRUE(game.boot());
    game.frames(120);
    GameData::changeGold(45, "gm");
    game.frames(10);
    EXPECT_EQ(log.count("toast: " + LanguageManager::getValueByKey(LocalDataScript::kNotSavingKey)), 0);
    EXPECT_EQ(log.count("KeyValueStore"), 0);
}

}  // namespace
