// The coin and diamond offer: what each type shows, no video, closing.
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "popups/GetWealthLayer.h"
#include "popups/PopupFixture.h"
#include "profile/GameData.h"
#include "util/LanguageManager.h"

using namespace bw;

namespace {

// Each test opens the offer, presses its buttons directly and compares the GameData balances
// before and after. The base fixture supplies the video: noVideos takes it away, videoReady
// reports one, and finishVideo delivers its result as watched or closed early.
class GetWealthTest : public test::PopupTest {
protected:
    // The type goes in through init after the layer is open. A layer that did not open comes back
    // as null, so every test asserts on the result before touching a widget.
    GetWealthLayer* offer(int type) {
        GetWealthLayer* w = open<GetWealthLayer>(LayerManager::Layer::GetWealthLayer);
        if (w) w->init(type);
        return w;
    }
    // An unset image and an image without a sprite both give an empty name, so a missing picture
    // fails the comparison instead of dereferencing null.
    static std::string sprite(const Ref<Image>& img) { return img && img->sprite() ? img->sprite()->name : ""; }
};

TEST_F(GetWealthTest, EachTypeShowsItsAmountAndIconsWithTheWorldOff) {
    struct Case {
        int type;
        const char *count, *icon, *mini, *title;
    };
    const Case cases[] = {
        {1, "x200", "iconGold_1", "icon_1", "free_coins"},
        {2, "x10", "iconGold_2", "icon_2", "free_diamonds"},
        {5, "x200", "iconGold_1", "icon_1", "free_coins"},  // no such type: coins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Turned on again for each case, so the world being off further down can only come from
        // opening this offer.
        setWorld(true);
        GetWealthLayer* w = offer(c.type);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->text_count->text(), c.count);
        EXPECT_EQ(sprite(w->img_icon), c.icon);
        EXPECT_EQ(sprite(w->img_mini_icon), c.mini);
        EXPECT_EQ(w->text_title->text(), LanguageManager::getValueByKey(c.title));
        EXPECT_FALSE(worldOn());
        // Destroyed directly because closing has its own tests; the frame lets the removal finish
        // before the next case opens the layer again.
        GameObject::destroy(w->gameObject());
        fx.frames(1);
    }
}

TEST_F(GetWealthTest, WithoutAVideoNothingIsPaidAndThePopupStays) {
    noVideos();
    for (int type : {1, 2}) {
        GetWealthLayer* w = offer(type);
        ASSERT_NE(w, nullptr);
        // The balances are read just before the click and compared relative to that, so the test
        // does not depend on what the profile starts with.
        int gold = GameData::getGold(), diamonds = GameData::getDiamond();
        LogCapture log;
        w->btn_get->click();
        fx.frames(30);
        EXPECT_TRUE(log.contains("toast: " + LanguageManager::getValueByKey("no_ad")));
        ASSERT_EQ(GetWealthLayer::s_instance(), w);
        EXPECT_EQ(GameData::getGold(), gold);
        EXPECT_EQ(GameData::getDiamond(), diamonds);
        GameObject::destroy(w->gameObject());
        fx.frames(1);
    }
}

TEST_F(GetWealthTest, EachWatchedVideoPaysOnceAndThePopupStaysForAnother) {
    struct Case {
        int type, gold, diamonds;
        const char* toast;
    };
    // Each row names both currencies, so a payout into the wrong one fails too: type 1 must add
    // 200 coins and 0 diamonds, type 2 the reverse with 10 diamonds.
    const Case cases[] = {{1, 200, 0, "item_2"}, {2, 0, 10, "item_3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GetWealthLayer* w = offer(c.type);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(videoReady());
        int gold = GameData::getGold(), diamonds = GameData::getDiamond();
        w->btn_get->click();
        finishVideo(false);
        EXPECT_EQ(GameData::getGold(), gold) << "a video closed early pays nothing";
        ASSERT_EQ(GetWealthLayer::s_instance(), w);
        // Asked again because the early-closed video came in between; without a ready video the
        // payout checks below would fail for the wrong reason.
        ASSERT_TRUE(videoReady());
        LogCapture log;
        w->btn_get->click();
        // The second tap comes while the first video is still unanswered. Paying for both would
        // leave type 1 at 400 coins more instead of 200, and would show the toast twice.
        w->btn_get->click();
        finishVideo(true);
        EXPECT_EQ(GameData::getGold(), gold + c.gold);
        EXPECT_EQ(GameData::getDiamond(), diamonds + c.diamonds);
        // One of the two amounts is zero in each row, so the sum is the amount paid: 200 + 0 gives
        // "+200" and 0 + 10 gives "+10".
        std::string amount = std::to_string(c.gold + c.diamonds);
        EXPECT_EQ(log.count("toast: " + LanguageManager::getValueByKey(c.toast) + "+" + amount), 1);
        ASSERT_EQ(GetWealthLayer::s_instance(), w);
        GameObject::destroy(w->gameObject());
        fx.frames(1);
    }
}

TEST_F(GetWealthTest, ThePopupWaitsForTheAnswerOfAVideoOnScreenBeforeItCloses) {
    GetWealthLayer* w = offer(1);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(videoReady());
    int gold = GameData::getGold();
    w->btn_get->click();
    // This close arrives between the request and its answer. It must not take the pop-up away, or
    // the reward would have no one to receive it; the same button works once the answer is in.
    w->btn_close->click();
    finishVideo(true);
    EXPECT_EQ(GameData::getGold(), gold + 200);
    ASSERT_EQ(GetWealthLayer::s_instance(), w);
    w->btn_close->click();
    fx.frames(30);
    EXPECT_EQ(GetWealthLayer::s_instance(), nullptr);
}

TEST_F(GetWealthTest, ClosingPopsTheCardOutThenRemovesItAndTurnsTheWorldOn) {
    GetWealthLayer* w = offer(1);
    ASSERT_NE(w, nullptr);
    fx.frames(30);  // the pop-in has run
    EXPECT_NEAR(w->bg->transform().localScale().x, 1.0f, 1e-3f);
    w->btn_close->click();
    w->btn_close->click();
    LogCapture log;
    // Counted before the click and compared for equality at the end, so requests sent earlier in
    // the test do not matter.
    int asked = fx.countSent("param:ad_reward_click");
    w->btn_get->click();  // a video asked for while closing is not requested
    // Six frames in, the card is larger than its resting scale of 1 and the world is still off;
    // the next 20 frames finish the animation, remove the layer and only then is the world
    // expected back on.
    fx.frames(6);
    EXPECT_GT(w->bg->transform().localScale().x, 1.0f);
    EXPECT_FALSE(worldOn());
    fx.frames(20);
    EXPECT_EQ(GetWealthLayer::s_instance(), nullptr);
    EXPECT_TRUE(worldOn());
    EXPECT_EQ(fx.countSent("param:ad_reward_click"), asked);
    EXPECT_FALSE(log.contains("toast:"));
}

}  // namespace
