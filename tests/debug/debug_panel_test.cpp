/*
 * Drives the tester panel of a booted game by swipes and taps, then reads the result through
 * game-wide getters and the TesterSwitches seam. The fixture turns the debug flag on in its
 * constructor, so a case for a player build has to turn it off afterwards. The swipe and damage
 * cases boot a new game each, while the button tests keep one game and tap through their rows in
 * order. Clearing data is checked over two boots that share one data folder. Speed parsing and the
 * frame counter are called directly, with no game booted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "DebugPanelFixture.h"
#include "frame/GlobalComponent.h"
#include "gameplay/CarScript.h"
#include "home/MainLayerScript.h"
#include "net/DownScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/InputField.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"
#include "profile/TesterSwitches.h"
#include "services/ABTestUtil.h"
#include "services/AdManager.h"
#include "services/PlatformUtil.h"
#include "util/LanguageComponent.h"
#include "util/LanguageManager.h"
#include "util/ShowFPS.h"

using namespace bw;
using namespace bw::test;

namespace {

// Gives the translation key rather than the shown text, so the checks do not depend on the
// language in use. A missing label or component gives "".
std::string labelKey(DebugPanelFixture& d, const std::string& button) {
    GameObject* label = d.panel()->gameObject()->find("panel/" + button + "/Text");
    auto* lc = label ? label->getComponent<LanguageComponent>() : nullptr;
    return lc ? lc->key : "";
}

}  // namespace

TEST(DebugPanel, OpensOnlyOnASwipeOfMoreThan100ToTheRightAcrossTheTopInADebugBuild) {
    struct Case {
        bool debug;
        Vec2 from, to;
        bool opens;
    };
    // The gesture must start and end at y 580 or higher and move more than 100 to the right. Each
    // row that stays closed breaks just one condition; the leftward one covers 200, so distance
    // alone is not enough.
    const Case cases[] = {
        {true, {-200, 600}, {-100, 600}, false},  // exactly 100
        {true, {-200, 600}, {-99, 600}, true},    // 101
        {true, {-200, 579}, {0, 600}, false},     // pressed below 580
        {true, {-200, 600}, {0, 579}, false},     // released below 580
        {true, {-200, 580}, {0, 580}, true},      // both at 580
        {true, {100, 600}, {-100, 600}, false},   // to the left
        {false, {-200, 600}, {100, 600}, false},  // not a debug build
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.y << "->" << c.to.x - c.from.x << " debug " << c.debug);
        DebugPanelFixture d;
        // The fixture's constructor has just set the flag to true, so the case's value must be
        // written after it and before the swipe.
        Config::getConfigData().isDebug = c.debug;
        ASSERT_NE(d.panel(), nullptr);
        EXPECT_FALSE(d.panel()->isShown()) << "hidden from start-up on";
        d.swipe(c.from, c.to);
        EXPECT_EQ(d.panel()->isShown(), c.opens);
        if (!c.opens) continue;
        d.tapButton("btn_close");
        EXPECT_FALSE(d.panel()->isShown());
    }
}

TEST(DebugPanel, SwitchesFlipTheirLabelsAndWhatTheGameReads) {
    DebugPanelFixture d;
    d.swipe({-200, 700}, {100, 700});
    ASSERT_TRUE(d.panel()->isShown());
    struct Case {
        const char* button;
        const char* offKey;
        const char* onKey;
        bool (*read)();
    };
    const Case cases[] = {
        {"btn_ad", "debug_ad_off", "debug_ad_on", [] { return AdManager::isOpenAd(); }},
        {"btn_wudi", "debug_wudi_off", "debug_wudi_on", [] { return seam<TesterSwitches>().isWuDi(); }},
        {"btn_sanxing", "debug_sanxing_off", "debug_sanxing_on", [] { return seam<TesterSwitches>().isSanXing(); }},
        {"btn_fps", "debug_fps_off", "debug_fps_on", [] { return GlobalComponent::fpsSwitch(); }},
        {"btn_ghost", "debug_ghost_off", "debug_ghost_on",
         [] { return LocalDataScript::getLocalData<int32_t>("isRecordPath", 0) == 1; }},
        {"btn_ab", "debug_ab_a", "debug_ab_b", [] { return ABTestUtil::testValue() == "1011_variant"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        bool before = c.read();
        EXPECT_EQ(before, std::string(c.button) == "btn_ad") << "the template's default";
        // Two taps flip the switch and put it back: btn_ad goes from true to false to true, the
        // others from false to true to false. Each row thus leaves its switch as it found it.
        for (bool want : {!before, before}) {
            d.tapButton(c.button);
            EXPECT_EQ(c.read(), want);
            EXPECT_EQ(labelKey(d, c.button), want ? c.onKey : c.offKey);
        }
    }
}

TEST(DebugPanel, WithInvincibilityOnHazardsAndKeyDCostNothing) {
    struct Case {
        bool debug, wudi;
        int key;
        int lost;
    };
    const Case cases[] = {
        {true, false, 'd', 1},   // the tester's hit
        {true, false, 'x', 0},   // another key
        {false, false, 'd', 0},  // a player's keyboard
        {true, true, 'd', 0},    // invincible
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.debug << c.wudi << char(c.key));
        DebugPanelFixture d;
        Config::getConfigData().isDebug = c.debug;
        d.panel()->isWuDi = c.wudi;
        GameObject* obj = GameObject::create("Car");
        GameObject::create("carParent", obj);
        auto* car = obj->addComponent<CarScript>();
        // Three points leave room for both hits: in the first row the key takes 3 to 2 and
        // damage(1) takes 2 to 1, so the car stays above zero.
        car->fullBlood = car->curBlood = 3;
        d.fx.frames(1);
        d.fx.tg().engine().inputState().pushKey(c.key);
        d.fx.frames(2);
        EXPECT_EQ(car->curBlood, 3 - c.lost);
        // A hazard's hit goes the same way as the key's.
        car->restWuDiTime = 0;
        int before = car->curBlood;
        car->damage(1, nullptr);
        // The debug flag plays no part in this hit: with debug off the car still goes from 3 to 2,
        // and only the invincible case stays at 3.
        EXPECT_EQ(car->curBlood, before - (c.wudi ? 0 : 1));
    }
}

TEST(DebugPanel, ClearDataEmptiesTheStoreAndTheDownloadsAndTheNextLaunchIsAFirstLaunch) {
    // Declared outside the inner block so that the folder outlives the first game and the second
    // boot finds what the first left.
    TempDir data;
    {
        TestGameOptions o;
        o.dataDir = data.path();
        ScreenFixture fx(o);
        GameData::changeGold(500, "test");
        GameData::setIsRecordPath(true);
        ASSERT_NE(DownScript::s_instance(), nullptr);
        std::string folder = DownScript::s_instance()->savePath;
        ASSERT_FALSE(folder.empty());
        std::ofstream(folder + "song.mp3") << "x";
        // An ofstream does not create folders, so sub has to exist first. The nested file makes
        // the check cover removal below the top level.
        std::filesystem::create_directories(folder + "sub");
        std::ofstream(folder + "sub/ghostPath-1001.json") << "[]";
        DebugPanelScript::s_instance()->onClickClearData();
        EXPECT_EQ(fx.tg().engine().store().keyCount(), 0);
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_TRUE(std::filesystem::is_empty(folder));
        // The game runs on after the clear and is then destroyed at the end of the block; the
        // openCount check below fails if either step writes that key back.
        fx.frames(30);
    }
    KeyValueStore store(data.path() + "/store.db");
    EXPECT_FALSE(store.hasKey("openCount"));
    TestGameOptions o;
    o.dataDir = data.path();
    ScreenFixture again(o);
    EXPECT_EQ(GameData::getOpenCount(), 1);
    EXPECT_TRUE(GameData::getIsNewUser());
    EXPECT_NE(GameData::getGold(), 0 + 500) << "the coins were forgotten";
    EXPECT_FALSE(GameData::isRecordPath());
}

TEST(DebugPanel, ButtonsChangeWhatTheySay) {
    DebugPanelFixture d;
    d.swipe({-200, 700}, {100, 700});
    ASSERT_TRUE(d.panel()->isShown());
    // Fixes the base size that the percentage buttons scale: 60 percent of 720x1560 is 432x936.
    GlobalComponent::s_instance()->defaultResolution = {720, 1560};
    // ok gets the value before the tap and then the value after it; rows that do not depend on the
    // old value ignore the first.
    struct Case {
        const char* button;
        std::function<std::string()> read;  // read before and after the tap
        std::function<bool(const std::string&, const std::string&)> ok;
        const char* toastKey;  // or nullptr
    };
    auto num = [](const std::string& s) { return std::stol(s); };
    // Gold and diamonds stop at 999999: from 995000 a tap gives 999999, not 1005000. Experience is
    // checked without a cap and must grow by the full 36000.
    const Case cases[] = {
        {"btn_gold", [] { return std::to_string(GameData::getGold()); },
         [num](auto& a, auto& b) { return num(b) == std::min(num(a) + 10000, 999999L); }, "debug_gold_added"},
        {"btn_diamond", [] { return std::to_string(GameData::getDiamond()); },
         [num](auto& a, auto& b) { return num(b) == std::min(num(a) + 10000, 999999L); }, "debug_diamond_added"},
        {"btn_exp", [] { return std::to_string(LocalDataScript::getLocalData<int32_t>("exp", 0)); },
         [num](auto& a, auto& b) { return num(b) == num(a) + 36000; }, nullptr},
        {"btn_unlockSongs",
         [] {
             for (auto& s : GameData::songDataList())
                 if (!s.isUnlock) return std::string("locked");
             return std::string("all");
         },
         [](auto&, auto& b) { return b == "all"; }, "debug_songs_unlocked"},
        {"btn_unlockCars",
         [] {
             for (auto& c : GameData::carDataList())
                 if (!c.isUnlock || !GameData::isUnlockCar(c.id)) return std::string("locked");
             return std::string("all");
         },
         [](auto&, auto& b) { return b == "all"; }, "debug_cars_unlocked"},
        {"btn_res60", [] { return std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()); },
         [](auto&, auto& b) { return b == "432x936"; }, nullptr},
        {"btn_res100", [] { return std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()); },
         [](auto&, auto& b) { return b == "720x1560"; }, nullptr},
        {"btn_music5", [] { return std::string(); }, [](auto&, auto&) { return true; }, "debug_not_in_game"},
        {"btn_toEnd", [] { return std::string(); }, [](auto&, auto&) { return true; }, "debug_not_in_game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::string before = c.read();
        // A new capture per row keeps messages apart: btn_music5 and btn_toEnd expect the same
        // toast, so the second could otherwise pass on the first one's.
        LogCapture log;
        d.tapButton(c.button);
        EXPECT_TRUE(c.ok(before, c.read())) << before << " -> " << c.read();
        if (c.toastKey) EXPECT_TRUE(log.contains("toast: " + LanguageManager::getValueByKey(c.toastKey)));
    }
    for (auto& s : GameData::songDataList()) EXPECT_TRUE(GameData::isUnlockSong(s.id)) << s.id;
    struct Toast {
        const char* button;
        std::string text;
    };
    // btn_ab is not tapped in this test, so the base value still applies. 720x1560 holds here
    // because the btn_res100 row ran after btn_res60.
    for (const Toast& t : {Toast{"btn_abValue", "1011_base"}, Toast{"btn_resolution", "720x1560"},
                           Toast{"btn_device", PlatformUtil::getInstance().getDeviceModel()}}) {
        LogCapture log;
        d.tapButton(t.button);
        EXPECT_TRUE(log.contains("toast: " + t.text)) << t.button;
    }
}

TEST(DebugPanel, TheSpeedFieldTakesOnlyAUsableNumber) {
    struct Case {
        const char* text;
        std::optional<float> want;
    };
    // Unusable text is refused as a whole: "1.2.3" is not cut down to 1.2. "9e99" lies beyond the
    // largest float, about 3.4e38. Both accepted values are exact in binary, so they compare
    // equal.
    const Case cases[] = {{"", std::nullopt},      {"120", 120.0f},        {"42.5", 42.5f},    {"0", std::nullopt},
                          {"1.2.3", std::nullopt}, {"9e99", std::nullopt}, {".", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(DebugPanelScript::parseSpeed(c.text), c.want) << c.text;
}

// A run is set up with what the tester typed, through the switches the run reads.
TEST(DebugPanel, TheTypedSpeedReachesTheRunsSetUp) {
    DebugPanelFixture d;
    ASSERT_NE(d.panel(), nullptr);
    EXPECT_EQ(seam<TesterSwitches>().carSpeed(), std::nullopt) << "an empty field leaves the game's own";
    d.panel()->carSpeed->setText("120");
    EXPECT_EQ(seam<TesterSwitches>().carSpeed(), 120.0f);
    // Coming after a good number, this shows that unusable text gives no speed rather than leaving
    // 120 in force.
    d.panel()->carSpeed->setText("fast");
    EXPECT_EQ(seam<TesterSwitches>().carSpeed(), std::nullopt);
}

TEST(ShowFPS, TheCountedReadOutChangesEveryNinthFrame) {
    struct Case {
        int start;
        std::vector<int> shownOn;  // frames, from 1
    };
    // The first frame shown is start + 1 and the next ones follow nine apart: start 3 gives 4, 13
    // and 22. The 27 frames cover three rounds.
    const Case cases[] = {{0, {1, 10, 19}}, {8, {9, 18, 27}}, {3, {4, 13, 22}}};
    for (const Case& c : cases) {
        int flag = c.start;
        std::vector<int> shown;
        for (int f = 1; f <= 27; ++f)
            if (ShowFPS::countDown(flag)) shown.push_back(f);
        EXPECT_EQ(shown, c.shownOn) << c.start;
    }
}
