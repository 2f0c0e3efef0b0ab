// The ladder: levels from experience, the experience each level needs, the
// level panel, the level pop-up and the level skip.
#include <gtest/gtest.h>

#include <cmath>

#include "PassFixture.h"
#include "config/LevelEntity.h"
#include "frame/LayerManager.h"
#include "pass/BPRewardLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Rect.h"
#include "services/AdManager.h"
#include "services/AdVideoUtil.h"
#include "util/LanguageManager.h"

using namespace bw;
using bw::test::PassFixture;

namespace {

// Checks how the pass turns stored experience into a level, and how the panel, the pop-up and the
// level skip show or change it. Experience is the one input: tests store it first and then open
// the screen that reads it. The skip is tried both by handing its result straight to the panel and
// by pressing the button and playing the video.
class PassLevelTest : public ::testing::Test {
protected:
    PassFixture pf;
};

constexpr int kTop = 552000;  // the shipped ladder's level-30 threshold
// Path of the skip button, counted from the panel's own object.
const char* const kSkip = "list/trans_ad_add_level/btn_ad_add_level";

TEST_F(PassLevelTest, TheLevelFollowsTheStoredExperience) {
    // The cases are built on kTop, so a changed ladder table fails here first instead of in a row
    // of confusing level mismatches.
    ASSERT_EQ(LevelEntity::getInstance().getMaxLevelExp(), kTop);
    struct Case {
        int exp, level;
    };
    // A threshold belongs to the level it opens: 3199 is still level 1, 3200 is level 2. Past the
    // top each full 35000 adds a level, so kTop + 34999 stays at 30. Negative experience reads as
    // level 0, and the largest int gives 30 + 61340 = 61370 without overflowing.
    const Case cases[] = {
        {0, 0},
        {999, 0},
        {1000, 1},
        {3199, 1},
        {3200, 2},
        {kTop - 1, 29},
        {kTop, 30},
        {kTop + 34999, 30},
        {kTop + 35000, 31},
        {kTop + 5 * 35000, 35},
        {-5, 0},
        {INT32_MIN, 0},
        {INT32_MAX, 30 + (INT32_MAX - kTop) / 35000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        PassFixture::setExp(c.exp);
        EXPECT_EQ(PassTicketLayer::getCurLevel(), c.level);
    }
}

TEST_F(PassLevelTest, TheNextLevelNeedsItsRowOrAFurtherStepPastTheTop) {
    // The argument is the level already reached and the answer is the total experience for the one
    // after it. Level 35 therefore needs six steps past the top: 552000 + 6 * 35000 = 762000.
    EXPECT_EQ(PassTicketLayer::getNeedExp(0), 1000);
    EXPECT_EQ(PassTicketLayer::getNeedExp(1), 3200);
    EXPECT_EQ(PassTicketLayer::getNeedExp(29), kTop);
    EXPECT_EQ(PassTicketLayer::getNeedExp(30), kTop + 35000);
    EXPECT_EQ(PassTicketLayer::getNeedExp(35), kTop + 6 * 35000);
    // So many steps of 35000 do not fit an int; the answer is capped rather than wrapped to a
    // negative need.
    EXPECT_EQ(PassTicketLayer::getNeedExp(INT32_MAX / 2), INT32_MAX);
}

TEST_F(PassLevelTest, ThePanelShowsTheNextLevelAndTheBarToIt) {
    struct Case {
        int exp;
        std::string next, label;
        float share;
    };
    // Label and bar set the total experience against the next threshold, not the part earned since
    // the last one. At the top that is 552000 / 587000, about 0.94. A negative total is shown as
    // 0.
    const Case cases[] = {
        {999, "1", "999/1000", 0.999f},
        {-40, "1", "0/1000", 0.0f},
        {kTop, "31", std::to_string(kTop) + "/" + std::to_string(kTop + 35000), float(kTop) / (kTop + 35000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        PassFixture::setExp(c.exp);
        PassTicketLayer* p = pf.open();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->text_nextLv->text(), c.next);
        EXPECT_EQ(p->text_curExp->text(), c.label);
        EXPECT_NEAR(p->lv_progress_front->transform().localScale().x, c.share, 1e-4);
    }
}

TEST_F(PassLevelTest, TheLevelPopUpShowsTheBarAndClosesOnce) {
    PassFixture::setExp(2100);  // level 1, 2100 of 3200
    GameObject* o = LayerManager::showLayer(LayerManager::Layer::BPRewardLayer, true);
    ASSERT_NE(o, nullptr);
    pf.fx.frames(1);
    EXPECT_EQ(PassFixture::textAt(o, "bg/lv/Text"), "2");
    EXPECT_EQ(PassFixture::textAt(o, "bg/progress_bg/Text"), "2100/3200");
    Vec2 bar = Rect::sizeOf(o->find("bg/progress_bg/progress_front"));
    // The pop-up sets the bar's width, where the panel scales its bar: 2100 / 3200 of 466 is about
    // 305.8, and the height stays 26.
    EXPECT_NEAR(bar.x, 2100.0f / 3200 * 466, 0.01);
    EXPECT_FLOAT_EQ(bar.y, 26);
    // The Ref turns null once the object is destroyed, so it can be asked after the pop-up is
    // gone; the raw pointers can't.
    Ref<GameObject> ref(o);
    BPRewardLayer* pop = o->getComponent<BPRewardLayer>();
    ASSERT_TRUE(PassFixture::click(o, "bg/btn_close"));
    // A second close before the next frame, while the pop-up object still exists, must do no harm.
    pop->onClickClose();
    pf.fx.frames(1);
    EXPECT_FALSE(ref.get());
    EXPECT_EQ(BPRewardLayer::s_instance(), nullptr);
}

TEST_F(PassLevelTest, AWatchedSkipReachesExactlyTheNextThreshold) {
    PassFixture::setExp(1500);  // level 1
    PassTicketLayer* p = pf.open();
    ASSERT_NE(p, nullptr);
    p->onAdAddLevelResult(false);
    EXPECT_EQ(PassFixture::getInt("exp"), 1500);
    p->onAdAddLevelResult(true);
    EXPECT_EQ(PassFixture::getInt("exp"), 3200);
    EXPECT_EQ(p->curLevel, 2);
    EXPECT_EQ(p->text_nextLv->text(), "3");
    // The open panel has to refresh itself: row 2 becomes claimable and the skip's anchor moves on
    // to row 3 without a reopening.
    EXPECT_TRUE(PassFixture::activeAt(pf.row(2), "left/btn_get"));
    EXPECT_TRUE(PassFixture::activeAt(pf.row(3), "ad_pos"));
    EXPECT_FALSE(PassFixture::activeAt(pf.row(2), "ad_pos"));
    EXPECT_EQ(p->btn_ad_add_level_pos.get(), pf.row(3)->find("ad_pos"));
    EXPECT_TRUE(pf.fx.wasSent("user:bplevel=2"));

    // From the last level on there is no level to skip to, and the button is gone.
    PassFixture::setExp(kTop - 10);
    p = pf.open();
    p->onAdAddLevelResult(true);
    EXPECT_EQ(PassFixture::getInt("exp"), kTop);
    EXPECT_EQ(p->btn_ad_add_level_pos.get(), nullptr);
    p->onAdAddLevelResult(true);
    EXPECT_EQ(PassFixture::getInt("exp"), kTop);
    pf.fx.frames(1);
    // The button is not deactivated but moved far off to the side, so its position is checked
    // after a frame.
    EXPECT_GT(p->trans_ad_add_level->transform().localPosition().x, 9000);
}

TEST_F(PassLevelTest, WithoutAVideoTheSkipOnlySaysSo) {
    AdManager::setOpenAd(false);
    PassFixture::setExp(1500);
    PassTicketLayer* p = pf.open();
    LogCapture log;
    ASSERT_TRUE(PassFixture::click(p->gameObject(), kSkip));
    EXPECT_TRUE(log.contains("toast: " + LanguageManager::getValueByKey("no_ad")));
    // Leaves time for a late reward to arrive, which would show as changed experience.
    pf.fx.frames(60);
    EXPECT_EQ(PassFixture::getInt("exp"), 1500);
    // The press is reported even though there was no video to play.
    EXPECT_TRUE(pf.fx.wasSent("param:ad_reward_click{placement=passticket,type=BP_SKIP}"));
}

TEST_F(PassLevelTest, OnlyAVideoWatchedToItsEndSkipsTheLevel) {
    PassFixture::setExp(1500);
    PassTicketLayer* p = pf.open();
    int loads = 0;
    for (bool toEnd : {false, true}) {
        SCOPED_TRACE(toEnd);
        ++loads;
        // Each round uses up a video, and the count of loads runs on across rounds, so the second
        // round has to wait for a second load.
        ASSERT_TRUE(
            pf.fx.tg().runUntil([&] { return pf.fx.countSent("event:ad_reward_request_success") >= loads; }, 600));
        ASSERT_TRUE(PassFixture::click(p->gameObject(), kSkip));
        ASSERT_TRUE(AdVideoUtil::isShowing());
        ASSERT_TRUE(PassFixture::click(p->gameObject(), kSkip));  // a second press while it shows asks nothing
        if (!toEnd) ASSERT_TRUE(PassFixture::click(GameObject::findGlobal("AdOverlay"), "btn_close"));
        // The closed video is gone early; the other one has to run to its end by itself.
        ASSERT_TRUE(pf.fx.tg().runUntil([] { return !AdVideoUtil::isShowing(); }, 1200));
        pf.fx.frames(30);
        EXPECT_EQ(PassFixture::getInt("exp"), toEnd ? 3200 : 1500);
    }
    EXPECT_EQ(p->text_nextLv->text(), "3");
}

}  // namespace
