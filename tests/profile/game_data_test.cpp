// Loading the profile: first and later launches, the day rules, the device's
// memory, records made, kept or rebuilt.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "profile/ProfileTestKit.h"
#include "util/CommonUtil.h"

using namespace bw;
using namespace bw::test;

namespace {

// Plays launches of the game against a small test catalogue and compares what GameData reports
// with the raw text left in the store. The usual path is to create a ProfileWorld, open a launch,
// seed the store, load the profile and then check both sides. Seeds go in after the launch opens,
// since store() needs a current engine, and before the profile loads, since loading is what reads
// them. Launches opened from one world share its stored data, so a later launch sees what an
// earlier one saved, while a new world starts empty.
constexpr int64_t kDayMs = 86400000LL;

// Looked up on each call and never kept, because a test may open several launches and the store
// must be that of the engine current at that moment.
KeyValueStore& store() { return Engine::current().store(); }

TEST(GameDataInit, FirstLaunchOnAnEmptyStoreTakesEveryDefaultAndStoresARecordPerCatalogueRow) {
    ProfileWorld world;
    auto launch = world.open();
    // A leftover value, to show that loading sets this key back to 0 and does not keep what it
    // finds.
    store().setInt("weidianjixuanche", 4);
    LogCapture log;
    launch->loadProfile();

    EXPECT_TRUE(log.contains("GameData.init"));
    EXPECT_EQ(GameData::getGold(), 0);
    EXPECT_EQ(GameData::getDiamond(), 0);
    EXPECT_EQ(GameData::getSetData<int>(SetData::isOpenVibrate), 1);
    EXPECT_EQ(GameData::getSetData<int>(SetData::isOpenSound), 1);
    EXPECT_EQ(GameData::getSetData<float>(SetData::sensitivity), 1.0f);
    EXPECT_EQ(GameData::getSetData<float>(SetData::volume), 1.0f);
    EXPECT_EQ(GameData::getSetData<int>(SetData::calibration), 0);
    EXPECT_EQ(GameData::getLicensePlate(), "RACING");
    EXPECT_EQ(GameData::getUsingCar(), 1);
    EXPECT_EQ(GameData::getOpenCount(), 1);
    EXPECT_EQ(store().getInt("openCount", -1), 1);
    EXPECT_EQ(store().getInt("weidianjixuanche", -1), 0);
    EXPECT_TRUE(GameData::getIsNewUser());
    EXPECT_EQ(GameData::getRegisterTime(), CommonUtil::getCurYearMonthDay());
    EXPECT_EQ(GameData::getLanguage(), "US");

    // Unlocked exactly when the unlock string starts with "1"; cars get their free paint or paint 1.
    const std::vector<std::pair<std::string, std::string>> records = {
        {"1001", "1001_1_0_0_0"}, {"1002", "1002_0_0_0_0"}, {"1003", "1003_0_0_0_0"}, {"car_1", "1_1_2_1_1"},
        {"car_2", "2_0_1_1_1"},   {"paint_1", "1_0"},       {"paint_2", "2_1"},       {"paint_3", "3_0"},
        {"sticker_1", "1_1"},     {"sticker_2", "2_0"},     {"wheel_1", "1_1"},       {"wheel_2", "2_0"},
    };
    for (const auto& [key, value] : records) EXPECT_EQ(store().getString(key, "<none>"), value) << key;
    EXPECT_EQ(GameData::songDataList().size(), 3u);
    EXPECT_EQ(GameData::carDataList().size(), 2u);
    EXPECT_EQ(GameData::paintDataList().size(), 3u);
    EXPECT_TRUE(GameData::isUnlockSong(1001));
    EXPECT_FALSE(GameData::isUnlockSong(1002));
    // An id outside the catalogue simply counts as locked.
    EXPECT_FALSE(GameData::isUnlockSong(4242));
    EXPECT_EQ(GameData::getLocalCarData(1)->paint, 2);
    EXPECT_EQ(GameData::getLocalCarData(2)->paint, 1);

    EXPECT_TRUE(launch->wasSent("event:orbic_first_open"));
    EXPECT_TRUE(launch->wasSent("user:orbic_first_time=" + CommonUtil::getCurYearMonthDay()));
    EXPECT_TRUE(launch->wasSent("user:life_time=0"));
}

// The first launch sits in its own scope so that it has ended before the next opens on the same
// data.
TEST(GameDataInit, LaterLaunchesCountAndKeepRecordsAndTheNewUserRuleFollowsTheDay) {
    ProfileWorld world;
    const int64_t firstDay = LaunchOptions{}.startTimeMs;
    {
        auto first = world.open();
        first->loadProfile();
        // The pointer leads to the loaded record, edited in place and then handed to
        // changeLocalSongData, whose saved text the later launches must read back.
        LocalSongData* song = GameData::getLocalSongData(1002);
        song->isUnlock = 1;
        song->starNum = 3;
        song->bestScore = 9800;
        GameData::changeLocalSongData(*song);
        GameData::changeGold(120, "pass_reward");
    }
    struct Case {
        int64_t atMs;
        bool newUser;
        const char* lifeTime;
    };
    // An hour after the first launch is still day 0, so the player is still new; one day later the
    // life time is 1 and the player is not.
    const Case cases[] = {{firstDay + 3600000, true, "0"},
                          {firstDay + kDayMs, false, "1"},
                          {firstDay + 5 * kDayMs, false, "5"}};
    // The first launch counted as 1, so these three must report 2, 3 and 4.
    int expectedOpen = 2;
    for (const Case& c : cases) {
        LaunchOptions o;
        o.startTimeMs = c.atMs;
        auto launch = world.open(o);
        launch->loadProfile();
        SCOPED_TRACE(c.lifeTime);
        EXPECT_EQ(GameData::getOpenCount(), expectedOpen++);
        EXPECT_EQ(GameData::getIsNewUser(), c.newUser);
        // The first-open event follows the new-user rule and not the open count: it goes out again
        // on the second launch, made on the first day.
        EXPECT_EQ(launch->wasSent("event:orbic_first_open"), c.newUser);
        EXPECT_TRUE(launch->wasSent(std::string("user:life_time=") + c.lifeTime));
        EXPECT_EQ(GameData::getGold(), 120);
        EXPECT_EQ(store().getString("1002", ""), "1002_1_0_3_9800");
        EXPECT_EQ(GameData::getLocalSongData(1002)->bestScore, 9800);
        EXPECT_EQ(GameData::songDataList().size(), 3u);
    }
}

TEST(GameDataInit, GraphicsDefaultIsHighOnlyAboveTheMemoryThresholdAndAStoredChoiceWins) {
    struct Case {
        int64_t ram;
        int stored;  // 0 = none
        int expected;
    };
    // The first two cases differ by a single unit of memory: 2100000000 still gives 1, 2100000001
    // gives 2. The last two store the opposite of what the memory would choose.
    for (const Case& c :
         {Case{2100000000LL, 0, 1}, Case{2100000001LL, 0, 2}, Case{8000000000LL, 1, 1}, Case{1000000000LL, 2, 2}}) {
        // A new world per case, so the choice saved by one cannot pass for a stored choice in the
        // next.
        ProfileWorld world;
        LaunchOptions o;
        o.ram = c.ram;
        auto launch = world.open(o);
        if (c.stored) store().setInt("graphic", c.stored);
        launch->loadProfile();
        EXPECT_EQ(GameData::getSetData<int>(SetData::graphic), c.expected) << c.ram << " stored " << c.stored;
    }
}

TEST(GameDataInit, LanguageIsTheStoredOneElseTheDeviceCountryWhenKnownElseUS) {
    struct Case {
        const char* stored;  // nullptr = none
        const char* country;
        const char* expected;
    };
    for (const Case& c :
         {Case{nullptr, "VN", "VN"}, Case{nullptr, "FR", "US"}, Case{nullptr, "", "US"}, Case{"RU", "VN", "RU"}}) {
        ProfileWorld world;
        LaunchOptions o;
        o.country = c.country;
        auto launch = world.open(o);
        if (c.stored) store().setString("language", c.stored);
        // Only initBefore runs here: the language is settled before the rest of the profile loads.
        GameData::initBefore();
        EXPECT_EQ(GameData::getLanguage(), c.expected) << c.country;
        // The outcome is written back even when it is the fallback, so the next launch finds a
        // stored language and no longer asks the device.
        EXPECT_EQ(store().getString("language", ""), c.expected);
    }
}

TEST(GameDataInit, ARecordWhoseSongLeftTheCatalogueStaysInTheStoreUntouched) {
    ProfileWorld world;
    auto launch = world.open();
    store().setString("2002", "2002_1_1_3_5000");
    launch->loadProfile();
    EXPECT_EQ(store().getString("2002", ""), "2002_1_1_3_5000");
    // The record is neither loaded nor deleted, so the list keeps just the three catalogue songs.
    EXPECT_EQ(GameData::getLocalSongData(2002), nullptr);
    EXPECT_EQ(GameData::songDataList().size(), 3u);
}

TEST(GameDataInit, AStoredRecordThatIsNotItsFieldsInDecimalIsRebuiltAsOnAFirstLaunch) {
    // In turn: too few fields, too many, a letter, an empty field, a leading space, a trailing
    // separator, a number beyond 32 bits, a fraction, a plus sign, and bytes that are no digits.
    const char* malformed[] = {"1001_1_0",      "1001_1_0_0_0_0", "1001_x_0_0_0",          "1001__0_0_0",
                               " 1001_1_0_0_0", "1001_1_0_0_0_",  "1001_1_0_0_3000000000", "1001_1.5_0_0_0",
                               "+1001_1_0_0_0", "\xff\xfe"};
    for (const char* text : malformed) {
        ProfileWorld world;
        auto launch = world.open();
        store().setString("1001", text);
        // Four fields where a car has five. The rebuild takes nothing from the broken text, so
        // both the unlock and paint 3 are lost.
        store().setString("car_2", "2_1_3_1");
        LogCapture log;
        launch->loadProfile();
        EXPECT_EQ(store().getString("1001", ""), "1001_1_0_0_0") << text;
        EXPECT_EQ(store().getString("car_2", ""), "2_0_1_1_1");
        ASSERT_NE(GameData::getLocalSongData(1001), nullptr);
        EXPECT_EQ(GameData::getLocalSongData(1001)->isUnlock, 1);
        // One message for the song and one for the car.
        EXPECT_EQ(log.count("cannot be read"), 2) << text;
    }
}

TEST(GameDataInit, ACatalogueIdListedTwiceGetsOneRecord) {
    ProfileWorld world;
    // The first row wins: its unlock string starts with "1" and the second's with "0", so a record
    // made from the second row would be locked.
    world.writeTable("songlist_uitest", json::array({{{"song_id", 1001}, {"unlocktype", "1&0&0&0"}},
                                                     {{"song_id", 1001}, {"unlocktype", "0&0&0&0"}},
                                                     {{"song_id", 1002}}}));
    // The first launch makes the record and the second reads it back; neither path may list the
    // song twice.
    for (int launchNo = 1; launchNo <= 2; ++launchNo) {
        auto launch = world.open();
        launch->loadProfile();
        EXPECT_EQ(GameData::songDataList().size(), 2u) << "launch " << launchNo;
        EXPECT_EQ(store().getString("1001", ""), "1001_1_0_0_0");
    }
}

TEST(GameDataInit, AStoredRecordOfAnotherKindOfValueIsMadeAnew) {
    ProfileWorld world;
    auto launch = world.open();
    // An integer under a key that should hold text. The sound record beside it must keep its like
    // and score, so only the wrong one is replaced.
    store().setInt("1002", 7);
    store().setString("1001", "1001_1_1_2_300");
    launch->loadProfile();
    EXPECT_EQ(store().getString("1002", ""), "1002_0_0_0_0");
    EXPECT_EQ(GameData::getLocalSongData(1001)->isLike, 1);
    EXPECT_EQ(GameData::getLocalSongData(1001)->bestScore, 300);
}

}  // namespace
