// The desktop ad-mediation stand-in: loads by fill and failure rates, the house
// video overlay with its countdown, reward and close button, the banner strip,
// notices from a worker thread, and the mediation debugger.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/DesktopAdMediation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using namespace bw;

namespace {

// Every notice the stand-in raised, as "kind:detail", with the raising thread.
struct Recorder {
    // Notices can come from a worker thread, so add() and count() take the mutex. The same index
    // in seen and threads means the same notice, until a test clears one of the two.
    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;
    std::mutex m;
    void add(const std::string& s) {
        std::lock_guard<std::mutex> lock(m);
        seen.push_back(s);
        threads.push_back(std::this_thread::get_id());
    }
    int count(const std::string& s) {
        std::lock_guard<std::mutex> lock(m);
        return static_cast<int>(std::count(seen.begin(), seen.end(), s));
    }
    AdNotices notices() {
        AdNotices n;
        n.loaded = [this](const std::string&, const AdInfo&) { add("loaded"); };
        n.loadFailed = [this](const std::string&, const AdError& e) {
            add(std::string("loadFailed:") + adErrorCodeName(e.code));
        };
        n.displayed = [this](const std::string&, const AdInfo& i) { add("displayed:" + i.format); };
        n.displayFailed = [this](const std::string&, const AdError& e, const AdInfo&) {
            add(std::string("displayFailed:") + adErrorCodeName(e.code));
        };
        n.clicked = [this](const std::string&, const AdInfo&) { add("clicked"); };
        n.hidden = [this](const std::string&, const AdInfo&) { add("hidden"); };
        n.revenuePaid = [this](const std::string&, const AdInfo& i) { add("revenue:" + std::to_string(i.revenue)); };
        n.rewardReceived = [this](const std::string&, const AdInfo&) { add("reward"); };
        return n;
    }
};

class AdSdk : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        EngineOptions o;
        o.fps = 20;
        engine = std::make_unique<Engine>(o);
        installEngineUi(*engine);
    }
    void TearDown() override {
        sdk.reset();
        engine.reset();
        Log::setStderr(true);
    }
    void make(DesktopAdSettings s) {
        sdk = std::make_unique<DesktopAdMediation>(s);
        sdk->setRewardedNotices(rewarded.notices());
        sdk->setInterstitialNotices(inter.notices());
        sdk->setBannerNotices(banner.notices());
    }
    // The factor 20 has to match the fps set in SetUp, which makes a frame 0.05 s. Rounding keeps
    // 0.9 s at 18 frames even if the product lands just below the whole number.
    void seconds(double s) {
        int n = static_cast<int>(std::lround(s * 20));
        for (int i = 0; i < n; ++i) {
            engine->step();
            sdk->pump(Time::unscaledDeltaTime());
        }
    }
    // Presses the centre of the node and runs two frames to have it handled, which also moves a
    // playing video 0.1 s on. A missing node ends only this helper, not the calling test, because
    // ASSERT_NE returns from the function it stands in.
    void tap(const char* path) {
        GameObject* node = GameObject::findGlobal(path);
        ASSERT_NE(node, nullptr) << path;
        engine->inputState().tap(Canvas::canvasToScreen(Rect::centerOf(node)));
        seconds(0.1);
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<DesktopAdMediation> sdk;
    Recorder rewarded, inter, banner;
};

