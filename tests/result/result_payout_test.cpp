// The settlement's payout, made once when the run hands over: coins with the
// sticker bonus and the wheel's multiplier, battle-pass experience, the best
// score and stars, star milestones and the review request; impossible stored
// values read as absent.
#include <gtest/gtest.h>

#include "config/LevelEntity.h"
#include "config/StickerEntity.h"
#include "config/WheelEntity.h"
#include "home/MainLayerScript.h"
#include "pass/PassTicketLayer.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "popups/TurntableLayer.h"
#include "profile/GameTempData.h"
#include "profile/LocalDataScript.h"
#include "result/ResultFixture.h"
#include "rules/ResultRules.h"
#include "util/CommonUtil.h"

using namespace bw;
using bw::test::ResultFixture;
using bw::test::RunResult;

namespace {

// The car in use decides both bonuses. The record is looked up again on each call and dereferenced
// without a check, so a profile with no car in use would crash the test here instead of failing an
// expectation.
const LocalCarData& car() { return *GameData::getLocalCarData(GameData::getUsingCar()); }
// The expected bonuses are built from the configured rates of the sticker and wheel on that car,
// so retuning the configuration does not break the tests as long as the bonus stays at one or
// more.
float stickerRate() { return StickerEntity::getInstance().getDataById(car().sticker)->addGold; }
float wheelRate() { return WheelEntity::getInstance().getDataById(car().wheel)->addScore; }
int exp() { return LocalDataScript::getLocalData<int32_t>("exp", 0); }

// GoogleTest constructs a new fixture for each TEST_F, which boots a game per test. Cases looped
// over inside one TEST_F share that game's stored values, so their order can matter.
class ResultPayoutTest : public ::testing::Test, public ResultFixture {};

TEST_F(ResultPayoutTest, PaysCoinsExperienceBestScoreAndStarsOnce) {
    // Balances are taken before the run and compared as differences, so the coins and experience a
    // new profile starts with do not matter.
    const int goldBefore = GameData::getGold();
    const int expBefore = exp();
    GameResultLayer* r = settle({.songId = 1004, .score = 1000, .gold = 200, .star = 2});
    ASSERT_NE(r, nullptr);
    const int sticker = ResultRules::truncBonus(stickerRate(), 200);
    const int wheel = ResultRules::truncBonus(wheelRate(), 1000);
    // A bonus below one is left out of the lines, so the "(+n)" texts expected below need both
    // bonuses to be at least 1.
    ASSERT_GE(sticker, 1);
    ASSERT_GE(wheel, 1);
    EXPECT_EQ(GameData::getGold() - goldBefore, 200 + sticker);
    EXPECT_EQ(textOf(r->text_getGold), "+200(+" + std::to_string(sticker) + ")");
    EXPECT_EQ(textOf(r->text_score), "Score:1000(+" + std::to_string(wheel) + ")");
    EXPECT_EQ(textOf(r->text_songName), "Starter Pulse");
    EXPECT_EQ(exp() - expBefore, 1000);  // the wheel's bonus is no experience
    const LocalSongData* rec = GameData::getLocalSongData(1004);
    // The best score includes the wheel's bonus while the experience above does not: 1000 points
    // earn 1000 experience but store 1000 + wheel.
    EXPECT_EQ(rec->bestScore, 1000 + wheel);
    EXPECT_EQ(rec->starNum, 2);
    EXPECT_TRUE(r->isBestScore);
    EXPECT_TRUE(r->gameObject()->find("top/data/newBest")->activeSelf());
    EXPECT_EQ(r->star, 2);
    EXPECT_EQ(GameData::getPlayCount(), 1);
    EXPECT_TRUE(fx.wasSent("user:play_count=1"));

    // Frames, the first frame and init again pay nothing more.
    const int goldAfter = GameData::getGold();
    // Calling init by hand stands for a second initialisation of the same screen. The 120 frames
    // then run past the first frame and the star animation, where a repeated payment would also
    // show up.
    r->init(true);
    fx.frames(120);
    EXPECT_EQ(GameData::getGold(), goldAfter);
    EXPECT_EQ(exp() - expBefore, 1000);
    EXPECT_EQ(fx.countSent("param:enter_settlement"), 1);
}

// This is a plain TEST because each case constructs its own ResultFixture. With a shared game, the
// best score stored by one case would become the starting point of the next.
TEST(ResultPayoutCases, BestScoreAndStarsAreKeptOnlyWhenBetter) {
    struct Case {
        int storedBest, storedStars, score, star;
        int best, stars;
        bool isBest;
    };
    // The fourth row shows both repairs: -7 counts as no best score, so 500 points become the new
    // best, while 9 stars are cut to 3, which the run's 2 stars do not beat.
    const Case cases[] = {
        {50000, 3, 1000, 1, 50000, 3, false},
        {10, 1, 1000, 3, -1, 3, true},  // -1: score plus the wheel's bonus
        {0, 0, 0, 0, 0, 0, false},      // nothing scored is no best
        {-7, 9, 500, 2, -1, 3, true},   // impossible: no best score, and stars as the nearest possible count
        {0, -4, 0, 0, 0, 0, false},     // a negative count is put right as none
    };
    for (const Case& c : cases) {
        ResultFixture f;
        // The record has to be in place before settle, because the comparison with the stored best
        // is made during the hand-over.
        f.editSong(1002, [&](LocalSongData& s) {
            s.bestScore = c.storedBest;
            s.starNum = c.storedStars;
        });
        GameResultLayer* r = f.settle({.songId = 1002, .score = c.score, .gold = 0, .star = c.star});
        ASSERT_NE(r, nullptr);
        const LocalSongData* rec = GameData::getLocalSongData(1002);
        // The wheel's rate comes from configuration, so a new best cannot be written as a literal
        // in the table. The marker -1 has it worked out here from the score of the case.
        int best = c.best >= 0 ? c.best : c.score + ResultRules::truncBonus(wheelRate(), c.score);
        EXPECT_EQ(rec->bestScore, best) << c.storedBest;
        EXPECT_EQ(rec->starNum, c.stars) << c.storedBest;
        EXPECT_EQ(r->isBestScore, c.isBest) << c.storedBest;
    }
}

// The multiplier covers the coins and the sticker bonus together. With a sticker bonus of 5, for
// example, 2.5 * 105 = 262.5 pays 262, and the line reads "+250(+12)".
TEST_F(ResultPayoutTest, TheWheelMultipliesCoinsWhenItsVideoWasWatched) {
    GameLayer* level = run({.gold = 100});
    GameUILayer* hud = fx.openHud();
    ASSERT_NE(hud, nullptr);
    // The wheel's instance is fetched after its panel is switched on. Its two fields must then be
    // set before finish, since the settlement takes them over while it opens.
    hud->panel_zhuanpan->setActive(true);
    TurntableLayer* wheel = TurntableLayer::s_instance();
    ASSERT_NE(wheel, nullptr);
    wheel->isWatchAd = true;
    wheel->beishu = 2.5f;
    const int goldBefore = GameData::getGold();
    GameResultLayer* r = finish(level);
    ASSERT_NE(r, nullptr);
    const int sticker = ResultRules::truncBonus(stickerRate(), 100);
    EXPECT_TRUE(r->isWatchZhuanPanAd);
    EXPECT_FLOAT_EQ(r->zhuanpan_beishu, 2.5f);
    EXPECT_EQ(GameData::getGold() - goldBefore, static_cast<int>(2.5 * (100 + sticker)));
    EXPECT_EQ(textOf(r->text_getGold), "+250(+" + std::to_string(ResultRules::truncBonus(2.5f, sticker)) + ")");
}

TEST_F(ResultPayoutTest, APassSongEarnsDoubleExperienceOncePerSlotAndDay) {
    MainLayerScript::s_instance()->onClickPassTicket();  // the pass panel is made with its tab
    PassTicketLayer* pass = PassTicketLayer::s_instance();
    ASSERT_NE(pass, nullptr);
    // Both slots are given fixed songs, so the expected gains do not depend on which songs the
    // pass would offer.
    pass->firstSongId = 1002;
    pass->secondSongId = 1003;
    const std::string day = CommonUtil::getCurYearMonthDay();
    // Slot one's record is kept as it was found, whatever it holds, and compared at the end: none
    // of the four runs may write to it, not even the one of song 1002, which sits in that slot.
    const std::string slot1 = LocalDataScript::getLocalData<std::string>(day + "PassTicketSong1", "");
    struct Case {
        int song;
        bool fromPass;
        int gained;
        const char* slot2;  // the second slot's record afterwards
    };
    // The rows build on each other within one game. The first doubles 700 to 1400 and leaves
    // "1003_1_1400" as the slot's record for the day; the second earns a plain 700 because that
    // record exists. The record then has to survive the remaining rows unchanged.
    const Case cases[] = {
        {1003, true, 1400, "1003_1_1400"},  // the second pass song: twice its score
        {1003, true, 700, "1003_1_1400"},   // played again the same day: once
        {1002, false, 700, "1003_1_1400"},  // a pass song not started from the pass: once
        {1004, true, 700, "1003_1_1400"},   // started from the pass but in neither slot: once
    };
    for (const Case& c : cases) {
        const int before = exp();
        // The flag is set again before each run, so a case does not depend on what the previous
        // settlement left in it.
        GameTempData::setIsPassTicketSong(c.fromPass);
        GameResultLayer* r = settle({.songId = c.song, .score = 700, .gold = 0, .star = 1});
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(exp() - before, c.gained) << c.song;
        EXPECT_EQ(LocalDataScript::getLocalData<std::string>(day + "PassTicketSong2", ""), c.slot2) << c.song;
        // The old settlement must be gone before the next run ends, because a second one opened
        // beside it closes without paying.
        r->destroy();
        fx.frames(1);
    }
    EXPECT_EQ(LocalDataScript::getLocalData<std::string>(day + "PassTicketSong1", ""), slot1);
}

TEST_F(ResultPayoutTest, ALevelUpOffersTheClaimInPlaceOfTheLevelPanel) {
    const int firstLevelExp = LevelEntity::getInstance().getDataByLevel(1)->exp;
    // Starting 100 short of the first threshold and scoring 100 lands exactly on it, so this also
    // pins that reaching the threshold is enough for level 1.
    LocalDataScript::setLocalData<int32_t>("exp", firstLevelExp - 100);
    ASSERT_EQ(PassTicketLayer::getCurLevel(), 0);
    GameResultLayer* r = settle({.score = 100, .star = 1});
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(PassTicketLayer::getCurLevel(), 1);
    EXPECT_FALSE(r->trans_level->activeSelf());
    ASSERT_TRUE(r->btn_getReward->gameObject()->activeSelf());
    EXPECT_TRUE(fx.wasSent("user:bplevel=1"));
    // The second click comes in the same frame. It must not open the home screen's pass tab again,
    // which the event count of 1 below confirms.
    r->btn_getReward->click();
    r->btn_getReward->click();
    EXPECT_EQ(GameResultLayer::s_instance(), nullptr);
    EXPECT_EQ(fx.countSent("event:click_main_bptab"), 1);  // the home screen opened on its pass tab
}

TEST_F(ResultPayoutTest, TheLevelPanelShowsTheNextLevelAndTheWayToIt) {
    // With experience at 0 the run's 500 points are the whole progress. The test relies on the
    // first threshold being above 500; otherwise the claim button would replace this panel.
    LocalDataScript::setLocalData<int32_t>("exp", 0);
    GameResultLayer* r = settle({.score = 500, .star = 1});
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->trans_level->activeSelf());
    const int target = LevelEntity::getInstance().getDataByLevel(1)->exp;
    EXPECT_EQ(r->trans_level->find("lv/Text")->getComponent<Text>()->text(), "1");
    EXPECT_EQ(r->trans_level->find("progress_bg/Text")->getComponent<Text>()->text(), "500/" + std::to_string(target));
    Rect* bar = r->trans_level->find("progress_bg/progress_front")->getComponent<Rect>();
    // A full bar is 466 wide. With a threshold of 1000, for instance, 500 points would give 500 /
    // 1000 * 466 = 233.
    EXPECT_NEAR(bar->size.x, 500.0f / target * 466, 0.01f);
    EXPECT_FALSE(r->btn_getReward->gameObject()->activeSelf());
}

