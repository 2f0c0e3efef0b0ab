// Desktop stand-in for the ad-mediation SDK. It serves house advertisements for
// the game itself: loads succeed or fail by the configured fill and failure
// rates after the configured delay, a shown rewarded video or interstitial is a
// full-screen overlay with a countdown and a close button (AdVideoOverlay), and
// the banner is a strip at the bottom (AdBannerView). It raises the notices a
// real SDK raises; with `timerThread` the load and start-up notices come from a
// worker thread after real seconds, as a real SDK's do, otherwise from pump()
// after game seconds (headless runs stay deterministic).
#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "platform/sdk/AdBannerView.h"
#include "platform/sdk/AdDebuggerView.h"
#include "platform/sdk/AdMediationService.h"
#include "platform/sdk/AdVideoOverlay.h"

namespace bw {

class Settings;
class AdTimerThread;

struct DesktopAdSettings {
    double fillRate = 1;                        // share of loads that find an advertisement
    double failRate = 0;                        // share of loads that fail outright (network)
    double displayFailRate = 0;                 // share of shows that fail
    double loadSeconds = 1;                     // time a load takes
    double revenue = 0.01;                      // US dollars per impression, passed on as given
    double videoSeconds = 5;                    // length of the house video
    double dropNoticeRate = 0;                  // share of shows whose closing notice is never raised
    std::string houseIcon = "common/app_icon";  // the game's icon on the house banner ("atlas/sprite")
    bool timerThread = false;
    uint32_t seed = 20240307;

    // From "ad_fill_rate", "ad_fail_rate", "ad_display_fail_rate", "ad_load_seconds",
    // "ad_revenue", "ad_video_seconds", "ad_drop_notices"; rates are clamped to [0, 1], a bad number
    // keeps the default. The window build raises notices from a worker thread.
    static DesktopAdSettings fromSettings(const Settings& settings, bool headless);
};

class DesktopAdMediation : public AdMediationService {
public:
    explicit DesktopAdMediation(DesktopAdSettings settings);
    ~DesktopAdMediation() override;

    void setSdkKey(const std::string& key) override;
    void initialize(std::function<void()> initialized) override;
    bool isInitialized() const override { return initialized_; }

    void setRewardedNotices(AdNotices notices) override;
    void loadRewarded(const std::string& unitId) override;
    bool isRewardedReady(const std::string& unitId) const override;
    void showRewarded(const std::string& unitId, const std::string& placement) override;

    void setInterstitialNotices(AdNotices notices) override;
    void loadInterstitial(const std::string& unitId) override;
    bool isInterstitialReady(const std::string& unitId) const override;
    void showInterstitial(const std::string& unitId, const std::string& placement) override;
    double videoSeconds() const override { return settings_.videoSeconds; }
    bool isFullscreenAdOnScreen() const override { return overlay_.isOpen(); }

    void setBannerNotices(AdNotices notices) override;
    void createBanner(const std::string& unitId, BannerPosition position) override;
    void setBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) override;
    void setBannerBackgroundColor(const std::string& unitId, Color color) override;
    void showBanner(const std::string& unitId) override;
    void hideBanner(const std::string& unitId) override;

    void showMediationDebugger() override;
    void pump(float dt) override;

    // What is on screen, for tests and the autopilot's eyes.
    const AdVideoOverlay& overlay() const { return overlay_; }
    const AdBannerView& bannerView() const { return bannerView_; }
    bool debuggerOpen() const { return debugger_.isOpen(); }
    const DesktopAdSettings& settings() const { return settings_; }

    // Seconds between retries of a failed banner load.
    static constexpr double kBannerRetrySeconds = 10;
    // A banner impression counts (and pays) once it has been on screen this long.
    static constexpr double kBannerViewableSeconds = 1;

private:
    enum class Kind { Rewarded, Interstitial, Banner };
    enum class State { Idle, Loading, Ready, Showing };
    struct Unit {
        Kind kind = Kind::Rewarded;
        std::string id;
        State state = State::Idle;
        int serial = 0;
        std::string placement;
        bool dropClose = false;  // this show's hidden notice is lost
    };
    struct Task {
        double due;
        std::function<void()> fn;
    };

    static std::string keyOf(Kind kind, const std::string& id);
    static const char* formatOf(Kind kind);
    AdInfo infoOf(Kind kind, const std::string& id, const std::string& placement) const;
    AdNotices noticesOf(Kind kind) const;
    void schedule(double delay, std::function<void()> fn);
    void load(Kind kind, const std::string& id);
    void finishLoad(const std::string& key, int serial);
    bool isReady(Kind kind, const std::string& id) const;
    // Whether this show's closing notice is to be lost; rolls only when dropping is configured.
    bool dropsClose();
    void show(Kind kind, const std::string& id, const std::string& placement);
    void pumpOverlay(float dt);
    void pumpBanner(float dt);
    std::vector<std::string> debuggerLines() const;

    DesktopAdSettings settings_;
    std::atomic<bool> initialized_{false};
    bool hasKey_ = false;

    mutable std::mutex m_;  // guards what the worker thread touches: units, notices, rng
    std::map<std::string, Unit> units_;
    AdNotices rewarded_, interstitial_, banner_;
    std::mt19937 rng_;

    // Main thread only.
    double clock_ = 0;
    std::vector<Task> tasks_;
    AdVideoOverlay overlay_;
    std::string showingKey_;
    AdBannerView bannerView_;
    std::string bannerId_;
    bool bannerCreated_ = false;
    bool bannerWanted_ = true;
    bool bannerPaid_ = false;  // the current load's impression was paid
    double bannerVisibleFor_ = 0;
    AdDebuggerView debugger_;
    double debuggerRefreshAt_ = 0;

    std::unique_ptr<AdTimerThread> timer_;  // last: stopped first
};

}  // namespace bw