TEST_F(AdSdk, LoadsSucceedOrFailByTheConfiguredRatesAfterTheLoadTime) {
    struct Case {
        double fill, fail;
        const char* want;
    };
    // With both rates at 1 the load ends in NetworkError, so a failure takes precedence over a
    // fill.
    const Case cases[] = {{1, 0, "loaded"}, {0, 0, "loadFailed:NoFill"}, {1, 1, "loadFailed:NetworkError"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        rewarded.seen.clear();
        DesktopAdSettings s;
        s.fillRate = c.fill;
        s.failRate = c.fail;
        s.loadSeconds = 1;
        make(s);
        sdk->loadRewarded("r");
        sdk->loadRewarded("r");  // a second ask while loading changes nothing
        // These 18 frames stop short of the 1 s load and the next 4 carry it to 1.1 s. Comparing
        // the whole list then also proves that the doubled request gave a single notice.
        seconds(0.9);
        EXPECT_TRUE(rewarded.seen.empty());
        seconds(0.2);
        EXPECT_EQ(rewarded.seen, std::vector<std::string>{c.want});
        EXPECT_EQ(sdk->isRewardedReady("r"), std::string(c.want) == "loaded");
        EXPECT_FALSE(sdk->isInterstitialReady("r")) << "units of another kind are apart";
    }
}

TEST_F(AdSdk, TheRewardedVideoCountsDownPaysTheRewardAndClosesByItself) {
    DesktopAdSettings s;
    s.loadSeconds = 0.5;
    s.videoSeconds = 3;
    s.revenue = 0.02;
    make(s);
    sdk->loadRewarded("r");
    seconds(0.6);
    sdk->showRewarded("r", "revive");
    // Display and revenue are raised inside showRewarded itself: no frame has run since the call.
    EXPECT_EQ(rewarded.count("displayed:REWARDED"), 1);
    EXPECT_EQ(rewarded.count("revenue:0.020000"), 1);
    ASSERT_TRUE(sdk->overlay().isOpen());
    EXPECT_FALSE(sdk->isRewardedReady("r")) << "a shown video is used up";
    auto* count = GameObject::findGlobal("AdOverlay/countdown")->getComponent<Text>();
    EXPECT_EQ(count->text(), "Reward in 3 s");
    seconds(1.5);
    // The countdown rounds up: 1.5 s of the 3 are left and it reads 2.
    EXPECT_EQ(count->text(), "Reward in 2 s");
    EXPECT_NEAR(GameObject::findGlobal("AdOverlay/progress_fill")->getComponent<Image>()->fillAmount, 0.5f, 0.05f);
    // A press elsewhere on the overlay is swallowed: no close, no click.
    tap("AdOverlay/bg");
    EXPECT_TRUE(sdk->overlay().isOpen());
    EXPECT_EQ(rewarded.count("clicked"), 0);
    // Together with the tap's 0.1 s this brings the video to 2.9 s, just short of the reward; the
    // next 0.2 s take it to 3.1 s.
    seconds(1.3);
    EXPECT_EQ(rewarded.count("reward"), 0);
    seconds(0.2);
    EXPECT_EQ(rewarded.count("reward"), 1);
    EXPECT_EQ(rewarded.count("hidden"), 0) << "the end card stays a moment";
    seconds(AdVideoOverlay::kEndCardSeconds + 0.1);
    EXPECT_EQ(rewarded.count("hidden"), 1);
    EXPECT_FALSE(sdk->overlay().isOpen());
    seconds(1);
    EXPECT_EQ(GameObject::findGlobal("AdOverlay"), nullptr);
    EXPECT_EQ(rewarded.seen.back(), "hidden");
}

TEST_F(AdSdk, ClosingEarlyHidesWithoutRewardAndTappingTheAdIsAClick) {
    DesktopAdSettings s;
    s.loadSeconds = 0.1;
    s.videoSeconds = 5;
    make(s);
    sdk->loadRewarded("r");
    seconds(0.2);
    sdk->showRewarded("r", "revive");
    seconds(0.5);
    tap("AdOverlay/btn_play");
    EXPECT_EQ(rewarded.count("clicked"), 1);
    tap("AdOverlay/btn_close");
    // Runs past the video's 5 s, so a reward still pending or a second hidden notice after the
    // early close would show up.
    seconds(6);
    EXPECT_EQ(rewarded.count("hidden"), 1);
    EXPECT_EQ(rewarded.count("reward"), 0);
    EXPECT_FALSE(sdk->overlay().isOpen());
}

TEST_F(AdSdk, ShowingWhatIsNotLoadedOrWhileAnotherShowsFailsToDisplay) {
    DesktopAdSettings s;
    s.loadSeconds = 0.1;
    make(s);
    sdk->showRewarded("r", "x");
    EXPECT_EQ(rewarded.seen, std::vector<std::string>{"displayFailed:FullscreenAdNotReady"});
    sdk->loadRewarded("r");
    sdk->loadInterstitial("i");
    seconds(0.2);
    sdk->showRewarded("r", "x");
    // Both units are loaded, so only the video on screen stands in the way of the interstitial.
    sdk->showInterstitial("i", "settlement");
    EXPECT_EQ(inter.count("displayFailed:FullscreenAdAlreadyShowing"), 1);
    EXPECT_TRUE(sdk->isInterstitialReady("i")) << "the refused one stays loaded";

    DesktopAdSettings broken;
    broken.loadSeconds = 0.1;
    broken.displayFailRate = 1;
    make(broken);
    sdk->loadInterstitial("i");
    seconds(0.2);
    sdk->showInterstitial("i", "settlement");
    EXPECT_EQ(inter.count("displayFailed:Unspecified"), 1);
    EXPECT_FALSE(sdk->overlay().isOpen());
}

TEST_F(AdSdk, TheBannerStripsAtTheBottomShowsWhenLoadedAndPaysOncePerLoad) {
    DesktopAdSettings s;
    s.loadSeconds = 0.5;
    make(s);
    // Creating the banner also starts its load, and no show call is needed: at 0.4 s the strip is
    // still hidden, at 0.7 s it is loaded and visible.
    sdk->createBanner("b", BannerPosition::BottomCenter);
    sdk->setBannerExtraParameter("b", "adaptive_banner", "true");
    sdk->setBannerBackgroundColor("b", Color{0, 0, 0, 1});
    seconds(0.4);
    EXPECT_FALSE(sdk->bannerView().visible());
    seconds(0.3);
    EXPECT_EQ(banner.count("loaded"), 1);
    EXPECT_TRUE(sdk->bannerView().visible());
    GameObject* strip = GameObject::findGlobal("AdBanner/strip");
    ASSERT_NE(strip, nullptr);
    Vec2 centre = Rect::centerOf(strip), size = Rect::sizeOf(strip);
    // Layout coordinates start in the middle with y upwards, so the bottom edge lies at minus half
    // the layout height. Half the strip's height leads from its centre to its lower side.
    EXPECT_NEAR(centre.y - size.y / 2, -Canvas::layoutSize().y / 2, 0.5f) << "sits on the bottom edge";
    EXPECT_NEAR(size.x, Canvas::layoutSize().x, 0.5f);
    EXPECT_EQ(strip->getComponent<Image>()->color(), (Color{0, 0, 0, 1}));
    seconds(1.1);
    sdk->hideBanner("b");
    seconds(0.1);
    EXPECT_FALSE(sdk->bannerView().visible());
    sdk->showBanner("b");
    seconds(3);
    // Hiding and showing again stays within one load, so more than 4 s on screen still pay once,
    // at the default revenue.
    EXPECT_EQ(banner.count("revenue:0.010000"), 1);
}

TEST_F(AdSdk, WithTheWorkerThreadLoadNoticesComeFromOutsideTheFrame) {
    DesktopAdSettings s;
    s.loadSeconds = 0.02;
    s.timerThread = true;
    make(s);
    bool ready = false;
    sdk->initialize([&ready] { ready = true; });
    sdk->loadRewarded("r");
    // No frame is stepped and pump() is not called here, so the notice can only come from the
    // worker. The wait polls every 5 ms and gives up after about a second, fifty times the load
    // time.
    for (int i = 0; i < 200 && rewarded.count("loaded") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(rewarded.count("loaded"), 1);
    EXPECT_TRUE(ready);
    EXPECT_NE(rewarded.threads[0], std::this_thread::get_id());
    EXPECT_TRUE(sdk->isRewardedReady("r"));
}

TEST_F(AdSdk, TheDebuggerSaysWhatIsSetWithoutShowingKeysAndCloses) {
    make({});
    sdk->setSdkKey("SECRETKEY0123456789");
    sdk->loadRewarded("a1b2c3d4e5f60718");
    sdk->showMediationDebugger();
    seconds(0.1);
    ASSERT_TRUE(sdk->debuggerOpen());
    std::string all;
    GameObject* root = GameObject::findGlobal("AdDebugger");
    ASSERT_NE(root, nullptr);
    for (auto& child : root->children())
        if (Text* t = child->getComponent<Text>()) all += t->text() + "\n";
    EXPECT_NE(all.find("SDK key: set"), std::string::npos) << all;
    EXPECT_NE(all.find("Rewarded unit (id set): loading"), std::string::npos) << all;
    // Looks for just the leading part of the key and of the unit id, so a shortened print of
    // either is caught too.
    EXPECT_EQ(all.find("SECRETKEY"), std::string::npos);
    EXPECT_EQ(all.find("a1b2c3d4"), std::string::npos);
    tap("AdDebugger/bar/btn_close");
    EXPECT_FALSE(sdk->debuggerOpen());
}

}  // namespace

// Builds its own engine instead of using the AdSdk fixture, whose engine is given no assets folder
// to find the picture in.
TEST(AdHouseBanner, ShowsTheGamesIconOrAPlainMarkWithoutIt) {
    Log::setStderr(false);
    EngineOptions o;
    o.fps = 20;
    o.assetsDir = std::string(BW_SOURCE_DIR) + "/assets";
    Engine engine(o);
    installEngineUi(engine);
    struct Case {
        const char* sprite;
        bool iconDrawn;
    };
    for (Case c : {Case{"common/app_icon", true}, Case{"common/no_such_icon", false}, Case{"", false}}) {
        SCOPED_TRACE(c.sprite);
        DesktopAdSettings s;
        s.houseIcon = c.sprite;
        auto sdk = std::make_unique<DesktopAdMediation>(s);
        // The strip and its icon are built within this call: they are looked up before a frame has
        // run or a load has finished.
        sdk->createBanner("b", BannerPosition::BottomCenter);
        GameObject* icon = GameObject::findGlobal("AdBanner/strip/icon");
        ASSERT_NE(icon, nullptr);
        Image* img = icon->getComponent<Image>();
        EXPECT_EQ(img->sprite() != nullptr, c.iconDrawn);
        // Without the picture the strip still shows a mark in the game's colours, never a hole.
        EXPECT_EQ(icon->find("inner") != nullptr, !c.iconDrawn);
        EXPECT_GT(img->color().a, 0.0f);
    }
    Log::setStderr(true);
}
