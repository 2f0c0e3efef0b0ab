// The home screen's frame: panels and tabs, the red dot, coming back from a
// run, starting a run once, and stored values the game could never write.
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "config/LevelEntity.h"
#include "frame/GlobalComponent.h"
#include "home/HomeKeys.h"
#include "hud/GameLoadLayer.h"
#include "pass/PassTicketLayer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"

using namespace bw;
using bw::test::HomeFixture;
using Panel = Consts::LayerChildPanel;
using Tab = MainLayerScript::MainPanel;

namespace {

// The values are filled in by position, so the order main, song, shop, pass, set must match both
// panelsOf and the case table.
struct PanelsOn {
    bool main, song, shop, pass, set;
};

PanelsOn panelsOf(MainLayerScript& h) {
    return {h.mainPanel->activeSelf(), h.songPanel->activeSelf(), h.shopPanel->activeSelf(),
            h.passTicketPanel->activeSelf(), h.setPanel->activeSelf()};
}

// The alpha belongs to the button's own Image, while the icon read by tabIcon sits on its child
// named Image.
float tabAlpha(const Ref<Button>& b) { return b->gameObject()->getComponent<Image>()->color().a; }

std::string tabIcon(const Ref<Button>& b) {
    auto& s = b->gameObject()->find("Image")->getComponent<Image>()->sprite();
    // A missing sprite gives an empty name, so a comparison fails with a message instead of
    // crashing.
    return s ? s->name : "";
}

GameObject* redDot(MainLayerScript& h) { return h.btn_passTicket->gameObject()->find("Image/red"); }

}  // namespace

TEST(HomeFrame, PanelsFollowTheirTableAndMainPanelIsOnlySwitchedOnByMain) {
    HomeFixture fx(HomeFixture::choseFirstCar);
    MainLayerScript& h = fx.home();
    // Starting with the main panel off lets the first four rows prove that other panels don't
    // switch it on. The rows share one screen and build on each other: after the main row it stays
    // on under shop, so their order matters.
    h.mainPanel->setActive(false);
    struct Case {
        Panel panel;
        PanelsOn on;
    } cases[] = {
        {Panel::song, {false, true, false, false, false}},       {Panel::shop, {false, false, true, false, false}},
        {Panel::passTicket, {false, false, false, true, false}}, {Panel::set, {false, false, false, false, true}},
        {Panel::main, {true, true, false, false, false}},        {Panel::shop, {true, false, true, false, false}},
        {Panel::gameRelive, {true, false, true, false, false}},
    };
    for (const Case& c : cases) {
        h.showPanel(c.panel);
        PanelsOn got = panelsOf(h);
        SCOPED_TRACE(static_cast<int>(c.panel));
        EXPECT_EQ(got.main, c.on.main);
        EXPECT_EQ(got.song, c.on.song);
        EXPECT_EQ(got.shop, c.on.shop);
        EXPECT_EQ(got.pass, c.on.pass);
        EXPECT_EQ(got.set, c.on.set);
    }
    EXPECT_EQ(h.curShowPanel, Panel::shop) << "gameRelive changes nothing";
}

TEST(HomeFrame, BottomTabsLightTheirIconAndSwitchShowroomAndPlate) {
    HomeFixture fx(HomeFixture::choseFirstCar);
    MainLayerScript& h = fx.home();
    GlobalComponent* g = GlobalComponent::s_instance();
    // The three arrays are indexed by the tab's numeric value, so they must keep the order of the
    // Tab enum: song list, shop, pass ticket, set.
    const Ref<Button>* buttons[] = {&h.btn_songList, &h.btn_shop, &h.btn_passTicket, &h.btn_set};
    const char* lit[] = {"song_liang", "shop_liang", "passticket_liang", "set_liang"};
    const char* dark[] = {"song_an", "shop_an", "passticket_an", "set_an"};
    struct Case {
        Tab tab;
        bool showroom;
        Panel panel;
    } cases[] = {{Tab::PassTicket, false, Panel::passTicket},
                 {Tab::Shop, true, Panel::shop},
                 {Tab::Set, false, Panel::set},
                 {Tab::SongList, true, Panel::song}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tab));
        h.showTabBottom(c.tab);
        EXPECT_EQ(g->world->activeSelf(), c.showroom);
        EXPECT_EQ(h.licensePlate->gameObject()->activeSelf(), c.showroom);
        EXPECT_EQ(h.curShowPanel, c.panel);
        for (int i = 0; i < 4; ++i) {
            bool on = i == static_cast<int>(c.tab);
            EXPECT_FLOAT_EQ(tabAlpha(*buttons[i]), on ? 1.0f : 0.0f);
            EXPECT_EQ(tabIcon(*buttons[i]), on ? lit[i] : dark[i]);
        }
    }
    h.showTabBottom(static_cast<Tab>(7));
    EXPECT_EQ(h.curShowPanel, Panel::song) << "an unknown tab does nothing";
}

