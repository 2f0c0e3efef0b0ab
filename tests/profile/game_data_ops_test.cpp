// What the profile's operations change, store and report.
#include <gtest/gtest.h>

#include <climits>

#include "boot/GameBoot.h"
#include "home/MainLayerScript.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "profile/GameTempData.h"
#include "profile/LocalDataScript.h"
#include "profile/ProfileTestKit.h"
#include "profile/TopUIRefreshers.h"

using namespace bw;
using namespace bw::test;

namespace {

// Runs the profile's operations on a fresh world or a booted game and checks each result in up to
// three places: the value GameData returns, the value in the store, and the analytics item or log
// line. Reading the store directly matters, since a change kept only in memory would be lost at
// the next launch. The later tests cover the typed slots of LocalDataScript and the temporary data
// that ends with its game.
KeyValueStore& store() { return Engine::current().store(); }

TEST(GameDataCurrency, ChangesClampToTheBoundsAndReportGainOrCost) {
    struct Case {
        int start, change, expected;
        const char* event;
    };
    // Coins stay within 0 and 999999, but the event carries the amount asked for: 30 - 50 stores 0
    // and still reports a cost of 50. A change of 0 counts as a cost. For INT_MIN the reported
    // 2147483648 does not fit in an int, so the sign must be dropped in a wider type.
    const Case cases[] = {
        {30, -50, 0, "param:coin_cost{value=50,way=pay_car}"},
        {30, 0, 30, "param:coin_cost{value=0,way=pay_car}"},
        {999990, 100, 999999, "param:coin_gain{value=100,way=pay_car}"},
        {10, INT_MAX, 999999, "param:coin_gain{value=2147483647,way=pay_car}"},
        {10, INT_MIN, 0, "param:coin_cost{value=2147483648,way=pay_car}"},
    };
    for (const Case& c : cases) {
        ProfileWorld world;
        auto launch = world.open();
        // Stored before the profile loads, so that the load picks it up as the starting balance.
        store().setInt("jinbi", c.start);
        launch->loadProfile();
        int coinBar = 0, diamondBar = 0;
        // The flag says whether the bar also shows diamonds. A coin change refreshes both kinds.
        TopUIRefreshers::add([&] { ++coinBar; }, false);
        TopUIRefreshers::add([&] { ++diamondBar; }, true);
        GameData::changeGold(c.change, "pay_car");
        EXPECT_EQ(GameData::getGold(), c.expected) << c.change;
        // The default of -1 can never be a valid balance, so a value that was not stored cannot
        // pass.
        EXPECT_EQ(store().getInt("jinbi", -1), c.expected);
        EXPECT_EQ(coinBar, 1);
        EXPECT_EQ(diamondBar, 1);
        EXPECT_TRUE(launch->wasSent(c.event)) << c.event;
    }
}

TEST(GameDataCurrency, DiamondsClampLikeCoinsRefreshOnlyTheBarsThatShowThemAndLogNoEvent) {
    ProfileWorld world;
    auto launch = world.open();
    launch->loadProfile();
    int coinOnly = 0, both = 0;
    TopUIRefreshers::add([&] { ++coinOnly; }, false);
    int id = TopUIRefreshers::add([&] { ++both; }, true);
    GameData::changeDiamond(5, "gm");
    // 5 - 9 would be -4 and is held at 0.
    GameData::changeDiamond(-9, "gm");
    EXPECT_EQ(GameData::getDiamond(), 0);
    GameData::changeDiamond(2000000, "gm");
    EXPECT_EQ(store().getInt("zuanshi", -1), 999999);
    EXPECT_EQ(coinOnly, 0);
    // One refresh for each of the three changes, including those that were clamped.
    EXPECT_EQ(both, 3);
    TopUIRefreshers::remove(id);
    // After remove the callback must stay silent, so the count below is still 3.
    GameData::changeDiamond(1, "gm");
    EXPECT_EQ(both, 3);
    // The param: prefix marks events; other items may be sent during the launch.
    for (const std::string& s : launch->sent()) EXPECT_EQ(s.find("param:"), std::string::npos) << s;
}

TEST(GameDataCurrency, TheHomeScreenShowsACoinChangeAtOnce) {
    TestGame game;
    ASSERT_TRUE(game.boot());
    // The home screen appears some frames after boot; 400 is the limit for waiting.
    ASSERT_TRUE(game.runUntil([] { return MainLayerScript::s_instance() != nullptr; }, 400));
    game.frames(2);
    GameData::changeGold(75, "ad");
    // Read with no frame stepped after the change, so the label must be updated within changeGold
    // itself.
    Text* coins = MainLayerScript::s_instance()->text_jinbi.get();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->text(), "75");
}

