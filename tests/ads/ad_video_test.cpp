// Rewarded videos on the game side: when Show may answer true, the load back-off,
// the 0.2 s hand-over through AdManager, screens that go away, and notices that
// come twice, late or out of order.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "AdWorld.h"
#include "platform/core/Log.h"
#include "profile/LocalDataScript.h"
#include "services/AdVideoUtil.h"

using namespace bw;
using namespace bw::test;

namespace {

struct Result {
    int calls = 0;
    bool watched = false;
    double at = -1;
};

// Asks for a video from `screen` and records what comes back.
bool ask(GameObject* screen, Result& r, const std::string& from = "revive", const std::string& scene = "revive") {
    // The callback holds r by reference, so r must outlive the frames in which a result may still
    // arrive. The return value is Show's own: true means that a video was started, not that it was
    // watched.
    return AdVideoUtil::Show(
        screen, AdWorld::buttonOf(screen),
        [&r](bool watched) {
            ++r.calls;
            r.watched = watched;
            r.at = Time::realtimeSinceStartup();
        },
        from, scene);
}

TEST(AdVideo, ShowAnswersFalseWhenNoVideoCanBeShown) {
    // The defaults describe a request that could succeed, and a row is filled in field order, so
    // it has to spell out the fields up to the one it spoils. The row "nothing loaded" repeats
    // true, true and then sets ready to false.
    struct Case {
        const char* name;
        std::string model = "Pixel 7";
        bool initializeAtOnce = true;
        bool switchOn = true;
        bool ready = true;
        bool screen = true;
    };
    const Case cases[] = {
        {"gated device", "GTOWIFI"},
        {"tester switch off", "Pixel 7", true, false},
        {"sdk not initialised", "Pixel 7", false},
        {"nothing loaded", "Pixel 7", true, true, false},
        {"no requesting screen", "Pixel 7", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorldOptions o;
        o.model = c.model;
        o.initializeAtOnce = c.initializeAtOnce;
        AdWorld w(o);
        ASSERT_TRUE(w.booted);
        AdManager::setOpenAd(c.switchOn);
        w.sdk->rewardedReady = c.ready;
        GameObject* screen = w.makeScreen();
        Button* btn = AdWorld::buttonOf(screen);
        Result r;
        EXPECT_FALSE(AdVideoUtil::Show(
            c.screen ? screen : nullptr, btn, [&r](bool) { ++r.calls; }, "revive", "revive"));
        w.seconds(1);
        EXPECT_EQ(w.sdk->rewardedShows, 0);
        // After false the callback stays silent, even a second later, so a caller has to deal with
        // the refusal from the return value. The click is logged all the same.
        EXPECT_EQ(r.calls, 0);
        EXPECT_TRUE(btn->interactable);
        EXPECT_EQ(w.exactly("param:ad_reward_click{placement=revive,type=revive}"), 1);
    }
}

TEST(AdVideo, TheResultReachesTheScreenOnAFrameAFifthOfASecondAfterTheVideoIsHidden) {
    AdWorld w;
    w.sdk->rewardedReady = true;
    GameObject* screen = w.makeScreen();
    Result r;
    // With two different labels a swap would show: from ends up as type and scene as placement in
    // the log lines below.
    ASSERT_TRUE(ask(screen, r, "unlockcar", "shoppage"));
    EXPECT_EQ(w.sdk->rewardedShows, 1);
    EXPECT_FALSE(AdWorld::buttonOf(screen)->interactable) << "the button waits while the video shows";
    EXPECT_TRUE(AdVideoUtil::isShowing());
    w.sdk->rewarded.displayed("unit", FakeAdSdk::info());
    w.sdk->rewarded.rewardReceived("unit", FakeAdSdk::info());
    w.sdk->rewarded.hidden("unit", FakeAdSdk::info());
    w.frames(1);  // the notices reach the frame
    // The clock is read after the frame that handles the notices, because the 0.2 s runs from
    // there and not from the moment hidden was raised. With 2.5/60 of slack the result has to
    // arrive between 0.2 s and about 0.242 s later.
    double hiddenAt = Time::realtimeSinceStartup();
    size_t loadsBefore = w.sdk->rewardedLoads.size();
    w.game.runUntil([&] { return r.calls > 0; }, 60);
    ASSERT_EQ(r.calls, 1);
    EXPECT_TRUE(r.watched);
    EXPECT_GE(r.at - hiddenAt, 0.2 - 1e-6);
    EXPECT_LE(r.at - hiddenAt, 0.2 + 2.5 / 60);
    EXPECT_TRUE(AdWorld::buttonOf(screen)->interactable);
    EXPECT_EQ(w.sdk->rewardedLoads.size(), loadsBefore + 1) << "a new video loads after the hand-over";
    w.seconds(1);
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("ad_reward_count", 0), 1);
    EXPECT_EQ(w.exactly("param:ad_reward_given{placement=shoppage,type=unlockcar}"), 1);
    EXPECT_EQ(w.exactly("param:ad_reward_close{placement=shoppage,state=1,type=unlockcar}"), 1);
    EXPECT_EQ(w.exactly("user:ad_reward_count=1"), 1);
}

TEST(AdVideo, AResultForAScreenThatIsGoneOrInactiveIsDroppedAndTheButtonComesBack) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "inactive");
        AdWorld w;
        w.sdk->rewardedReady = true;
        GameObject* screen = w.makeScreen();
        Ref<Button> btn(AdWorld::buttonOf(screen));
        Result r;
        ASSERT_TRUE(ask(screen, r));
        w.sdk->rewarded.displayed("unit", FakeAdSdk::info());
        w.sdk->rewarded.rewardReceived("unit", FakeAdSdk::info());
        // Two frames let displayed and reward be handled while the screen is still there, so it
        // goes away between the reward and hidden.
        w.frames(2);
        if (destroy)
            GameObject::destroy(screen);
        else
            screen->setActive(false);
        w.sdk->rewarded.hidden("unit", FakeAdSdk::info());
        w.seconds(1);
        EXPECT_EQ(r.calls, 0);
        if (!destroy) EXPECT_TRUE(btn->interactable);
        // The showing state has to clear although nobody received the result; otherwise one lost
        // screen could block later requests.
        EXPECT_FALSE(AdVideoUtil::isShowing());
        // The next request works as usual.
        w.sdk->rewardedReady = true;
        GameObject* other = w.makeScreen("Other");
        Result r2;
        ASSERT_TRUE(ask(other, r2));
        w.sdk->rewarded.hidden("unit", FakeAdSdk::info());
        w.seconds(0.5);
        EXPECT_EQ(r2.calls, 1);
        EXPECT_FALSE(r2.watched);
    }
}