TEST_F(ResultPayoutTest, NoCoinsStillBooksAZeroPayment) {
    const int goldBefore = GameData::getGold();
    GameResultLayer* r = settle({.gold = 0});
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(GameData::getGold(), goldBefore);
    EXPECT_EQ(textOf(r->text_getGold), "+0");
    bool booked = false;
    // The booking is searched for by its parts, a prefix and two fields, so other fields in the
    // same report and their order do not affect the result.
    for (const std::string& s : fx.sent())
        if (s.rfind("param:coin_cost", 0) == 0 && s.find("way=pass_reward") != std::string::npos &&
            s.find("value=0") != std::string::npos)
            booked = true;
    EXPECT_TRUE(booked);
}

TEST_F(ResultPayoutTest, StarMilestoneSendsOnlyTheHighestBracketOnce) {
    // 25 stars over the first songs, none of them the song played.
    const int ids[] = {1001, 1002, 1003, 1005, 1006, 1007, 1008, 1009, 1010};
    // The stars are dealt out three at a time until 25 is reached: eight songs get 3, which makes
    // 24, and the ninth gets the remaining 1.
    int total = 0;
    for (int id : ids) {
        int n = std::min(3, 25 - total);
        editSong(id, [n](LocalSongData& s) { s.starNum = n; });
        total += n;
    }
    ASSERT_EQ(total, 25);
    // One star on song 1004 raises the total from 25 to 26, which lies in the bracket from 20.
    // Bracket 10 is neither reported nor marked as sent, although its threshold has been passed as
    // well.
    GameResultLayer* r = settle({.songId = 1004, .star = 1});
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(fx.wasSent("event:Star20"));
    EXPECT_FALSE(fx.wasSent("event:Star10"));
    EXPECT_TRUE(fx.wasSent("user:total_star=26"));
    EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("isSendToAttributionStar20", 0), 1);
    EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("isSendToAttributionStar10", 0), 0);

    // The first settlement is left by its normal way home before the second run. The total is
    // still in the same bracket then, so the stored mark is what keeps Star20 from being sent
    // twice.
    r->onClickMain();
    fx.frames(2);
    GameResultLayer* again = settle({.songId = 1004, .star = 1});
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(fx.countSent("event:Star20"), 1);
}

