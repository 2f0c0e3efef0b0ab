// Interstitials, the banner, milestone counts with their attribution events, and
// revenue booking.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AdWorld.h"
#include "profile/LocalDataScript.h"
#include "services/AdBannerUtil.h"
#include "services/AdPageUtil.h"
#include "services/AdVideoUtil.h"
#include "services/AttributionUtil.h"

using namespace bw;
using namespace bw::test;

namespace {

const int kMilestones[] = {1, 3, 5, 10, 15, 20, 30, 40, 55, 75, 100};

// Tokens for every milestone of a kind: "reward_1:r00001,...".
std::string tokens(const std::string& kind, char letter) {
    // Adding 100000 and dropping the leading 1 pads the number to five digits: 15 becomes 100015,
    // then 00015, which gives "reward_15:r00015".
    std::string list;
    for (int m : kMilestones)
        list += (list.empty() ? "" : ",") + kind + "_" + std::to_string(m) + ":" + letter +
                std::to_string(100000 + m).substr(1);
    return list;
}

TEST(AdMilestones, EveryMilestoneOfBothKindsIsReportedOnceToAnalyticsAndAttribution) {
    AdWorldOptions o;
    o.settings["attribution_tokens"] = tokens("reward", 'r') + "," + tokens("inter", 'i');
    AdWorld w(o);
    GameObject* screen = w.makeScreen();
    // Goes one round past the last milestone, to show that the counters rise to 101 while the
    // reports stop at 100.
    for (int i = 1; i <= 101; ++i) {
        w.sdk->rewardedReady = true;
        ASSERT_TRUE(AdVideoUtil::Show(
            screen, nullptr, [](bool) {}, "coin", "GetWealthLayer"))
            << i;
        w.sdk->rewarded.displayed("unit", FakeAdSdk::info());
        w.sdk->rewarded.hidden("unit", FakeAdSdk::info());
        // An interstitial is refused while a rewarded video is up, so the hidden notice needs this
        // frame to be handled before AdPageUtil::Show is called.
        w.frames(1);
        w.sdk->interstitialReady = true;
        ASSERT_TRUE(AdPageUtil::Show("settlement")) << i;
        w.sdk->interstitial.displayed("unit", FakeAdSdk::info());
        w.sdk->interstitial.hidden("unit", FakeAdSdk::info());
        w.frames(2);
    }
    w.seconds(0.5);
    EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("ad_video_show_count", 0), 101);
    EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("ad_inter_count", 0), 101);
    std::vector<std::string> want;
    for (int m : kMilestones) {
        std::string n = std::to_string(m), pad = std::to_string(100000 + m).substr(1);
        want.push_back("r" + pad);
        want.push_back("i" + pad);
        EXPECT_EQ(w.exactly("event:ad_reward_" + n), 1) << n;
        EXPECT_EQ(w.exactly("event:ad_inter_" + n), 1) << n;
    }
    // The whole list is compared, so a token sent twice, out of order or for a count between
    // milestones fails here. At each milestone the reward token comes first because each round
    // shows the video before the interstitial.
    EXPECT_EQ(w.attribution->events, want);
    for (int other : {2, 4, 16, 41, 101}) {
        EXPECT_EQ(w.exactly("event:ad_reward_" + std::to_string(other)), 0) << other;
        EXPECT_EQ(w.exactly("event:ad_inter_" + std::to_string(other)), 0) << other;
    }
    EXPECT_EQ(w.exactly("user:ad_inter_count=40"), 1);
    EXPECT_EQ(w.count("param:ad_inter_show_success{type=settlement}"), 101);
}

TEST(AdMilestones, AMilestoneWithoutAConfiguredTokenSendsNoAttributionEvent) {
    AdWorld w;
    // No token list is configured, so the lookup finds nothing. That holds back the attribution
    // event alone; analytics still gets the milestone.
    EXPECT_EQ(AttributionUtil::tokenOf("reward_1"), "");
    w.sdk->rewardedReady = true;
    ASSERT_TRUE(AdVideoUtil::Show(
        w.makeScreen(), nullptr, [](bool) {}, "coin", "GetWealthLayer"));
    // The displayed notice is enough to count a show: neither a reward nor a hidden notice is
    // raised in this test.
    w.sdk->rewarded.displayed("unit", FakeAdSdk::info());
    w.frames(2);
    EXPECT_TRUE(w.attribution->events.empty());
    EXPECT_EQ(w.exactly("event:ad_reward_1"), 1);
}

