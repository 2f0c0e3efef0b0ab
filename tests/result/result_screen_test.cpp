// The settlement as a screen: the hand-over from the run, the first frame
// (top bar, next song, stars), and buttons that never act twice.
#include <gtest/gtest.h>

#include "frame/GlobalComponent.h"
#include "frame/LayerManager.h"
#include "frame/Seam.h"
#include "hud/GameLoadLayer.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "popups/RecommendUnlockLayer.h"
#include "popups/TurntableLayer.h"
#include "profile/Config.h"
#include "profile/LocalDataScript.h"
#include "result/ResultFixture.h"
#include "services/AdPageUtil.h"
#include "settings/ReviewLayer.h"
#include "util/CommonUtil.h"

using namespace bw;
using bw::test::ResultFixture;
using bw::test::RunResult;

namespace {

class ResultScreenTest : public ::testing::Test, public ResultFixture {
protected:
    GameObject* node(GameResultLayer* r, const std::string& path) { return r->gameObject()->find(path); }
    // Horizontal scale of the picture inside star slot n. A missing slot gives -1, which matches
    // neither the hidden 0 nor the full 1, so a renamed node fails the test instead of passing as
    // hidden.
    float starScale(GameResultLayer* r, int n) {
        GameObject* slot = node(r, "top/data/star" + std::to_string(n));
        return slot ? slot->child(0)->transform().localScale().x : -1;
    }
    // A missing effect node reads the same as a switched-off one. The local fx hides the fixture's
    // member of that name inside this helper.
    bool starEffect(GameResultLayer* r, int n) {
        GameObject* fx = node(r, "top/data/star" + std::to_string(n) + "/End_star_annimation");
        return fx && fx->activeSelf();
    }
    void lockAllSongs() {
        // The loop runs over a copy of the list, because editSong writes records back to the
        // profile while the loop is still going.
        for (const LocalSongData& s : std::deque<LocalSongData>(GameData::songDataList()))
            editSong(s.id, [](LocalSongData& d) { d.isUnlock = 0; });
    }
};

TEST_F(ResultScreenTest, TheRunHandsOverToOneSettlementThatReportsTheShareReached) {
    // 130 seconds of a 100-second song would be 130 percent; the report below must say 100 even
    // though the run is handed over as failed.
    GameLayer* level = run({.star = 2, .passTime = 130, .songAllTime = 100});
    // This reference is how the test notices the level's end: it reads as null once the level has
    // been destroyed. The raw pointer must not be used after the next frame.
    Ref<GameLayer> alive(level);
    level->GameOver(false);
    level->GameOver(false);  // e.g. the wheel's button and its timer
    GameResultLayer* r = GameResultLayer::s_instance();
    ASSERT_NE(r, nullptr);
    fx.frames(1);
    EXPECT_EQ(alive.get(), nullptr);  // the level went once the settlement had read it
    EXPECT_EQ(fx.countSent("param:enter_settlement"), 1);
    EXPECT_TRUE(fx.wasSent("param:enter_settlement{percent=100,songname=Starter Pulse,star=2}"));
    EXPECT_EQ(GameData::getPlayCount(), 1);
}

TEST_F(ResultScreenTest, ASecondSettlementClosesUnpaid) {
    GameLayer* level = run({.gold = 300});
    const int goldBefore = GameData::getGold();
    // The settlement is opened directly while the run still exists, so it pays this run first and
    // the later GameOver finds a settlement already in place.
    LayerManager::showLayer(LayerManager::Layer::GameResult, false);
    GameResultLayer* first = GameResultLayer::s_instance();
    ASSERT_NE(first, nullptr);
    const int paid = GameData::getGold() - goldBefore;
    // At least the run's 300 coins must have been paid, with any sticker bonus on top. Without
    // this check, comparing the balance with `paid` below would also pass if nothing had been paid
    // at all.
    EXPECT_GE(paid, 300);
    level->GameOver(true);  // the run's own hand-over comes second
    EXPECT_EQ(GameResultLayer::s_instance(), first);
    fx.frames(2);
    EXPECT_EQ(GameData::getGold() - goldBefore, paid);
    EXPECT_EQ(GameData::getPlayCount(), 1);
    GameObject* canvas = GameObject::findGlobal("Canvas");
    ASSERT_NE(canvas, nullptr);
    int open = 0;
    // The instance pointer alone would not reveal a second settlement left open, so the canvas
    // children carrying the component are counted.
    for (int i = 0; i < canvas->childCount(); ++i) open += canvas->child(i)->getComponent<GameResultLayer>() ? 1 : 0;
    EXPECT_EQ(open, 1);
}

TEST_F(ResultScreenTest, FirstFrameFillsTheTopBarAndPicksTheNextUnlockedSong) {
    struct Case {
        int song, next;
    };
    // Unlocked from the start: 1001 to 1004 and 1011.
    const Case cases[] = {{1001, 1002}, {1004, 1011}, {1011, 1001}, {1008, 1011}};
    for (const Case& c : cases) {
        GameResultLayer* r = settle({.songId = c.song, .star = 0});
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->nextSongId, 0);  // chosen on the first frame
        fx.frames(1);
        EXPECT_EQ(r->nextSongId, c.next) << c.song;
        EXPECT_EQ(textOf(r->text_jinbi), std::to_string(GameData::getGold()));
        // Closing the screen and running a frame clears the way for the next case; otherwise its
        // settlement would be the second one and close.
        r->destroy();
        fx.frames(1);
    }
}

