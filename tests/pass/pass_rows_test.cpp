// The ladder's rows: how each row reads its level and claims, both reward
// tracks paid once, the rewards of every kind, and the chests past level 30.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PassFixture.h"
#include "config/CarEntity.h"
#include "config/ChestEntity.h"
#include "home/MainLayerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "popups/ShowRewardLayer.h"
#include "profile/GameData.h"
#include "util/CommonUtil.h"

using namespace bw;
using bw::test::PassFixture;

namespace {

// Plays through the claims of the pass ladder and checks the purse, the stored flags, the rows and
// the events sent. Experience and claim flags are stored first, then the panel is opened, which
// builds its rows from them; row 31 is the chest row past level 30. Claims go through button
// clicks, direct calls to the panel or a real tap, and their effect is measured against the coins
// held just before. Rewards and chests are also granted through static functions, without a panel.
constexpr int kTop = 552000;

class PassRowsTest : public ::testing::Test {
protected:
    static int coins() { return GameData::getGold(); }
    // Every chest of kind `chest` gives `code`.
    static void chestGives(int chest, int code) {
        // A single row with probability 1.0 takes chance out of the draw.
        ChestEntity::getInstance().loadRows(
            nlohmann::json::array({{{"chest", chest}, {"itemid", code}, {"probability", 1.0}}}));
    }
    static void setCar(int id, int unlocked) {
        // The id must exist, as the record is dereferenced unchecked. The edited copy takes effect
        // only through changeLocalCarData.
        LocalCarData c = *GameData::getLocalCarData(id);
        c.isUnlock = unlocked;
        GameData::changeLocalCarData(c);
    }