TEST(AdRevenue, RevenueIsRoundedToSixDecimalsAndBrokenFiguresAreNotBooked) {
    struct Case {
        double revenue;
        std::string total;  // "userAllRevenue" after booking onto "0.5"
        std::string value;  // the "value" logged, "" when nothing is booked
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In the first case 0.0123456789 is booked as 0.012346 and takes the total from 0.5 to
    // 0.512346. Zero is a valid figure: it is logged although the total stays the same. NaN,
    // infinity, a negative amount and 1e12 are turned away whole, with no total, analytics or
    // attribution entry changed.
    const Case cases[] = {
        {0.0123456789, "0.512346", "0.012346"},
        {0.25, "0.75", "0.25"},
        {0, "0.5", "0"},
        {nan, "0.5", ""},
        {-0.01, "0.5", ""},
        {1e12, "0.5", ""},
        {std::numeric_limits<double>::infinity(), "0.5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revenue);
        AdWorld w;
        // The running total is stored as text, which is why the cases compare strings.
        LocalDataScript::setLocalData<std::string>("userAllRevenue", "0.5");
        w.sdk->rewarded.revenuePaid("unit", FakeAdSdk::info(c.revenue));
        w.frames(2);
        EXPECT_EQ(LocalDataScript::getLocalData<std::string>("userAllRevenue", "0"), c.total);
        if (c.value.empty()) {
            EXPECT_EQ(w.count("param:Ad_Impression_Revenue"), 0);
            EXPECT_TRUE(w.attribution->revenue.empty());
        } else {
            EXPECT_EQ(w.exactly("param:Ad_Impression_Revenue{adFormat=REWARDED,adNetwork=TestNet,currency=USD,value=" +
                                c.value + "}"),
                      1);
            ASSERT_EQ(w.attribution->revenue.size(), 1u);
            EXPECT_EQ(w.attribution->revenue[0].currency, "USD");
            EXPECT_EQ(w.attribution->revenue[0].source, "ad_mediation");
        }
    }
}

TEST(AdRevenue, ManyImpressionsAddUpWithoutDriftAndACorruptTotalIsLeftAlone) {
    AdWorld w;
    // Adding 0.1 ten times in binary floating point gives 0.9999999999999999; the stored total
    // still reads 1 because amounts are rounded to six decimals.
    for (int i = 0; i < 10; ++i) w.sdk->interstitial.revenuePaid("unit", FakeAdSdk::info(0.1, "INTER"));
    w.frames(2);
    EXPECT_EQ(LocalDataScript::getLocalData<std::string>("userAllRevenue", "0"), "1");
    // A stored total that is not a number is neither reset to zero nor replaced by the new amount.
    LocalDataScript::setLocalData<std::string>("userAllRevenue", "lots");
    w.sdk->banner.revenuePaid("unit", FakeAdSdk::info(0.1, "BANNER"));
    w.frames(2);
    EXPECT_EQ(LocalDataScript::getLocalData<std::string>("userAllRevenue", "0"), "lots");
}

TEST(AdPage, ShowIsSilentlyRefusedWhenGatedOrSwitchedOffAndOtherwiseAsksTheSdk) {
    struct Case {
        const char* name;
        std::string model;
        bool switchOn;
        bool ready;
        bool shown;
        int shouldShow;  // "ad_inter_shouldshow" events
        bool videoUp = false;
    };
    // The event tells two kinds of refusal apart. The model gate and the switch stop Show before
    // ad_inter_shouldshow is logged, hence 0; a missing load or a video on screen stops it
    // afterwards, hence 1.
    const Case cases[] = {
        {"gated", "dandelion", true, true, false, 0},
        {"switch off", "Pixel 7", false, true, false, 0},
        {"nothing loaded", "Pixel 7", true, false, false, 1},
        {"a rewarded video on screen", "Pixel 7", true, true, false, 1, true},
        {"ready", "Pixel 7", true, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorldOptions o;
        o.model = c.model;
        AdWorld w(o);
        // The video has to be up before the interstitial is asked for, and it stays up because no
        // notice ends it.
        if (c.videoUp) {
            w.sdk->rewardedReady = true;
            ASSERT_TRUE(AdVideoUtil::Show(
                w.makeScreen(), nullptr, [](bool) {}, "coin", "GetWealthLayer"));
        }
        AdManager::setOpenAd(c.switchOn);
        w.sdk->interstitialReady = c.ready;
        EXPECT_EQ(AdPageUtil::Show("homepage"), c.shown);
        // A refused request does not reach the SDK, even in the cases where its interstitial is
        // loaded.
        EXPECT_EQ(w.sdk->interstitialShows, c.shown ? 1 : 0);
        EXPECT_EQ(w.count("param:ad_inter_shouldshow{type=homepage}"), c.shouldShow);
        if (c.shown) EXPECT_EQ(AdPageUtil::reqFrom(), "homepage");
    }
}

TEST(AdPage, TheWaitingScreenResumesOnceWhenTheInterstitialIsHiddenOrFailsAndNotWhenItIsGone) {
    struct Case {
        const char* name;
        const char* end;  // "hidden" or "failed"
        bool destroyOwner;
        int runs;
    };
    const Case cases[] = {
        {"hidden", "hidden", false, 1},
        {"display failed", "failed", false, 1},
        {"owner gone", "hidden", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorld w;
        w.sdk->interstitialReady = true;
        GameObject* owner = w.makeScreen();
        int runs = 0;
        ASSERT_TRUE(AdPageUtil::Show("settlement"));
        // The listener is tied to owner: once that screen is destroyed the callback is dropped, so
        // it cannot run on behalf of a screen that is gone.
        AdPageUtil::setHiddenListener(owner, [&runs] { ++runs; });
        w.frames(2);
        EXPECT_TRUE(AdPageUtil::isShowing());
        if (c.destroyOwner) GameObject::destroy(owner);
        w.frames(1);
        // Start-up has already asked for loads, so the reload is counted from here. It is expected
        // in all three cases, also when the owner is gone.
        size_t loads = w.sdk->interstitialLoads.size();
        // The closing notice is raised twice: the second must neither resume the screen again nor
        // start another load.
        for (int twice = 0; twice < 2; ++twice) {
            if (std::string(c.end) == "hidden")
                w.sdk->interstitial.hidden("unit", FakeAdSdk::info());
            else
                w.sdk->interstitial.displayFailed("unit", {AdErrorCode::Unspecified, "x"}, FakeAdSdk::info());
        }
        w.frames(2);
        EXPECT_EQ(runs, c.runs);
        EXPECT_FALSE(AdPageUtil::isShowing());
        EXPECT_EQ(w.sdk->interstitialLoads.size(), loads + 1);
    }
}

TEST(AdBanner, TheFirstLoadedBannerIsHiddenAndShowAndHideFollowTheGates) {
    AdWorld w;
    // Start-up alone makes these calls, in this order, before the test asks for the banner.
    EXPECT_EQ(w.sdk->bannerCalls, (std::vector<std::string>{"create", "adaptive_banner=true", "background=black"}));
    w.sdk->banner.loaded("unit", FakeAdSdk::info());
    // A later load is not answered with another hide, so the list still holds just one.
    w.sdk->banner.loaded("unit", FakeAdSdk::info());
    w.frames(2);
    EXPECT_EQ(w.sdk->bannerCalls.back(), "hide");
    EXPECT_EQ(std::count(w.sdk->bannerCalls.begin(), w.sdk->bannerCalls.end(), "hide"), 1);
    AdBannerUtil::show();
    EXPECT_EQ(w.sdk->bannerCalls.back(), "show");
    EXPECT_TRUE(AdBannerUtil::isShown());
    AdBannerUtil::hide();
    EXPECT_EQ(w.sdk->bannerCalls.back(), "hide");
    // With advertising switched off, hide is held back as well as show.
    AdManager::setOpenAd(false);
    size_t calls = w.sdk->bannerCalls.size();
    AdBannerUtil::show();
    AdBannerUtil::hide();
    EXPECT_EQ(w.sdk->bannerCalls.size(), calls);
}

TEST(AdBanner, HideAsksTheSdkEvenWhenItNeverStartedButShowDoesNot) {
    AdWorldOptions o;
    // The fake does not report itself initialised, so no banner has been created and bannerCalls
    // starts out empty.
    o.initializeAtOnce = false;
    AdWorld w(o);
    AdBannerUtil::show();
    EXPECT_TRUE(w.sdk->bannerCalls.empty());
    AdBannerUtil::hide();
    EXPECT_EQ(w.sdk->bannerCalls, (std::vector<std::string>{"hide"}));
}

TEST(AdManagerStart, TheSdkStartsOnceWithTheConfiguredKeyAndTheDebuggerOpensOnAsk) {
    AdWorldOptions o;
    o.settings["ad_sdk_key"] = "k3y";
    AdWorld w(o);
    EXPECT_EQ(w.sdk->key, "k3y");
    EXPECT_TRUE(w.attribution->started);
    w.sdk->initialized();  // a second initialised notice changes nothing
    w.frames(2);
    // Start-up has already run init(), so this is a repeat: like the second notice above, it must
    // add no success event and no further load of either kind.
    AdManager::init();
    EXPECT_EQ(w.exactly("event:ad_mediation_init_success"), 1);
    EXPECT_EQ(w.sdk->rewardedLoads.size(), 1u);
    EXPECT_EQ(w.sdk->interstitialLoads.size(), 1u);
    AdManager::showTest();
    EXPECT_EQ(w.sdk->debuggerOpened, 1);
}

}  // namespace