TEST(ResultScreenLayout, OnANotchedScreenTheContentMovesBelowTheNotch) {
    bw::test::TestGameOptions o;
    // The safe area is part of the boot options, so it has to be set before the fixture is
    // constructed.
    o.safeTop = 90;
    ResultFixture f(o);
    GlobalComponent* g = GlobalComponent::s_instance();
    ASSERT_TRUE(g && g->liuhaiHeight > 0);
    GameResultLayer* r = f.settle({.star = 1});
    ASSERT_NE(r, nullptr);
    GameObject* back = r->btn_back->gameObject();
    // Positions are read before any frame has run, because the shift is applied on the first
    // frame. Y grows upwards, so moving below the notch means subtracting its height. The next
    // button at the bottom must keep its place.
    const float before = bw::test::centreOf(back).y;
    const float nextBefore = bw::test::centreOf(r->btn_next->gameObject()).y;
    f.fx.frames(1);
    EXPECT_NEAR(bw::test::centreOf(back).y, before - g->liuhaiHeight, 0.01f);
    EXPECT_NEAR(bw::test::centreOf(r->btn_next->gameObject()).y, nextBefore, 0.01f);
    // Still clear of each other: the song list ends above the bottom buttons.
    GameObject* list = r->gameObject()->find("top/songList");
    // Half the height is taken off the list's centre for its lower edge and added to the button's
    // centre for its upper edge. Moving the list down by the notch height must still leave a gap
    // between the two.
    const float listBottom = bw::test::centreOf(list).y - Rect::sizeOf(list).y / 2;
    const float buttonsTop = nextBefore + Rect::sizeOf(r->btn_next->gameObject()).y / 2;
    EXPECT_GT(listBottom, buttonsTop);
}

TEST_F(ResultScreenTest, EarnedStarsPopInOneAfterAnother) {
    GameResultLayer* r = settle({.star = 2});
    ASSERT_NE(r, nullptr);
    fx.frames(1);
    EXPECT_FLOAT_EQ(starScale(r, 1), 0);
    // Together with the first frame this makes 21 frames, or 0.35 s at 60 frames a second. That is
    // late enough for the first star's effect and too early for the second's.
    fx.frames(20);  // 0.35 s
    EXPECT_TRUE(starEffect(r, 1));
    EXPECT_FALSE(starEffect(r, 2));
    fx.frames(60);  // 1.35 s
    EXPECT_NEAR(starScale(r, 1), 1, 1e-3);
    EXPECT_TRUE(starEffect(r, 2));
    fx.frames(120);
    EXPECT_NEAR(starScale(r, 2), 1, 1e-3);
    // The third star was not earned, so even after more than three seconds it has neither effect
    // nor size.
    EXPECT_FALSE(starEffect(r, 3));
    EXPECT_FLOAT_EQ(starScale(r, 3), 0);
    r->showStarAni();  // a late call (an interstitial closing) does not replay them
    fx.frames(30);
    EXPECT_NEAR(starScale(r, 1), 1, 1e-3);
}