    PassFixture pf;
};

TEST_F(PassRowsTest, RowsReadReachedInProgressAndAhead) {
    PassFixture::setExp(7000);  // level 3
    PassTicketLayer* p = pf.open();
    ASSERT_NE(p, nullptr);
    for (int lv = 1; lv <= 30; ++lv) ASSERT_NE(pf.row(lv), nullptr) << lv;
    struct Case {
        int lv;
        const char* badge;
        bool claimable, adHere;
        float bar;
    };
    // Three states are covered: rows 1 and 3 are reached, row 4 is being worked on and is half
    // filled, and rows 5 and 30 lie ahead with empty bars. Only the row in progress offers the
    // place for the skip button.
    for (Case c : {Case{1, "txz_lv", true, false, 1.0f}, Case{3, "txz_lv", true, false, 1.0f},
                   Case{4, "txz_lv_hui", false, true, 0.5f}, Case{5, "txz_lv_hui", false, false, 0.0f},
                   Case{30, "txz_lv_hui", false, false, 0.0f}}) {
        SCOPED_TRACE(c.lv);
        GameObject* r = pf.row(c.lv);
        EXPECT_EQ(PassFixture::textAt(r, "lv_bg/lv"), std::to_string(c.lv));
        EXPECT_EQ(PassFixture::spriteAt(r, "lv_bg"), c.badge);
        EXPECT_EQ(PassFixture::activeAt(r, "left/btn_get"), c.claimable);
        EXPECT_EQ(PassFixture::activeAt(r, "right/btn_get"), c.claimable);
        EXPECT_EQ(PassFixture::activeAt(r, "ad_pos"), c.adHere);
        // The bar between rows grows upright, so its share is in the y scale.
        EXPECT_FLOAT_EQ(r->find("lv_progress")->transform().localScale().y, c.bar);
    }
    // Level 1 pays 200 coins free (x200) and 500 premium; the level-4 chest shows closed.
    EXPECT_EQ(PassFixture::textAt(pf.row(1), "left/count"), "x200");
    EXPECT_EQ(PassFixture::textAt(pf.row(1), "right/count"), "x500");
    EXPECT_EQ(PassFixture::spriteAt(pf.row(1), "left/bg/icon"), "gold_1");
    EXPECT_EQ(PassFixture::spriteAt(pf.row(5), "left/bg/icon"), "box_1_1");
    // A paint shows its swatch instead of an icon.
    EXPECT_TRUE(PassFixture::activeAt(pf.row(7), "left/bg/paint"));
    EXPECT_FALSE(PassFixture::activeAt(pf.row(7), "left/bg/icon"));
    // The skip button follows the in-progress row.
    pf.fx.frames(1);
    // Only the height is compared, within half a unit, and after a frame has run.
    EXPECT_LT(std::abs(bw::test::centreOf(p->trans_ad_add_level.get()).y -
                       bw::test::centreOf(pf.row(4)->find("ad_pos")).y),
              0.5f);
}

TEST_F(PassRowsTest, EachTrackPaysOnceEvenWhenPressedTwiceInOneFrame) {
    PassFixture::setExp(1000);  // level 1: 200 coins free, 500 premium
    pf.open();
    GameObject* r = pf.row(1);
    int before = coins();
    // Both clicks go straight to the component with no frame between them, so the first one must
    // already have recorded the claim when the second arrives: 200 coins are paid, not 400.
    Button* free = r->find("left/btn_get")->getComponent<Button>();
    free->click();
    free->click();
    EXPECT_EQ(coins(), before + 200);
    EXPECT_EQ(PassFixture::getInt("isGetLevelFreeReward1"), 1);
    EXPECT_FALSE(PassFixture::activeAt(r, "left/btn_get"));
    EXPECT_TRUE(PassFixture::activeAt(r, "left/bg/state"));
    EXPECT_TRUE(PassFixture::activeAt(r, "right/btn_get"));
    // In this event isFree is 0 for the free track and 1 for the premium one.
    EXPECT_TRUE(pf.fx.wasSent("param:click_bp_receive{bplevel=1,isFree=0,item_id=1}"));
    ASSERT_NE(ShowRewardLayer::s_instance(), nullptr);

    ASSERT_TRUE(PassFixture::click(r, "right/btn_get"));
    ASSERT_TRUE(PassFixture::click(r, "right/btn_get"));
    // 200 from the free track and 500 from the premium one; the second press of each adds nothing.
    EXPECT_EQ(coins(), before + 700);
    EXPECT_EQ(PassFixture::getInt("isGetLevelVipReward1"), 1);
    EXPECT_TRUE(pf.fx.wasSent("param:click_bp_receive{bplevel=1,isFree=1,item_id=2}"));
    // Four presses, but only the two that paid are reported.
    EXPECT_EQ(pf.fx.countSent("param:click_bp_receive"), 2);

    // Shown again (another day, another visit): still claimed, nothing more to take.
    pf.open();
    EXPECT_FALSE(PassFixture::activeAt(pf.row(1), "left/btn_get"));
    EXPECT_FALSE(PassFixture::activeAt(pf.row(1), "right/btn_get"));
    EXPECT_EQ(coins(), before + 700);
}

TEST_F(PassRowsTest, TheLastClaimClearsTheHomeScreensRedDot) {
    // With this flag stored, an unopened tab can't light the dot, so only rewards still waiting
    // can.
    PassFixture::setInt("isClickBP_" + CommonUtil::getCurYearMonthDay(), 1);  // the tab was opened today
    PassFixture::setExp(kTop + 35000);  // level 31: every row and one chest to take
    // Leaves exactly three things to take: both rewards of level 1 and one chest.
    for (int lv = 2; lv <= 30; ++lv) {
        PassFixture::setInt("isGetLevelFreeReward" + std::to_string(lv), 1);
        PassFixture::setInt("isGetLevelVipReward" + std::to_string(lv), 1);
    }
    PassTicketLayer* p = pf.open();
    MainLayerScript* home = MainLayerScript::s_instance();
    ASSERT_NE(home, nullptr);
    GameObject* dot = home->gameObject()->find("bottom/btn_passTicket/Image/red");
    ASSERT_NE(dot, nullptr);
    // Called by hand only this once. Later changes of the dot have to come from the claims
    // themselves.
    home->checkRedPoint();
    EXPECT_TRUE(dot->activeSelf());
    p->onClickGetFree(1);
    EXPECT_TRUE(dot->activeSelf());
    p->onClickGetVip(1);
    EXPECT_TRUE(dot->activeSelf());  // the chest is still there
    p->openBoxOver30();
    EXPECT_FALSE(dot->activeSelf());
}

TEST_F(PassRowsTest, LevelsNotReachedAndDamagedFlagsPayNothing) {
    PassFixture::setExp(1000);
    // A flag that is neither 0 nor 1 counts as claimed, and the refused claim must leave the 7 as
    // it is.
    PassFixture::setInt("isGetLevelFreeReward1", 7);
    PassTicketLayer* p = pf.open();
    int before = coins();
    EXPECT_FALSE(PassFixture::activeAt(pf.row(1), "left/btn_get"));
    p->onClickGetFree(1);
    p->onClickGetFree(2);  // level 2 not reached
    p->onClickGetVip(2);
    // 0 and 31 lie outside the ladder's rows 1 to 30 and must be turned away as well.
    p->onClickGetFree(0);
    p->onClickGetVip(31);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(PassFixture::getInt("isGetLevelFreeReward2"), 0);
    EXPECT_EQ(PassFixture::getInt("isGetLevelFreeReward1"), 7);
}

TEST_F(PassRowsTest, RewardsOfEveryKindAreGranted) {
    struct Case {
        int index;
        const char* name;
        std::function<bool()> owned;
    };
    // The index points into the reward list and is not the id of the thing won: index 17 grants
    // paint 2, index 50 grants car 15. Each check runs before and after the grant, so a reward
    // owned from the start would fail the test.
    const Case cases[] = {
        {12, "Sticker", [] { return GameData::isUnlockSticker(2); }},
        {14, "Wheel", [] { return GameData::isUnlockWheel(2); }},
        {17, "Paint", [] { return GameData::getLocalPaintData(2) && GameData::getLocalPaintData(2)->isUnlock == 1; }},
        {18, "Song", [] { return GameData::isUnlockSong(1008); }},
        {50, "Car", [] { return GameData::isUnlockCar(15); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.owned());
        EXPECT_EQ(PassTicketLayer::getReward(c.index), c.name);
        EXPECT_TRUE(c.owned());
    }
    int before = coins();
    EXPECT_EQ(PassTicketLayer::getReward(13), "Gold");
    EXPECT_EQ(coins(), before + 300);
    LogCapture log;
    // An index without a list entry is named "Unknown", has no icon and pays nothing.
    EXPECT_EQ(PassTicketLayer::getReward(999), "Unknown");
    EXPECT_EQ(PassTicketLayer::getIcon(999, false), nullptr);
    EXPECT_EQ(coins(), before + 300);
}

TEST_F(PassRowsTest, AChestOfAKindAllOwnedPaysCoins) {
    chestGives(3, 1);  // cars
    // Cars 20 and 21 are left locked, yet the chest pays 500 coins instead: it does not hand out
    // these two, so they don't count as cars still to be won.
    for (const CarData& c : CarEntity::getInstance().dataList) setCar(c.id, c.id == 20 || c.id == 21 ? 0 : 1);
    int before = coins();
    PassTicketLayer::getBoxReward(3);
    EXPECT_EQ(coins(), before + 500);
    EXPECT_FALSE(GameData::isUnlockCar(20));
    EXPECT_FALSE(GameData::isUnlockCar(21));
    // The event names the kind that was drawn, even though coins were paid in its place.
    EXPECT_TRUE(pf.fx.wasSent("param:chest_receive{reward_type=Car}"));

    // Car 9 is now the only one the chest can still give, so it must be the one granted, and no
    // coins are added.
    setCar(9, 0);
    PassTicketLayer::getBoxReward(3);
    EXPECT_TRUE(GameData::isUnlockCar(9));
    EXPECT_EQ(coins(), before + 500);

    chestGives(3, 0);  // a draw past every share
    PassTicketLayer::getBoxReward(3);
    PassTicketLayer::getBoxReward(9);  // no such chest
    EXPECT_EQ(coins(), before + 500);
    // Both failed openings are still reported, with the kind "Unknown".
    EXPECT_EQ(pf.fx.countSent("param:chest_receive{reward_type=Unknown}"), 2);
}

TEST_F(PassRowsTest, ChestsPastTheLastLevelOpenOncePerStep) {
    chestGives(3, 11);  // 200 coins, so every opening shows in the purse
    struct Case {
        int exp, opened, claimable;
    };
    // Claimable chests are the steps past the top minus those opened, never below 0. Five steps
    // with 3 opened leave 2; a stored -4 counts as 0 opened, so two steps leave 2; 9 opened
    // against one step leaves 0.
    for (Case c :
         {Case{kTop, 0, 0}, Case{kTop + 5 * 35000, 3, 2}, Case{kTop + 2 * 35000, -4, 2}, Case{kTop + 35000, 9, 0}}) {
        SCOPED_TRACE(c.opened);
        PassFixture::setExp(c.exp);
        // The stored value counts chests already opened, while the panel's field of the same name
        // counts those still to take. The two move in opposite directions.
        PassFixture::setInt("restCanGetBox", c.opened);
        PassTicketLayer* p = pf.open();
        GameObject* box = pf.row(31);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(p->restCanGetBox, c.claimable);
        EXPECT_EQ(PassFixture::textAt(box, "bg/state/Text"), std::to_string(c.claimable));
        EXPECT_EQ(PassFixture::activeAt(box, "btn_get"), c.claimable > 0);
        int before = coins();
        int clicks = pf.fx.countSent("param:chest_click");
        // Two presses more than there are chests; the extra ones must neither pay nor be reported.
        for (int i = 0; i < c.claimable + 2; ++i) p->openBoxOver30();
        EXPECT_EQ(p->restCanGetBox, 0);
        EXPECT_FALSE(PassFixture::activeAt(box, "btn_get"));
        EXPECT_EQ(coins(), before + 200 * c.claimable);
        EXPECT_EQ(pf.fx.countSent("param:chest_click") - clicks, c.claimable);
        // After the case of 3 opened and 2 taken the store holds 5. The damaged -4 is mended to 0
        // + 2 = 2, and the 9 stays as it was.
        EXPECT_EQ(PassFixture::getInt("restCanGetBox"), std::max(c.opened, 0) + c.claimable);
    }
}

TEST_F(PassRowsTest, TheLadderScrollsUnderAFinger) {
    PassFixture::setExp(1000);
    PassTicketLayer* p = pf.open();
    pf.fx.frames(1);
    GameObject* content = p->list_content.get();
    float before = content->transform().localPosition().y;
    Vec2 start = bw::test::centreOf(pf.row(2));
    auto& input = pf.fx.tg().engine().inputState();
    input.push({PointerEvent::Down, Canvas::canvasToScreen(start)});
    pf.fx.frames(1);
    // One move a frame, so the panel sees a drag and not a jump: ten moves of 40 carry the finger
    // 400 units up.
    for (int i = 1; i <= 10; ++i) {
        input.push({PointerEvent::Move, Canvas::canvasToScreen({start.x, start.y + 40.0f * i})});
        pf.fx.frames(1);
    }
    input.push({PointerEvent::Up, Canvas::canvasToScreen({start.x, start.y + 400})});
    pf.fx.frames(30);
    // Only half of the finger's way is asked for, which leaves room for what the start of the drag
    // or the settling takes.
    EXPECT_GT(content->transform().localPosition().y, before + 200);
}

TEST_F(PassRowsTest, ATapOnAClaimButtonPaysIt) {
    PassFixture::setExp(1000);
    pf.open();
    pf.fx.frames(1);
    int before = coins();
    // Goes by position on the screen instead of by node path, so the press has to find the button
    // where it is drawn.
    pf.fx.tap(bw::test::centreOf(pf.row(1)->find("right/btn_get")));
    pf.fx.frames(1);
    EXPECT_EQ(coins(), before + 500);
    EXPECT_EQ(PassFixture::getInt("isGetLevelVipReward1"), 1);
}

TEST_F(PassRowsTest, TheListOpensOnTheRowThatWantsAttention) {
    struct Case {
        int exp, claimedUpTo, focus;
    };
    // Level 20 with 1..11 claimed: row 12 has rewards left; all claimed: row 21 is being
    // worked on; past the ladder the chest row.
    for (Case c : {Case{330000, 11, 12}, Case{330000, 20, 21}, Case{kTop + 35000, 30, 31}}) {
        SCOPED_TRACE(c.focus);
        PassFixture::setExp(c.exp);
        for (int lv = 1; lv <= 30; ++lv) {
            // Writes 1 or 0 for each level, so flags set by the round before don't leak into this
            // one.
            PassFixture::setInt("isGetLevelFreeReward" + std::to_string(lv), lv <= c.claimedUpTo);
            PassFixture::setInt("isGetLevelVipReward" + std::to_string(lv), lv <= c.claimedUpTo);
        }
        PassTicketLayer* p = pf.open();
        pf.fx.frames(1);
        GameObject* view = p->list_content->parent();
        float top = bw::test::centreOf(view).y + Rect::sizeOf(view).y / 2;
        float bottom = top - Rect::sizeOf(view).y;
        float y = bw::test::centreOf(pf.row(c.focus)).y;
        // Only the row's centre has to lie within the visible part of the list; a row cut at the
        // edge still passes.
        EXPECT_LT(y, top);
        EXPECT_GT(y, bottom);
    }
}

}  // namespace