TEST(AdVideo, NoticesTwiceLateOrOutOfOrderCallTheScreenOnceAndCountOnce) {
    struct Case {
        const char* name;
        std::vector<std::string> notices;  // raised in order; "frame" lets a frame pass, "wait" 0.5 s
        int calls;
        bool watched;
        int rewardCount;
        int shownCount;
    };
    // The hand-over is the dividing line. A reward one frame after hidden still falls inside the
    // 0.2 s, so watched is true and it counts 1; after a 0.5 s wait the screen has already been
    // told false, and the late reward counts 0. A failed display settles the request too: the
    // hidden and reward that follow change nothing.
    const Case cases[] = {
        {"hidden twice", {"displayed", "reward", "hidden", "hidden", "wait", "hidden"}, 1, true, 1, 1},
        {"displayed and reward twice", {"displayed", "displayed", "reward", "reward", "hidden"}, 1, true, 1, 1},
        {"reward just after hidden", {"displayed", "hidden", "frame", "reward"}, 1, true, 1, 1},
        {"displayed and reward just after hidden", {"hidden", "frame", "displayed", "reward"}, 1, true, 1, 1},
        {"reward after the hand-over", {"displayed", "hidden", "wait", "reward"}, 1, false, 0, 1},
        {"closed early", {"displayed", "hidden"}, 1, false, 0, 1},
        {"display failed, then hidden", {"failed", "frame", "hidden", "reward"}, 1, false, 0, 0},
        {"display failed twice", {"failed", "failed"}, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorld w;
        w.sdk->rewardedReady = true;
        GameObject* screen = w.makeScreen();
        Result r;
        ASSERT_TRUE(ask(screen, r));
        AdNotices& n = w.sdk->rewarded;
        // Notices without "frame" or "wait" between them are raised before the next frame runs, so
        // they reach it together.
        for (const std::string& s : c.notices) {
            if (s == "displayed") n.displayed("unit", FakeAdSdk::info());
            if (s == "reward") n.rewardReceived("unit", FakeAdSdk::info());
            if (s == "hidden") n.hidden("unit", FakeAdSdk::info());
            if (s == "failed") n.displayFailed("unit", {AdErrorCode::Unspecified, "broken"}, FakeAdSdk::info());
            if (s == "frame") w.frames(1);
            if (s == "wait") w.seconds(0.5);
        }
        w.seconds(1);
        EXPECT_EQ(r.calls, c.calls);
        EXPECT_EQ(r.watched, c.watched);
        EXPECT_TRUE(AdWorld::buttonOf(screen)->interactable);
        EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("ad_reward_count", 0), c.rewardCount);
        EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("ad_video_show_count", 0), c.shownCount);
    }
}