TEST_F(ResultScreenTest, WaysOutActOnceEvenWhenTappedTwiceInAFrame) {
    struct Case {
        const char* button;
        const char* event;  // what taking that way out reports
    };
    const Case cases[] = {
        {"bottom/btn_replay", "param:click_settlement_replay"},
        {"bottom/btn_next", "param:click_settlement_next"},
        {"top/bar/btn_back", "param:click_settlement_back"},
    };
    for (const Case& c : cases) {
        // Each button gets a newly booted game, so the counts of sent reports start from nothing
        // and no load screen is left over from the case before.
        ResultFixture f;
        GameResultLayer* r = f.settle({.star = 1});
        ASSERT_NE(r, nullptr);
        f.fx.frames(1);
        Button* b = node(r, c.button)->getComponent<Button>();
        ASSERT_NE(b, nullptr) << c.button;
        b->click();
        // No frame runs between the taps, so the closing screen's nodes still exist and can
        // receive them. The screen has to refuse the later taps itself and cannot rely on being
        // destroyed in time.
        b->click();
        node(r, "bottom/btn_next")->getComponent<Button>()->click();  // any other way out while closing
        EXPECT_EQ(GameResultLayer::s_instance(), nullptr) << c.button;
        f.fx.frames(2);
        EXPECT_EQ(f.fx.countSent(c.event), 1) << c.button;
        // Replay and next both start a song, so they also report a play and open the load screen.
        // The way back must do neither.
        const bool starts = std::string(c.button) != "top/bar/btn_back";
        EXPECT_EQ(f.fx.countSent("param:click_settlement_play"), starts ? 1 : 0) << c.button;
        EXPECT_EQ(GameLoadLayer::s_instance() != nullptr, starts) << c.button;
    }
}

TEST_F(ResultScreenTest, AnInterstitialHoldsTheStarsUntilItCloses) {
    // With both values at 1 an interstitial is due from the first play on, and this run is the
    // first play of the game.
    Config::getConfigData().PlayCount = 1;
    Config::getConfigData().NuPlayCount = 1;
    GameResultLayer* r = settle({.star = 2});
    ASSERT_NE(r, nullptr);
    fx.frames(1);
    ASSERT_TRUE(AdPageUtil::isShowing());
    EXPECT_EQ(AdPageUtil::reqFrom(), "settlement");
    // Two seconds are far longer than the first star needs, so its absence shows that it is
    // waiting for the interstitial and is not just late.
    fx.frames(120);
    EXPECT_FALSE(starEffect(r, 1));
    GameObject* close = GameObject::findGlobal("AdOverlay/btn_close");
    ASSERT_NE(close, nullptr);
    close->getComponent<Button>()->click();
    ASSERT_TRUE(fx.tg().runUntil([] { return !AdPageUtil::isShowing(); }, 60));
    fx.frames(30);
    EXPECT_TRUE(starEffect(r, 1));
}

TEST_F(ResultScreenTest, NoInterstitialAfterTheWheelsVideo) {
    // The pacing is the same as in the test before, which makes an interstitial due; the watched
    // video is what suppresses it.
    Config::getConfigData().PlayCount = 1;
    Config::getConfigData().NuPlayCount = 1;
    GameLayer* level = run({.gold = 100, .star = 1});
    GameUILayer* hud = fx.openHud();
    ASSERT_NE(hud, nullptr);
    hud->panel_zhuanpan->setActive(true);
    TurntableLayer::s_instance()->isWatchAd = true;
    GameResultLayer* r = finish(level);
    ASSERT_NE(r, nullptr);
    fx.frames(30);
    EXPECT_FALSE(AdPageUtil::isShowing());
    // The stars must start without an interstitial closing, since there is none to trigger them.
    EXPECT_TRUE(starEffect(r, 1));
}

TEST_F(ResultScreenTest, APointerTapOnNextStartsTheNextSong) {
    // Both calls come before the run ends, because the settlement looks at the play count while it
    // opens and on its first frame.
    GameData::addPlayCount();  // past the tutorial gifts, which would cover the screen
    GameData::addPlayCount();
    Config::getConfigData().PlayCount = 0;  // and no interstitial
    GameResultLayer* r = settle({.songId = 1004, .star = 1});
    ASSERT_NE(r, nullptr);
    fx.frames(2);
    // The tap goes through the screen position and not through click(), so the test also fails if
    // something lies over the button.
    fx.tap(bw::test::centreOf(node(r, "bottom/btn_next")));
    fx.frames(2);
    EXPECT_EQ(GameResultLayer::s_instance(), nullptr);
    EXPECT_TRUE(fx.wasSent("param:click_settlement_next{songname=Double Spin}"));
    ASSERT_NE(GameLoadLayer::s_instance(), nullptr);
}