TEST_F(ResultPayoutTest, ARunWithoutStarsChecksNoMilestone) {
    // Three songs with 3 stars and one with 1 make exactly 10, enough for the first bracket. The
    // missing event is therefore due to the run's 0 stars and not to a total that is too low.
    for (int id : {1001, 1002, 1003, 1005})
        editSong(id, [id](LocalSongData& s) { s.starNum = id == 1005 ? 1 : 3; });  // 10 stars
    GameResultLayer* r = settle({.songId = 1004, .star = 0});
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(fx.wasSent("event:Star10"));
    EXPECT_TRUE(r->btn_replay->activeSelf());
    EXPECT_FALSE(r->btn_shoucang->activeSelf());
}

TEST(ResultPayoutCases, ReviewRequestAfterThreeThreeStarRunsAtMostTwiceADay) {
    struct Case {
        int star3Count, shownToday, rate5, star;
        int countAfter;
        bool flagged;
    };
    // The stored count goes up before it is compared, so a stored 2 becomes 3 and is due. With two
    // requests already shown the count still rises, from 5 to 6, but nothing is flagged. After a
    // five-star rating the count stays at 7.
    const Case cases[] = {
        {0, 0, 0, 3, 1, false},  {2, 0, 0, 3, 3, true},  {2, 1, 0, 3, 3, true},
        {5, 2, 0, 3, 6, false},  {7, 0, 1, 3, 7, false},  // a five-star rating stops the requests
        {7, 0, 0, 2, 7, false},                           // only three-star runs count
        {-4, 0, 0, 3, 1, false},                          // an impossible count reads as none
    };
    for (const Case& c : cases) {
        ResultFixture f;
        // The key contains the date, so the limit of two requests starts afresh each day, while
        // star3Count carries on across days.
        const std::string shownKey = "ShowReviewLayerCount_" + CommonUtil::getCurYearMonthDay();
        LocalDataScript::setLocalData<int32_t>("star3Count", c.star3Count);
        LocalDataScript::setLocalData<int32_t>(shownKey, c.shownToday);
        LocalDataScript::setLocalData<int32_t>("isRate5Star", c.rate5);
        GameResultLayer* r = f.settle({.star = c.star});
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("star3Count", 0), c.countAfter) << c.star3Count;
        EXPECT_EQ(r->isShowReviewLayer, c.flagged) << c.star3Count << " shown " << c.shownToday;
    }
}

