/*
 * Creates one banner through the mediation SDK and keeps it off screen until a screen asks for it.
 * setUp registers the notices and creates the banner; show and hide record the wish in the shared
 * shown flag before passing it to the SDK. The first load notice reads that flag to decide whether
 * the new banner must be hidden.
 */
#include "services/AdBannerUtil.h"

#include "frame/Instance.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "profile/Config.h"
#include "services/AdManager.h"
#include "services/AdNotices.h"

namespace bw {
namespace {

struct AdBannerState {
    std::string bannerAdUnitId;
    bool isSetUp = false;
    // True until the first load notice has been handled; later loads then leave the banner's
    // visibility alone.
    bool isFirstLoadSuccess = true;
    bool shown = false;
};

AdBannerState& state() { return gameState<AdBannerState>(); }

void onLoaded() {
    auto& s = state();
    if (!s.isFirstLoadSuccess) return;
    s.isFirstLoadSuccess = false;
    // The SDK puts a freshly loaded banner on screen; the game shows it only where a
    // screen asks for it, so the first one goes away at once, unless a screen already asked.
    if (!s.shown) AdManager::sdk().hideBanner(s.bannerAdUnitId);
}

void onLoadFailed(const AdError& error) {
    Log::info(std::string("AdBannerUtil: banner load failed: ") + adErrorCodeName(error.code));
}

}  // namespace

AdBannerUtil* AdBannerUtil::s_instance() { return instanceOf<AdBannerUtil>(); }

void AdBannerUtil::setUp() {
    auto& s = state();
    if (s.isSetUp) return;
    // Set before the SDK calls, so a second call does nothing even when the first one threw.
    s.isSetUp = true;
    try {
        s.bannerAdUnitId = Engine::current().settings().get("ad_unit_banner");
        AdNoticeHandlers h;
        h.loaded = [](const AdInfo&) { onLoaded(); };
        h.loadFailed = onLoadFailed;
        AdMediationService& sdk = AdManager::sdk();
        // Registered before the banner is created, so its first load notice already finds a
        // handler.
        sdk.setBannerNotices(marshalled(std::move(h)));
        sdk.createBanner(s.bannerAdUnitId, BannerPosition::BottomCenter);
        sdk.setBannerExtraParameter(s.bannerAdUnitId, "adaptive_banner", "true");
        sdk.setBannerBackgroundColor(s.bannerAdUnitId, Color{0, 0, 0, 1});
    } catch (const std::exception& e) {
        Log::error(std::string("AdBannerUtil.setUp: ") + e.what());
    }
}

void AdBannerUtil::show() {
    if (Config::isDisableDevice() || !AdManager::isOpenAd() || !AdManager::isInitSuccess()) return;
    try {
        // Recorded before the SDK call, so a first load that arrives afterwards sees the wish and
        // does not hide the banner.
        state().shown = true;
        AdManager::sdk().showBanner(state().bannerAdUnitId);
    } catch (const std::exception& e) {
        Log::error(std::string("AdBannerUtil.show: ") + e.what());
    }
}

void AdBannerUtil::hide() {
    if (Config::isDisableDevice() || !AdManager::isOpenAd()) return;
    try {
        state().shown = false;
        AdManager::sdk().hideBanner(state().bannerAdUnitId);
    } catch (const std::exception& e) {
        Log::error(std::string("AdBannerUtil.hide: ") + e.what());
    }
}

bool AdBannerUtil::isShown() { return state().shown; }

void AdBannerUtil::awake() { registerInstance(this); }
void AdBannerUtil::onDestroy() { unregisterInstance(this); }

}  // namespace bw