TEST_F(ResultScreenTest, NoUnlockedSongMeansNextSaysErrorAndStays) {
    GameResultLayer* r = settle({.star = 0});
    ASSERT_NE(r, nullptr);
    // The songs are locked after the settlement has opened but before its first frame, which is
    // when the next song is chosen.
    lockAllSongs();
    fx.frames(1);
    EXPECT_EQ(r->nextSongId, 0);
    LogCapture log;
    // Two toasts are expected: a refused attempt must not count as the one way out, so the button
    // keeps answering and the screen stays usable.
    r->onClickNext();
    r->onClickNext();
    EXPECT_EQ(log.count("toast: Error"), 2);
    EXPECT_EQ(GameResultLayer::s_instance(), r);
    EXPECT_EQ(fx.countSent("param:click_settlement_next"), 0);
}

// A due review request takes the way home to the review screen, with the 3D
// world off and no offer; its first frame resets the three-star count and
// counts the day's request. Without one the way home goes on to the day's offer.
TEST_F(ResultScreenTest, BackWithADueReviewRequestOpensTheReviewScreenInsteadOfTheOffer) {
    const std::string shownKey = "ShowReviewLayerCount_" + CommonUtil::getCurYearMonthDay();
    const std::string offerKey = "ClickToMain" + CommonUtil::getCurYearMonthDay();
    struct Case {
        int star3Before;
        bool due;
    };
    // The run adds one three-star result first, so the counts compared are 1, 3 and 4. The cases
    // share one game, and the third is still due because just one request has been shown by then.
    const Case cases[] = {{0, false}, {2, true}, {3, true}};
    // Counts the requests expected so far today. The check at the end of the loop thereby also
    // proves that a way home without a request leaves the day's count alone.
    int shown = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star3Before);
        LocalDataScript::setLocalData<int32_t>("star3Count", c.star3Before);
        // The value is set again for each case, so a way home taken earlier in the loop cannot
        // change which offer comes next.
        LocalDataScript::setLocalData<int32_t>(offerKey, 2);  // the car offer is next today
        GameResultLayer* r = settle({.star = 3});
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->isShowReviewLayer, c.due);
        fx.frames(1);
        r->onClickMain();
        fx.frames(1);
        EXPECT_EQ(GameResultLayer::s_instance(), nullptr);
        EXPECT_EQ(ReviewLayer::s_instance() != nullptr, c.due);
        EXPECT_EQ(RecommendUnlockLayer::s_instance() != nullptr, !c.due) << "the offer only without a request";
        if (c.due) {
            ++shown;
            GlobalComponent* g = GlobalComponent::s_instance();
            EXPECT_FALSE(g->world->activeSelf()) << "the 3D world is off behind the review";
            // The fallback of -1 tells a count that was stored as 0 apart from a key that is
            // missing.
            EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("star3Count", -1), 0);
            ReviewLayer::s_instance()->onClickClose();
        } else {
            EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("star3Count", 0), c.star3Before + 1);
            EXPECT_EQ(RecommendUnlockLayer::s_instance()->type, 2);
            // The offer is removed before the next case, whose check for a missing offer would
            // otherwise find this one.
            GameObject::destroy(RecommendUnlockLayer::s_instance()->gameObject());
        }
        EXPECT_EQ(LocalDataScript::getLocalData<int32_t>(shownKey, 0), shown);
        fx.frames(1);
    }
    EXPECT_FALSE(wasNotBuilt("ReviewLayer"));
}

TEST_F(ResultScreenTest, PopUpButtonsOpenOnePopUpAtATime) {
    GameResultLayer* r = settle({.star = 1});
    ASSERT_NE(r, nullptr);
    fx.frames(1);
    LogCapture log;
    Button* wealth = r->btn_addJinBi.get();
    ASSERT_NE(wealth, nullptr);
    // Both clicks fall into the same frame, so the second arrives before the pop-up has had a
    // frame to cover the button. The log must still show a single opening.
    wealth->click();
    wealth->click();
    EXPECT_EQ(log.count("showLayer------GetWealthLayer"), 1);
}

}  // namespace