TEST_F(ResultPayoutTest, ThreeStarsShowTheFavouriteToggleInsteadOfReplay) {
    // The song starts as a favourite, so the first sprite is the liked one and the click has to
    // clear the mark. Both the stored record and the picture are checked, since a toggle could
    // change one without the other.
    editSong(1004, [](LocalSongData& s) { s.isLike = 1; });
    GameResultLayer* r = settle({.star = 3});
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->btn_replay->activeSelf());
    EXPECT_TRUE(r->btn_shoucang->activeSelf());
    Image* heart = r->btn_shoucang->getComponent<Image>();
    ASSERT_TRUE(heart && heart->sprite());
    EXPECT_EQ(heart->sprite()->name, "sy_ic_3_1");
    r->onClickShouCang();
    EXPECT_EQ(GameData::getLocalSongData(1004)->isLike, 0);
    EXPECT_EQ(heart->sprite()->name, "sy_ic_3_2");
}

TEST_F(ResultPayoutTest, ImpossibleStoredValuesNeverStopThePayout) {
    // The capture has to exist before the bad values are written and read, or their warnings would
    // be missed.
    LogCapture log;
    LocalDataScript::setLocalData<int32_t>("exp", -900);
    LocalDataScript::setLocalData<int32_t>("star3Count", -1);
    LocalDataScript::setLocalData<int32_t>("passGiveCarPercent", 5000);
    LocalDataScript::setLocalData<int32_t>("ClickToMain" + CommonUtil::getCurYearMonthDay(), 77);
    editSong(1004, [](LocalSongData& s) {
        s.starNum = 40;
        s.bestScore = -1;
    });
    GameResultLayer* r = settle({.star = 3});
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(GameData::getLocalSongData(1004)->starNum, 3);
    // Without the repair, -900 plus 1000 would leave 100.
    EXPECT_EQ(exp(), 1000);  // negative experience read as none before the run's score
    EXPECT_TRUE(log.contains("impossible"));
    fx.frames(5);
    // The day's ClickToMain value concerns the way home, so its warning is looked for after
    // leaving, and the odd value 77 must not keep the settlement open.
    r->onClickMain();
    fx.frames(2);
    EXPECT_EQ(GameResultLayer::s_instance(), nullptr);
    EXPECT_TRUE(log.contains("ClickToMain"));
}

}  // namespace
