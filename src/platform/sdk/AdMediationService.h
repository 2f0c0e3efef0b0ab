// What the game expects of an ad-mediation SDK: one SDK key, rewarded and
// interstitial units that load, report readiness and show full screen, a banner,
// and the notices a real SDK raises. Notices may be raised on any thread (a real
// SDK raises them from its own); the receiver marshals them to its main thread.
#pragma once
#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace bw {

// One impression as the SDK describes it.
struct AdInfo {
    double revenue = 0;  // US dollars
    std::string networkName;
    std::string adUnitIdentifier;
    std::string placement;
    std::string format;  // "REWARDED", "INTER", "BANNER"
};

enum class AdErrorCode {
    Unspecified = -1,
    NoFill = 204,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
    InvalidConfiguration = -5001,
};

// The code's name as the SDK spells it ("NoFill"...).
const char* adErrorCodeName(AdErrorCode code);

struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

// The notices of one unit kind. Unset ones are not raised. Any thread.
struct AdNotices {
    std::function<void(const std::string& unitId, const AdInfo&)> loaded;
    std::function<void(const std::string& unitId, const AdError&)> loadFailed;
    std::function<void(const std::string& unitId, const AdInfo&)> displayed;
    std::function<void(const std::string& unitId, const AdError&, const AdInfo&)> displayFailed;
    std::function<void(const std::string& unitId, const AdInfo&)> clicked;
    std::function<void(const std::string& unitId, const AdInfo&)> hidden;
    std::function<void(const std::string& unitId, const AdInfo&)> revenuePaid;
    // Rewarded units only: the player earned the reward.
    std::function<void(const std::string& unitId, const AdInfo&)> rewardReceived;
};

enum class BannerPosition { BottomCenter, TopCenter };

class AdMediationService {
public:
    virtual ~AdMediationService() = default;

    virtual void setSdkKey(const std::string& key) = 0;
    // Starts the SDK; `initialized` is raised once it is ready (any thread).
    virtual void initialize(std::function<void()> initialized) = 0;
    virtual bool isInitialized() const = 0;

    virtual void setRewardedNotices(AdNotices notices) = 0;
    virtual void loadRewarded(const std::string& unitId) = 0;
    // Whether a loaded rewarded ad waits to be shown.
    virtual bool isRewardedReady(const std::string& unitId) const = 0;
    virtual void showRewarded(const std::string& unitId, const std::string& placement) = 0;

    virtual void setInterstitialNotices(AdNotices notices) = 0;
    virtual void loadInterstitial(const std::string& unitId) = 0;
    virtual bool isInterstitialReady(const std::string& unitId) const = 0;
    virtual void showInterstitial(const std::string& unitId, const std::string& placement) = 0;
    // Seconds a full-screen advertisement plays before it may end; a show that has
    // raised nothing for much longer than this has lost its closing notice.
    virtual double videoSeconds() const = 0;
    // Whether a rewarded video or interstitial is on screen now (main thread).
    virtual bool isFullscreenAdOnScreen() const = 0;

    // Banner: loaded, loadFailed and revenuePaid are raised.
    virtual void setBannerNotices(AdNotices notices) = 0;
    // Creates the banner and starts loading it; it is on screen once loaded until hidden.
    virtual void createBanner(const std::string& unitId, BannerPosition position) = 0;
    virtual void setBannerExtraParameter(const std::string& unitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void setBannerBackgroundColor(const std::string& unitId, Color color) = 0;
    virtual void showBanner(const std::string& unitId) = 0;
    virtual void hideBanner(const std::string& unitId) = 0;

    // Opens the SDK's own screen of units, networks and their states.
    virtual void showMediationDebugger() = 0;

    // Advances the SDK's own clock and screens; call once per frame on the main
    // thread with the unscaled frame time.
    virtual void pump(float dt) = 0;
};

}  // namespace bw