TEST(HomeFrame, RedDotRule) {
    // Level 35 with every reward of levels 1..30 claimed: chests beyond 30 decide.
    struct Case {
        const char* what;
        bool clickedToday;
        int level;
        int unclaimedLevel;  // 0: none
        int restCanGetBox;
        bool shown;
    } cases[] = {
        {"first visit of the day", false, 35, 0, 5, true},      {"level 35, five chests opened", true, 35, 0, 5, false},
        {"level 35, four chests opened", true, 35, 0, 4, true}, {"a level-3 reward unclaimed", true, 12, 3, 0, true},
        {"level 30, all claimed", true, 30, 0, 0, false},
    };
    // A fresh game per case keeps one row's stored rewards and clicks out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomeFixture fx([&](KeyValueStore& s) {
            HomeFixture::choseFirstCar(s);
            for (int n = 1; n <= 30; ++n) {
                // Levels start at 1, so an unclaimedLevel of 0 matches none and all rewards count
                // as claimed. Otherwise just that level's free reward is left open, while its vip
                // reward stays claimed.
                int claimed = n == c.unclaimedLevel ? 0 : 1;
                s.setInt("isGetLevelFreeReward" + std::to_string(n), claimed);
                s.setInt("isGetLevelVipReward" + std::to_string(n), 1);
            }
            s.setInt("restCanGetBox", c.restCanGetBox);
        });
        LevelEntity& levels = LevelEntity::getInstance();
        // Up to level 30 the experience comes from the level table; beyond it each level costs a
        // fixed amount. Level 35 is the maximum plus five such steps, which earns five chests:
        // with restCanGetBox at 5 none is left, at 4 one is. Level 12 takes the value for level
        // 11, and the assertion below confirms that this lands on the intended level.
        int exp = c.level >= 30 ? levels.getMaxLevelExp() + (c.level - 30) * PassTicketLayer::kExpPerLevelOver30
                                : PassTicketLayer::getNeedExp(c.level - 1);
        LocalDataScript::setLocalData<int32_t>("exp", exp);
        ASSERT_EQ(PassTicketLayer::getCurLevel(), c.level);
        if (c.clickedToday) LocalDataScript::setLocalData<int32_t>(HomeKeys::clickBPKey(), 1);
        // Experience and the click were written after boot, so the dot has to be worked out again
        // before it is read.
        fx.home().checkRedPoint();
        EXPECT_EQ(redDot(fx.home())->activeSelf(), c.shown);
    }
}

TEST(HomeFrame, OpeningThePassTabMarksTheDayAndClearsTheDot) {
    HomeFixture fx([](KeyValueStore& s) {
        HomeFixture::choseFirstCar(s);
        // With these rewards claimed and no experience seeded, the dot can come only from the tab
        // not having been visited today. That lets a single click clear it.
        for (int n = 1; n <= 30; ++n) {
            s.setInt("isGetLevelFreeReward" + std::to_string(n), 1);
            s.setInt("isGetLevelVipReward" + std::to_string(n), 1);
        }
    });
    MainLayerScript& h = fx.home();
    EXPECT_TRUE(redDot(h)->activeSelf());
    h.btn_passTicket->click();
    EXPECT_FALSE(redDot(h)->activeSelf());
    EXPECT_EQ(LocalDataScript::getLocalData<int32_t>(HomeKeys::clickBPKey(), 0), 1);
    EXPECT_EQ(fx.countSent("event:click_main_bptab"), 1);
    EXPECT_TRUE(h.passTicketPanel->activeSelf());
}

TEST(HomeFrame, ResumeShowOfThePassPanelStillEndsOnTheSongListTab) {
    HomeFixture fx(HomeFixture::choseFirstCar);
    MainLayerScript& h = fx.home();
    // This and the next lines recreate the state after a run, with the home screen, its world and
    // the car stage all hidden. resumeShow has to bring back all three.
    h.gameObject()->setActive(false);
    GlobalComponent::s_instance()->MainWorld->setActive(false);
    GameObject* stage = GlobalComponent::s_instance()->carPoint->find("car_stage");
    stage->setActive(false);  // as the settlement shows the car
    h.resumeShow(Panel::passTicket);
    EXPECT_TRUE(stage->activeSelf());
    EXPECT_TRUE(h.gameObject()->activeSelf());
    EXPECT_TRUE(GlobalComponent::s_instance()->MainWorld->activeSelf());
    // The requested pass panel doesn't remain: the song list tab is selected in the end, so panel,
    // tab highlight and shown car must all agree with it.
    EXPECT_EQ(h.curShowPanel, Panel::song);
    EXPECT_TRUE(h.songPanel->activeSelf());
    EXPECT_FALSE(h.passTicketPanel->activeSelf());
    EXPECT_FLOAT_EQ(tabAlpha(h.btn_songList), 1.0f);
    EXPECT_FLOAT_EQ(tabAlpha(h.btn_passTicket), 0.0f);
    EXPECT_EQ(h.curShowCarId, GameData::getUsingCar());
}