TEST(GameDataSettings, FloatsForIntegerSettingsRoundHalfToEvenAndEachSettingReportsItself) {
    ProfileWorld world;
    auto launch = world.open();
    launch->loadProfile();
    struct Case {
        SetData which;
        float value;
        int stored;
        const char* userProperty;  // nullptr = none
    };
    // Exact halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and 0.5 becomes 0. Other
    // values go to the nearest integer, so -0.6 becomes -1. The property sent follows the rounded
    // value; for graphic, 0 and 2 are both reported as high and only 1 as low.
    const Case cases[] = {
        {SetData::calibration, 2.5f, 2, "user:delay=2"},     {SetData::calibration, 3.5f, 4, "user:delay=4"},
        {SetData::calibration, -2.5f, -2, "user:delay=-2"},  {SetData::calibration, -0.6f, -1, "user:delay=-1"},
        {SetData::calibration, 1.49f, 1, "user:delay=1"},    {SetData::graphic, 1.5f, 2, "user:quality=high"},
        {SetData::graphic, 0.5f, 0, "user:quality=high"},    {SetData::isOpenSound, 0.4f, 0, "user:sound=0"},
        {SetData::isOpenVibrate, 0.5f, 0, "user:vibrate=0"},
    };
    for (const Case& c : cases) {
        GameData::changeSetData<float>(c.which, c.value);
        EXPECT_EQ(GameData::getSetData<int>(c.which), c.stored) << setDataName(c.which) << " " << c.value;
        // 99 is none of the expected results, so a setting that was not stored shows up.
        EXPECT_EQ(store().getInt(setDataName(c.which), 99), c.stored);
        EXPECT_TRUE(launch->wasSent(c.userProperty)) << c.userProperty;
    }
    GameData::changeSetData<int>(SetData::graphic, 1);
    EXPECT_TRUE(launch->wasSent("user:quality=low"));
    EXPECT_EQ(GameData::getSetData<float>(SetData::graphic), 1.0f);
}

TEST(GameDataSettings, FloatSettingsKeepTheirValueAndReadAsRoundedIntegers) {
    ProfileWorld world;
    auto launch = world.open();
    launch->loadProfile();
    LogCapture log;
    GameData::changeSetData<float>(SetData::sensitivity, 2.5f);
    // An int given to a float setting is converted and stored in a float slot, as the store check
    // below confirms.
    GameData::changeSetData<int>(SetData::volume, 0);
    EXPECT_TRUE(log.contains("GameData.changeSetData:sensitivity    value:2.5"));
    EXPECT_TRUE(log.contains("GameData.changeSetData:volume    value:0"));
    EXPECT_EQ(GameData::getSetData<float>(SetData::sensitivity), 2.5f);
    // Only the reading is rounded, again half to even; the stored 2.5 stays as it is.
    EXPECT_EQ(GameData::getSetData<int>(SetData::sensitivity), 2);
    EXPECT_EQ(store().getFloat("sensitivity", 0), 2.5f);
    EXPECT_EQ(store().getFloat("volume", 1), 0.0f);
    // Values outside the enum read as zero instead of failing.
    EXPECT_EQ(GameData::getSetData<int>(static_cast<SetData>(9)), 0);
    EXPECT_EQ(GameData::getSetData<float>(static_cast<SetData>(-1)), 0.0f);
}

TEST(GameDataRecords, ChangedRecordsAreStoredUnderTheirOwnIdAndNewOnesAreListed) {
    ProfileWorld world;
    auto launch = world.open();
    launch->loadProfile();
    // Points at the listed record itself, so the edits change the list at once; changeLocalCarData
    // is what stores them.
    LocalCarData* car = GameData::getLocalCarData(2);
    car->isUnlock = 1;
    car->wheel = 2;
    GameData::changeLocalCarData(*car);
    // The fields are joined by underscores, with the id first and the wheel just set to 2 last.
    EXPECT_EQ(store().getString("car_2", ""), "2_1_1_1_2");
    EXPECT_TRUE(GameData::isUnlockCar(2));

    // Wheel 7 is not in the catalogue's table, so storing it must also add it to the list, or
    // isUnlockWheel would not find it.
    LocalWheelData extra(7);
    extra.isUnlock = 1;
    GameData::changeLocalWheelData(extra);
    EXPECT_EQ(store().getString("wheel_7", ""), "7_1");
    EXPECT_TRUE(GameData::isUnlockWheel(7));

    // A separate object for a listed id must not leave the listed record behind the store.
    LocalSongData copy(1002);
    copy.starNum = 2;
    GameData::changeLocalSongData(copy);
    EXPECT_EQ(GameData::getLocalSongData(1002)->starNum, 2);
    // Still the three songs of the catalogue: a known id is updated in place, not appended a
    // second time.
    EXPECT_EQ(GameData::songDataList().size(), 3u);
    EXPECT_FALSE(GameData::isUnlockSticker(2));
}

