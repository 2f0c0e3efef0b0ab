// A full-screen show whose closing notice never comes: the unit gives it up by
// itself, once, so advertising does not stay locked until the game restarts.
#include <gtest/gtest.h>

#include "AdWorld.h"
#include "platform/core/Log.h"
#include "services/AdPageUtil.h"
#include "services/AdUnitCycle.h"
#include "services/AdVideoUtil.h"

using namespace bw;
using namespace bw::test;

namespace {

struct Result {
    int calls = 0;
    bool watched = false;
};

bool ask(GameObject* screen, Result& r) {
    return AdVideoUtil::Show(
        screen, AdWorld::buttonOf(screen),
        [&r](bool watched) {
            ++r.calls;
            r.watched = watched;
        },
        "revive", "revive");
}

AdWorldOptions losingEveryClosingNotice() {
    AdWorldOptions o;
    o.desktopSdk = true;
    o.settings = {{"ad_drop_notices", "1"}, {"ad_video_seconds", "5"}, {"ad_load_seconds", "1"}};
    return o;
}

bool rewardedReady() { return AdManager::sdk().isRewardedReady(Engine::current().settings().get("ad_unit_rewarded")); }
bool interstitialReady() {
    return AdManager::sdk().isInterstitialReady(Engine::current().settings().get("ad_unit_interstitial"));
}

TEST(AdLostNotice, ARewardedVideoNeverHiddenIsClosedAfterItsLengthAndThirtySecondsOfSilence) {
    LogCapture log;
    AdWorld w(losingEveryClosingNotice());
    ASSERT_TRUE(w.booted);
    ASSERT_TRUE(w.game.runUntil(rewardedReady, 600));
    GameObject* screen = w.makeScreen();
    Result r;
    ASSERT_TRUE(ask(screen, r));
    // The house video plays to its end and closes by itself, but its hidden notice is
    // lost: the reward notice at the end of the 5 s is the show's last word.
    w.seconds(5 + 5 + 30 - 0.5);
    EXPECT_FALSE(AdManager::sdk().isFullscreenAdOnScreen());
    EXPECT_TRUE(AdVideoUtil::isShowing());
    EXPECT_EQ(r.calls, 0);
    EXPECT_FALSE(ask(w.makeScreen("Other"), r)) << "still locked while the notice may come";
    w.seconds(1);
    EXPECT_FALSE(AdVideoUtil::isShowing());
    EXPECT_EQ(r.calls, 1);
    EXPECT_TRUE(r.watched) << "the reward the SDK granted is kept";
    EXPECT_TRUE(AdWorld::buttonOf(screen)->interactable);
    EXPECT_EQ(log.count("AdVideoUtil: the revive/revive video was never closed by the SDK (no notice for 35 s)"), 1);
    // The unit loads again and the next request is shown.
    ASSERT_TRUE(w.game.runUntil(rewardedReady, 600));
    Result next;
    EXPECT_TRUE(ask(screen, next));
    w.seconds(60);
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(next.calls, 1);
    EXPECT_EQ(log.count("closed as failed"), 2);
}

TEST(AdLostNotice, AnInterstitialNeverHiddenIsGivenUpAndTheWaitingScreenGoesOn) {
    LogCapture log;
    AdWorld w(losingEveryClosingNotice());
    ASSERT_TRUE(w.booted);
    ASSERT_TRUE(w.game.runUntil(interstitialReady, 600));
    GameObject* owner = w.makeScreen();
    int resumed = 0;
    ASSERT_TRUE(AdPageUtil::Show("settlement"));
    AdPageUtil::setHiddenListener(owner, [&resumed] { ++resumed; });
    w.seconds(5 + 30 - 0.5);
    EXPECT_TRUE(AdPageUtil::isShowing());
    EXPECT_FALSE(AdPageUtil::Show("homepage"));
    w.seconds(1);
    EXPECT_FALSE(AdPageUtil::isShowing());
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(log.count("AdPageUtil: the settlement interstitial was never closed by the SDK"), 1);
    ASSERT_TRUE(w.game.runUntil(interstitialReady, 600));
    EXPECT_TRUE(AdPageUtil::Show("homepage"));
}

TEST(AdLostNotice, BackInFocusWithNothingOnScreenTheShowIsClosedOnceAndALateNoticeOnlyReloads) {
    LogCapture log;
    AdWorld w;
    w.sdk->rewardedReady = true;
    GameObject* screen = w.makeScreen();
    Result r;
    ASSERT_TRUE(ask(screen, r));
    w.sdk->adOnScreen = true;
    w.sdk->rewarded.displayed("unit", FakeAdSdk::info());
    w.seconds(1);
    // Focus back while the video is still up: nothing is given up.
    AdManager::onApplicationFocus(true);
    w.seconds(2);
    EXPECT_TRUE(AdVideoUtil::isShowing());
    // The player closed it, the window got its focus back, the hidden notice never did.
    w.sdk->adOnScreen = false;
    w.game.engine().screen().hasFocus = false;
    w.frames(1);
    w.game.engine().screen().hasFocus = true;
    w.frames(1);
    w.seconds(AdUnitCycle::kFocusGrace / 2);
    EXPECT_TRUE(AdVideoUtil::isShowing()) << "a notice already on its way gets its moment";
    w.seconds(AdUnitCycle::kFocusGrace);
    EXPECT_FALSE(AdVideoUtil::isShowing());
    w.frames(2);
    EXPECT_EQ(r.calls, 1);
    EXPECT_FALSE(r.watched);
    EXPECT_EQ(log.count("the game has the focus back and no advertisement is on screen); closed as failed"), 1);
    // The SDK's word after all, twice: no second answer, one load for the freed unit.
    size_t loads = w.sdk->rewardedLoads.size();
    w.sdk->rewarded.hidden("unit", FakeAdSdk::info());
    w.sdk->rewarded.hidden("unit", FakeAdSdk::info());
    w.seconds(1);
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(w.sdk->rewardedLoads.size(), loads + 1);
    EXPECT_EQ(log.count("closed as failed"), 1);
}

TEST(AdLostNotice, EveryNoticeOfTheShowPutsTheGiveUpOffButSilenceEndsItEvenWithTheAdOnScreen) {
    LogCapture log;
    AdWorld w;
    w.sdk->videoLength = 10;
    w.sdk->rewardedReady = true;
    GameObject* screen = w.makeScreen();
    Result r;
    ASSERT_TRUE(ask(screen, r));
    w.sdk->adOnScreen = true;
    w.seconds(30);
    w.sdk->rewarded.displayed("unit", FakeAdSdk::info());
    w.seconds(39);
    EXPECT_TRUE(AdVideoUtil::isShowing()) << "40 s of silence are counted from the last notice";
    w.seconds(2);
    EXPECT_FALSE(AdVideoUtil::isShowing()) << "silence gives up even with something on screen";
    w.frames(2);
    EXPECT_EQ(r.calls, 1);
    EXPECT_FALSE(r.watched);
    EXPECT_EQ(log.count("(no notice for 40 s); closed as failed"), 1);
}

}  // namespace