TEST(HomeFrame, EnterGameTwiceStartsOneRun) {
    HomeFixture fx(HomeFixture::choseFirstCar);
    MainLayerScript& h = fx.home();
    h.enterGame(1001, LayerManager::Layer::MainLayer, 0);
    // This repeat comes in the same frame as the first call, before the engine has stepped; the
    // third comes a frame later with another song and origin. Both must be ignored, with no second
    // loading screen and no event, which is why the settlement count stays at 0.
    h.enterGame(1001, LayerManager::Layer::MainLayer, 0);
    fx.frames(1);
    h.enterGame(1002, LayerManager::Layer::GameResult, 0);
    EXPECT_EQ(HomeFixture::openScreens("GameLoadLayer"), 1);
    EXPECT_FALSE(GlobalComponent::s_instance()->MainWorld->activeSelf());
    EXPECT_EQ(fx.countSent("param:click_home_play{songname=Neon Undertow}"), 1);
    EXPECT_EQ(fx.countSent("param:click_settlement_play"), 0);
}

TEST(HomeFrame, EnterGameFromAnUnlistedScreenLogsNoEvent) {
    HomeFixture fx(HomeFixture::choseFirstCar);
    // The run still starts from an origin that has no event of its own; the short prefix would
    // catch a click parameter under any name.
    fx.home().enterGame(1001, LayerManager::Layer::ChoiceFirstCarLayer, 0);
    EXPECT_NE(GameLoadLayer::s_instance(), nullptr);
    EXPECT_EQ(fx.countSent("param:click_"), 0);
}

TEST(HomeFrame, FirstVisitWithoutAFirstCarOpensTheChoiceAndLeavesTheStandEmpty) {
    // Nothing is seeded, so no first car has been chosen. The choice screen opens once, and
    // curShowCarId keeps -1 for an empty stand.
    HomeFixture fx;
    EXPECT_EQ(HomeFixture::openScreens("ChoiceFirstCarLayer"), 1);
    EXPECT_EQ(fx.home().curShowCarId, -1);
    EXPECT_EQ(fx.countSent("user:quality="), 1);
}

TEST(HomeFrame, StoredValuesThatCannotBeAreReadAsAbsent) {
    HomeFixture fx([](KeyValueStore& s) {
        // These values have the right type but can't be valid: flags other than 0 or 1, negative
        // counts, unknown song and car ids, and a plate text with markup. The home screen must
        // still appear and fill its list.
        s.setInt("isChoiceFirstCar", 7);
        s.setInt("isClickBP_2024/3/7", 9);
        s.setInt("restCanGetBox", -40);
        s.setInt("tryListenSong", 987654);
        s.setInt("adPage_2024/3/7", -2);
        s.setInt("curUsingCar", 4711);
        s.setString("licensePlate", "<color=#FF0000>TOO LONG FOR A PLATE</color>");
    });
    ASSERT_NE(MainLayerScript::s_instance(), nullptr);
    EXPECT_TRUE(fx.waitListFilled());
    MainLayerScript& h = fx.home();
    EXPECT_TRUE(redDot(h)->activeSelf()) << "a flag of 9 is no click: the dot shows";
    // A negative count falls back to 0, and an unknown trial song falls back to the default one.
    EXPECT_EQ(HomeKeys::readCount("restCanGetBox"), 0);
    EXPECT_EQ(HomeKeys::readTryListenSong(), MainLayerScript::kDefaultTryListenSong);
    // Going back to the song list shows the car in use again, which makes the unknown id 4711
    // resolve to car 1.
    h.onClickSongList(false);
    EXPECT_EQ(h.curShowCarId, 1) << "an unknown car in use shows the first car";
    // A lower bound, because a value that is read more than once may be reported more than once.
    EXPECT_GE(fx.logged("read as absent"), 4);
    // The plate field shows nothing rather than the damaged text.
    EXPECT_EQ(h.licensePlate->text(), "");
}
