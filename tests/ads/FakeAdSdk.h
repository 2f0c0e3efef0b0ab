// An ad-mediation SDK for tests: records what the game asks of it, and lets the
// test raise any notice at any moment, twice or out of order.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/sdk/AdMediationService.h"
#include "platform/sdk/AttributionService.h"

namespace bw::test {

// Stands in for the ad SDK by counting or listing the calls it receives and keeping the notices it
// is handed, without ever raising an ad notice itself. A test sets the ready flags, lets the game
// load and show, then raises the stored notices by hand. The ready flags change to true only by
// the test's doing, since a load merely records its time.
class FakeAdSdk : public AdMediationService {
public:
    bool initializeAtOnce = true;  // raise the initialised notice from initialize()
    bool rewardedReady = false, interstitialReady = false;
    std::string key;
    // Kept after initialize() so that a test with initializeAtOnce off can raise the notice later,
    // or raise it again.
    std::function<void()> initialized;
    AdNotices rewarded, interstitial, banner;
    std::vector<double> rewardedLoads, interstitialLoads;  // unscaled time of each load call
    int rewardedShows = 0, interstitialShows = 0;
    std::vector<std::string> bannerCalls;
    int debuggerOpened = 0;
    double videoLength = 5;
    bool adOnScreen = false;  // what isFullscreenAdOnScreen answers

    void setSdkKey(const std::string& k) override { key = k; }
    void initialize(std::function<void()> done) override {
        // Stored before it is called, so isInitialized() already answers true inside the callback.
        initialized = std::move(done);
        if (initializeAtOnce) initialized();
    }
    // Tests whether a callback is stored, which can be the case before the notice has been raised.
    bool isInitialized() const override { return initialized != nullptr; }
    void setRewardedNotices(AdNotices n) override { rewarded = std::move(n); }
    void loadRewarded(const std::string&) override { rewardedLoads.push_back(Time::realtimeSinceStartup()); }
    bool isRewardedReady(const std::string&) const override { return rewardedReady; }
    void showRewarded(const std::string&, const std::string&) override {
        ++rewardedShows;
        // A shown ad is used up: the test must set the flag again before another one counts as
        // ready.
        rewardedReady = false;
    }
    void setInterstitialNotices(AdNotices n) override { interstitial = std::move(n); }
    void loadInterstitial(const std::string&) override { interstitialLoads.push_back(Time::realtimeSinceStartup()); }
    bool isInterstitialReady(const std::string&) const override { return interstitialReady; }
    void showInterstitial(const std::string&, const std::string&) override {
        ++interstitialShows;
        interstitialReady = false;
    }
    double videoSeconds() const override { return videoLength; }
    // Independent of the show calls; the test switches adOnScreen itself.
    bool isFullscreenAdOnScreen() const override { return adOnScreen; }
    void setBannerNotices(AdNotices n) override { banner = std::move(n); }
    void createBanner(const std::string&, BannerPosition) override { bannerCalls.push_back("create"); }
    void setBannerExtraParameter(const std::string&, const std::string& k, const std::string& v) override {
        // Banner calls share one list, so a test can check their order as well as their content,
        // for example "create" before "show".
        bannerCalls.push_back(k + "=" + v);
    }
    void setBannerBackgroundColor(const std::string&, Color c) override {
        // Only opaque black is told apart; a black with another alpha is listed as
        // "background=other".
        bannerCalls.push_back(c == Color{0, 0, 0, 1} ? "background=black" : "background=other");
    }
    void showBanner(const std::string&) override { bannerCalls.push_back("show"); }
    void hideBanner(const std::string&) override { bannerCalls.push_back("hide"); }
    void showMediationDebugger() override { ++debuggerOpened; }
    void pump(float) override {}

    // Fills a ready-made notice argument, so a test names only the revenue and format it cares
    // about.
    static AdInfo info(double revenue = 0.01, const std::string& format = "REWARDED") {
        AdInfo i;
        i.revenue = revenue;
        i.networkName = "TestNet";
        i.adUnitIdentifier = "unit";
        i.format = format;
        return i;
    }
};

// Records attribution calls in order and accepts each of them: both track methods return true,
// whether or not start was called, so a test that needs the start must check the flag itself.
class FakeAttribution : public AttributionService {
public:
    std::vector<std::string> events;  // tokens in order
    std::vector<AdRevenueRecord> revenue;
    bool started = false;
    void start(const std::string&, const std::string&) override { started = true; }
    bool trackEvent(const std::string& token) override {
        events.push_back(token);
        return true;
    }
    bool trackAdRevenue(const AdRevenueRecord& r) override {
        revenue.push_back(r);
        return true;
    }
};

}  // namespace bw::test