TEST(AdVideo, NoticesRaisedOnAnotherThreadAreHandledOnTheFrame) {
    AdWorld w;
    w.sdk->rewardedReady = true;
    GameObject* screen = w.makeScreen();
    // A default id matches no running thread, so the comparison below fails if the callback never
    // came, came with false, or came on the SDK's thread.
    std::thread::id calledOn;
    ASSERT_TRUE(AdVideoUtil::Show(
        screen, AdWorld::buttonOf(screen),
        [&](bool watched) { calledOn = watched ? std::this_thread::get_id() : calledOn; }, "revive", "revive"));
    std::thread sdkThread([&] {
        w.sdk->rewarded.displayed("unit", FakeAdSdk::info());
        w.sdk->rewarded.rewardReceived("unit", FakeAdSdk::info());
        w.sdk->rewarded.revenuePaid("unit", FakeAdSdk::info(0.5));
        w.sdk->rewarded.hidden("unit", FakeAdSdk::info());
    });
    // Joined before the first frame, so the four notices are all waiting when the game thread
    // looks, and the check that follows cannot race with them.
    sdkThread.join();
    // Nothing was handled on the SDK's thread: the profile is as it was until a frame runs.
    EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("ad_video_show_count", 0), 0);
    w.seconds(0.5);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("ad_video_show_count", 0), 1);
    EXPECT_EQ(LocalDataScript::getLocalData<std::string>("userAllRevenue", "0"), "0.5");
}

TEST(AdVideo, NoticesAfterTheScreenWasDestroyedNeverReachIt) {
    AdWorld w;
    w.sdk->rewardedReady = true;
    GameObject* screen = w.makeScreen();
    Result r;
    ASSERT_TRUE(ask(screen, r));
    w.sdk->rewarded.displayed("unit", FakeAdSdk::info());
    w.sdk->rewarded.rewardReceived("unit", FakeAdSdk::info());
    w.sdk->rewarded.hidden("unit", FakeAdSdk::info());
    // Long enough to handle the three notices, reward included, but too short for the 0.2 s to run
    // out.
    w.frames(3);
    // Gone while the hand-over waits.
    GameObject::destroy(screen);
    w.seconds(1);
    w.sdk->rewarded.hidden("unit", FakeAdSdk::info());
    w.sdk->rewarded.rewardReceived("unit", FakeAdSdk::info());
    w.seconds(1);
    EXPECT_EQ(r.calls, 0);
    // The reward is counted when its notice is handled, not when the screen hears of it, so the
    // count is 1 with 0 calls. The repeats raised after the hand-over add nothing.
    EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("ad_reward_count", 0), 1);
}

TEST(AdVideo, LoadFailuresBackOffTwoFourEightUpToSixtyFourSecondsAndASuccessStartsAgain) {
    AdWorldOptions o;
    // At 20 frames per second a frame lasts 0.05 s, so a load can start a little late; the 0.11 s
    // tolerance covers two frames.
    o.fps = 20;
    AdWorld w(o);
    auto fail = [&] { w.sdk->rewarded.loadFailed("unit", {AdErrorCode::NoFill, "none"}); };
    ASSERT_EQ(w.sdk->rewardedLoads.size(), 1u);
    std::vector<double> gaps;
    for (int i = 0; i < 8; ++i) {
        size_t n = w.sdk->rewardedLoads.size();
        fail();
        double failedAt = Time::realtimeSinceStartup();
        w.game.runUntil([&] { return w.sdk->rewardedLoads.size() > n; }, 100000);
        gaps.push_back(w.sdk->rewardedLoads[n] - failedAt);
    }
    // The wait doubles from 2 s: the sixth failure gives 64, the seventh would give 128 but is
    // held at 64. The failure count is not capped with it and goes on to 8.
    const double want[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], want[i], 0.11) << "failure " << i + 1;
    EXPECT_EQ(AdVideoUtil::reqFailCount(), 8);
    w.sdk->rewarded.loaded("unit", FakeAdSdk::info());
    w.frames(1);
    EXPECT_EQ(AdVideoUtil::reqFailCount(), 0);
    // A failure reported twice counts once; the sequence starts again at 2 s.
    size_t n = w.sdk->rewardedLoads.size();
    // The next load comes from showing and closing a video, which gives the two failures below a
    // request to belong to.
    w.sdk->rewardedReady = true;
    GameObject* screen = w.makeScreen();
    Result r;
    ASSERT_TRUE(ask(screen, r));
    w.sdk->rewarded.hidden("unit", FakeAdSdk::info());
    w.game.runUntil([&] { return w.sdk->rewardedLoads.size() > n; }, 1000);
    n = w.sdk->rewardedLoads.size();
    // No frame runs between the two, so both belong to the same load. Counted twice they would
    // give a wait of 4 s and a count of 2.
    fail();
    fail();
    w.game.runUntil([&] { return w.sdk->rewardedLoads.size() > n; }, 100000);
    EXPECT_NEAR(w.sdk->rewardedLoads[n] - w.sdk->rewardedLoads[n - 1], 2, 0.11);
    EXPECT_EQ(AdVideoUtil::reqFailCount(), 1);
    // Ten failures were raised in this world, yet the first-request failure is logged once, and so
    // is the first request itself.
    EXPECT_EQ(w.exactly("param:ad_reward_request_1st_fail{fail_message=NoFill}"), 1);
    EXPECT_EQ(w.exactly("event:ad_reward_request_1st"), 1);
}

}  // namespace
