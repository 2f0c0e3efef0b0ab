/*
 * Runs interstitials one at a time, with a new load after each show that closes, fails to display
 * or is given up. Show marks the show as running and calls the SDK; the posted notices, or the
 * per-frame overdue check, end it. Those endings share an order: clear the showing flag, tell the
 * cycle, ask for a load, then release the waiting screen. All of them work on one state object
 * found through state(), and setUp has to run first because it reads the unit id and registers the
 * notices.
 */
#include "services/AdPageUtil.h"

#include "frame/Instance.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/AdManager.h"
#include "services/AdNotices.h"
#include "services/AdUnitCycle.h"
#include "services/AdVideoUtil.h"
#include "services/AnalyticsUtil.h"

namespace bw {
namespace {

struct AdPageState {
    std::string adUnitId;
    std::string reqFrom;
    bool isSetUp = false;
    AdUnitCycle cycle{{"ad_inter", "inter", "ad_inter_count", "firstReqAdPage", "firstReqAdPageFail"}};
    bool showing = false;
    // Set by the first display notice of a show, so a repeated one is not counted again; Show
    // clears it.
    bool displayed = false;
    Ref<GameObject> hiddenOwner;
    std::function<void()> onHidden;
};

AdPageState& state() { return gameState<AdPageState>(); }

void load() {
    auto& s = state();
    try {
        // Must come before the SDK call: the cycle accepts an answer only while an ask is marked.
        s.cycle.requested();
        AdManager::sdk().loadInterstitial(s.adUnitId);
    } catch (const std::exception& e) {
        Log::error(std::string("AdPageUtil.load: ") + e.what());
    }
}

// The screen that held something back while the interstitial was up gets it back.
void releaseHiddenListener() {
    auto& s = state();
    // Moved out and cleared before the call, so it runs at most once and a listener that fn itself
    // registers is not wiped afterwards.
    std::function<void()> fn = std::move(s.onHidden);
    GameObject* owner = s.hiddenOwner.get();
    s.onHidden = nullptr;
    s.hiddenOwner.reset();
    if (!fn || !owner || owner->isDestroyed()) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::error(std::string("AdPageUtil.onHidden: ") + e.what());
    }
}

// Handed to loadHandlers as a function pointer, so each notice looks the cycle up afresh instead
// of holding a reference to it.
AdUnitCycle& cycle() { return state().cycle; }

void onDisplayed() {
    auto& s = state();
    if (!s.showing || s.displayed) return;
    s.cycle.noticeHeard();
    s.displayed = true;
    AnalyticsUtil::LogEventWithParam("ad_inter_show_success", {{"type", s.reqFrom}});
    int count = s.cycle.displayed();
    AnalyticsUtil::setUserData("ad_inter_count", std::to_string(count));
}

void onDisplayFailed(const AdError& error, const AdInfo& info) {
    auto& s = state();
    if (!s.showing) {
        // The SDK's own word after the game gave the show up: the unit is free to load now.
        if (s.cycle.takeLateClose()) load();
        return;
    }
    s.showing = false;
    s.cycle.showEnded();
    AnalyticsUtil::LogEventWithParam("ad_inter_display_fail", {{"fail_message", adErrorCodeName(error.code)},
                                                               {"networkname", info.networkName}});
    AdManager::logOnce("firstDisplayAdPageFail", "ad_inter_display_1st_fail");
    load();
    // Nothing will be hidden: the screen waiting for it goes on now.
    releaseHiddenListener();
}

void onHidden() {
    auto& s = state();
    // With no show running this is a repeated notice or the late close of a show given up; only
    // the latter loads, and only once.
    if (!s.showing) {
        if (s.cycle.takeLateClose()) load();
        return;
    }
    s.showing = false;
    s.cycle.showEnded();
    load();
    releaseHiddenListener();
}

}  // namespace

AdPageUtil* AdPageUtil::s_instance() { return instanceOf<AdPageUtil>(); }

void AdPageUtil::setUp() {
    auto& s = state();
    if (s.isSetUp) return;
    // Set before the work, so a second call returns at once even when the registration below
    // threw.
    s.isSetUp = true;
    try {
        s.adUnitId = Engine::current().settings().get("ad_unit_interstitial");
        // Fills in the two load answers; the show notices are added below. revenuePaid stays
        // unset, so marshalled supplies its default.
        AdNoticeHandlers h = AdUnitCycle::loadHandlers(cycle, load);
        h.displayed = [](const AdInfo&) { onDisplayed(); };
        h.displayFailed = onDisplayFailed;
        h.hidden = [](const AdInfo&) { onHidden(); };
        AdManager::sdk().setInterstitialNotices(marshalled(std::move(h)));
    } catch (const std::exception& e) {
        Log::error(std::string("AdPageUtil.setUp: ") + e.what());
    }
    load();
}

bool AdPageUtil::Show(const std::string& _from) {
    if (!AdManager::adsAllowed()) return false;
    auto& s = state();
    try {
        // Logged before the readiness checks, so it also counts requests that end in false.
        AnalyticsUtil::LogEventWithParam("ad_inter_shouldshow", {{"type", _from}});
        if (s.showing || AdVideoUtil::isShowing() || !AdManager::isInitSuccess() ||
            !AdManager::sdk().isInterstitialReady(s.adUnitId))
            return false;
        s.reqFrom = _from;
        // The show is marked before the SDK is called, because the notice handlers ignore a show
        // that is not marked; the catch below undoes it.
        s.showing = true;
        s.displayed = false;
        s.cycle.showStarted();
        AdManager::sdk().showInterstitial(s.adUnitId, _from);
        return true;
    } catch (const std::exception& e) {
        Log::error(std::string("AdPageUtil.Show异常:") + e.what());
        s.showing = false;
        s.cycle.showEnded();
        return false;
    }
}

const std::string& AdPageUtil::reqFrom() { return state().reqFrom; }
bool AdPageUtil::isShowing() { return state().showing; }

void AdPageUtil::giveUpIfOverdue() {
    auto& s = state();
    if (!s.showing) return;
    std::string why;
    try {
        // If this throws, why stays empty and the show goes on until a later call can judge it.
        why = s.cycle.overdue(AdManager::sdk().isFullscreenAdOnScreen());
    } catch (const std::exception& e) {
        Log::error(std::string("AdPageUtil.giveUpIfOverdue: ") + e.what());
    }
    if (why.empty()) return;
    s.showing = false;
    // Passing true keeps a late close expected, so a hidden or display-failed notice that still
    // arrives asks for one more load.
    s.cycle.showEnded(true);
    Log::warn("AdPageUtil: the " + s.reqFrom + " interstitial was never closed by the SDK (" + why +
              "); closed as failed");
    load();
    // The screen that held something back for it goes on now.
    releaseHiddenListener();
}
int AdPageUtil::reqFailCount() { return state().cycle.reqFailCount(); }

void AdPageUtil::setHiddenListener(GameObject* owner, std::function<void()> fn) {
    // Showing is not checked here: a listener set with nothing on screen waits until a later show
    // ends.
    auto& s = state();
    s.hiddenOwner = Ref<GameObject>(owner);
    s.onHidden = std::move(fn);
}

void AdPageUtil::awake() { registerInstance(this); }
void AdPageUtil::onDestroy() { unregisterInstance(this); }

}  // namespace bw