TEST(GameDataRecords, CountersPlateAndCurrentCarAreWrittenThrough) {
    ProfileWorld world;
    auto launch = world.open();
    launch->loadProfile();
    // Returns the count after the increase, starting from 0 in a new world.
    EXPECT_EQ(GameData::addPlayCount(), 1);
    EXPECT_EQ(GameData::addPlayCount(), 2);
    GameData::addFirstDayPlayCount();
    GameData::addFirstDayPlayEndCount();
    GameData::setLicensePlate("BW 2024");
    GameData::setBeforeSignRecord("x");
    LogCapture log;
    GameData::changeUsingCar(2);
    EXPECT_TRUE(log.contains("GameData.changeUsingCar id=2"));
    // From here on the values are mostly read from the store, to show that each setter wrote
    // through without a separate save.
    EXPECT_EQ(store().getInt("playCount", 0), 2);
    EXPECT_EQ(store().getInt("firstDayPlayCount", 0), 1);
    EXPECT_EQ(store().getInt("firstDayPlayEndCount", 0), 1);
    EXPECT_EQ(store().getString("licensePlate", ""), "BW 2024");
    EXPECT_EQ(store().getString("beforeSignRecord", ""), "x");
    EXPECT_EQ(GameData::getUsingCar(), 2);
    EXPECT_FALSE(GameData::isRecordPath());
}

TEST(LocalDataScript, TypedSlotsWrongKindsAndUnsupportedTypes) {
    TestGame game;
    LocalDataScript::setLocalData<int32_t>("n", 5);
    LocalDataScript::setLocalData<float>("f", 0.25f);
    LocalDataScript::setLocalData<std::string>("s", "text");
    EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("n", 0), 5);
    EXPECT_EQ(LocalDataScript::getLocalData<float>("f", 0), 0.25f);
    EXPECT_EQ(LocalDataScript::getLocalData<std::string>("s", ""), "text");
    // A slot of another kind is not converted: the int 5 read as a float gives the caller's
    // default.
    EXPECT_EQ(LocalDataScript::getLocalData<float>("n", 9.5f), 9.5f);
    EXPECT_EQ(LocalDataScript::getLocalData<std::string>("missing", "dflt"), "dflt");

    LocalDataScript::addLocalData("n", 3);
    // A key that does not exist counts from 0, so this stores -2.
    LocalDataScript::addLocalData("fresh", -2);
    // n already holds 5 + 3 = 8, so the sum would overflow; it stops at INT_MAX instead of
    // wrapping to a negative number.
    LocalDataScript::addLocalData("n", INT_MAX);
    EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("fresh", 0), -2);
    EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("n", 0), INT_MAX);

    LogCapture log;
    // An unsupported type is logged and gives that type's zero, not the default of 3.0 passed in.
    EXPECT_EQ(LocalDataScript::getLocalData<double>("f", 3.0), 0.0);
    LocalDataScript::setLocalData<bool>("b", true);
    // One line for the double that was read and one for the bool that was written.
    EXPECT_EQ(log.count("UserDataScript."), 2);
    EXPECT_TRUE(log.contains("UserDataScript.double"));
    EXPECT_FALSE(Engine::current().store().hasKey("b"));

    LocalDataScript::clearAllData();
    EXPECT_EQ(Engine::current().store().keyCount(), 0);
}

TEST(GameTempData, LivesOnlyAsLongAsTheGame) {
    {
        TestGame game;
        GameTempData::ghostPathDataList().push_back({1.5f, 2.0f, "rotate"});
        GameTempData::setIsPassTicketSong(true);
        GameTempData::clear();
        EXPECT_TRUE(GameTempData::ghostPathDataList().empty());
        // Put back after clear, so that the first game ends with data still in the list and the
        // next one has something it must not inherit.
        GameTempData::ghostPathDataList().push_back({});
    }
    // Created only after the first game's block has ended, so the two never exist together.
    TestGame next;
    EXPECT_TRUE(GameTempData::ghostPathDataList().empty());
    EXPECT_FALSE(GameTempData::isPassTicketSong());
}

}  // namespace
