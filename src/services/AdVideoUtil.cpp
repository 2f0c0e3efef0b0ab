#include "services/AdVideoUtil.h"

#include <memory>

#include "frame/Game.h"
#include "frame/Instance.h"
#include "frame/ToastScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "services/AdManager.h"
#include "services/AdNotices.h"
#include "services/AdUnitCycle.h"
#include "services/AnalyticsUtil.h"
#include "util/LanguageManager.h"

namespace bw {
namespace {

// Seconds between the SDK hiding the video and the result going to the screen: a
// reward notice may trail the hidden one by a little.
constexpr double kHandOverDelay = 0.2;

// One accepted request, from Show to its hand-over. Notices that come twice, late or
// out of order find it already finished and change nothing.
struct Request {
    Ref<GameObject> sourceObj;
    Ref<Button> btn_reqAd;
    AdVideoUtil::Callback callback_videoAd;
    std::string reqFrom, reqScene;
    bool isWatchAdEnd = false;
    bool displayed = false;
    // Set once by handOver; from then on late display and reward notices leave the request alone.
    bool handedOver = false;
};

struct AdVideoState {
    std::string adUnitId;
    bool isSetUp = false;
    AdUnitCycle cycle{{"ad_reward", "reward", "ad_video_show_count", "firstReqAd", "firstReqAdFail"}};
    std::shared_ptr<Request> showing;  // on screen now
    std::shared_ptr<Request> closing;  // hidden, waiting for its hand-over
};

AdVideoState& state() { return gameState<AdVideoState>(); }

// Does nothing when the request came without a button or the reference no longer yields one.
void enable(const std::shared_ptr<Request>& r) {
    if (Button* b = r->btn_reqAd.get()) b->interactable = true;
}

void load() {
    auto& s = state();
    try {
        s.cycle.requested();
        AdManager::sdk().loadRewarded(s.adUnitId);
    } catch (const std::exception& e) {
        Log::error(std::string("AdVideoUtil.load: ") + e.what());
    }
}

// Hands the result to AdManager, which calls the screen on its next frame.
void handOver(const std::shared_ptr<Request>& r) {
    if (r->handedOver) return;
    // Set before the screen is checked, so a dropped result also ends the request.
    r->handedOver = true;
    // Comes before the screen check, so the button works again even when the result is dropped.
    enable(r);
    GameObject* screen = r->sourceObj.get();
    // A screen that still exists but is inactive counts as gone, and its callback does not run.
    if (!screen || screen->isDestroyed() || !screen->activeInHierarchy()) {
        Log::info("AdVideoUtil: the screen that asked for the " + r->reqFrom + " video is gone; result dropped");
        return;
    }
    AdManager::handOver(screen, std::move(r->callback_videoAd), r->isWatchAdEnd, r->reqFrom, r->reqScene);
}

AdUnitCycle& cycle() { return state().cycle; }

void onDisplayed() {
    auto& s = state();
    // A display notice may trail the hidden one.
    std::shared_ptr<Request> r = s.showing ? s.showing : s.closing;
    if (!r || r->displayed || r->handedOver) return;
    if (r == s.showing) s.cycle.noticeHeard();
    r->displayed = true;
    AnalyticsUtil::LogEventWithParam("ad_reward_show_success", {{"type", r->reqFrom}, {"placement", r->reqScene}});
    s.cycle.displayed();
}

void onDisplayFailed(const AdError& error, const AdInfo& info) {
    auto& s = state();
    std::shared_ptr<Request> r = s.showing;
    if (!r) {
        // The SDK's own word after the game gave the show up: the unit is free to load now.
        if (s.cycle.takeLateClose()) load();
        return;
    }
    s.showing.reset();
    s.cycle.showEnded();
    enable(r);
    AnalyticsUtil::LogEventWithParam("ad_reward_display_fail", {{"fail_message", adErrorCodeName(error.code)},
                                                                {"networkname", info.networkName}});
    AdManager::logOnce("firstDisplayVideoFail", "ad_reward_display_1st_fail");
    // The screen was told a video was coming and waits for its answer: it hears "not watched".
    handOver(r);
    load();
}

void onRewardReceived() {
    auto& s = state();
    // The reward may come just before or just after the hidden notice.
    std::shared_ptr<Request> r = s.showing ? s.showing : s.closing;
    if (!r || r->isWatchAdEnd || r->handedOver) return;
    if (r == s.showing) s.cycle.noticeHeard();
    r->isWatchAdEnd = true;
    int count = AdManager::countUp("ad_reward_count");
    AnalyticsUtil::setUserData("ad_reward_count", std::to_string(count));
}

void finishHidden(const std::shared_ptr<Request>& r) {
    auto& s = state();
    // Another request may have been hidden during the delay and taken this place; its entry must
    // stay for its own trailing notices.
    if (s.closing == r) s.closing.reset();
    // A watched video logs "ad_reward_given" and then "ad_reward_close" with state "1"; one closed
    // early logs just the close, with state "0".
    if (r->isWatchAdEnd)
        AnalyticsUtil::LogEventWithParam("ad_reward_given", {{"type", r->reqFrom}, {"placement", r->reqScene}});
    AnalyticsUtil::LogEventWithParam("ad_reward_close", {{"state", r->isWatchAdEnd ? "1" : "0"},
                                                         {"type", r->reqFrom},
                                                         {"placement", r->reqScene}});
    handOver(r);
    load();
}

void onHidden() {
    auto& s = state();
    std::shared_ptr<Request> r = s.showing;
    if (!r) {
        if (s.cycle.takeLateClose()) load();
        return;
    }
    s.showing.reset();
    s.cycle.showEnded();
    s.closing = r;
    AdManager::after(kHandOverDelay, [r] { finishHidden(r); });
}

}  // namespace

AdVideoUtil* AdVideoUtil::s_instance() { return instanceOf<AdVideoUtil>(); }

void AdVideoUtil::setUp() {
    auto& s = state();
    if (s.isSetUp) return;
    s.isSetUp = true;
    try {
        s.adUnitId = Engine::current().settings().get("ad_unit_rewarded");
        AdNoticeHandlers h = AdUnitCycle::loadHandlers(cycle, load);
        h.displayed = [](const AdInfo&) { onDisplayed(); };
        h.displayFailed = onDisplayFailed;
        h.hidden = [](const AdInfo&) { onHidden(); };
        h.rewardReceived = [](const AdInfo&) { onRewardReceived(); };
        h.clicked = [](const AdInfo&) {
            if (state().showing) state().cycle.noticeHeard();
        };
        AdManager::sdk().setRewardedNotices(marshalled(std::move(h)));
    } catch (const std::exception& e) {
        Log::error(std::string("AdVideoUtil.setUp: ") + e.what());
    }
    load();
}

bool AdVideoUtil::Show(GameObject* _sourceObj, Button* _btn_reqAd, Callback callback, const std::string& _from,
                       const std::string& _scene) {
    AnalyticsUtil::LogEventWithParam("ad_reward_click", {{"type", _from}, {"placement", _scene}});
    auto& s = state();
    if (!AdManager::adsAllowed() || !AdManager::isInitSuccess() || s.showing) return false;
    if (!_sourceObj) {
        // Nobody could be handed the result: a video now would pay no one.
        Log::warn("AdVideoUtil.Show: no requesting screen for " + _from + "/" + _scene);
        return false;
    }
    std::shared_ptr<Request> r;
    try {
        if (!AdManager::sdk().isRewardedReady(s.adUnitId)) return false;
        r = std::make_shared<Request>();
        r->sourceObj = Ref<GameObject>(_sourceObj);
        r->btn_reqAd = Ref<Button>(_btn_reqAd);
        r->callback_videoAd = std::move(callback);
        r->reqFrom = _from;
        r->reqScene = _scene;
        if (_btn_reqAd) _btn_reqAd->interactable = false;
        s.showing = r;
        s.cycle.showStarted();
        AdManager::sdk().showRewarded(s.adUnitId, _scene);
        return true;
    } catch (const std::exception& e) {
        Log::error(std::string("AdVideoUtil.Show异常:") + e.what());
        if (r) enable(r);
        s.showing.reset();
        s.cycle.showEnded();
        return false;
    }
}

bool AdVideoUtil::isShowing() { return state().showing != nullptr; }

void AdVideoUtil::giveUpIfOverdue() {
    auto& s = state();
    if (!s.showing) return;
    std::string why;
    try {
        why = s.cycle.overdue(AdManager::sdk().isFullscreenAdOnScreen());
    } catch (const std::exception& e) {
        Log::error(std::string("AdVideoUtil.giveUpIfOverdue: ") + e.what());
    }
    if (why.empty()) return;
    std::shared_ptr<Request> r = s.showing;
    s.showing.reset();
    s.cycle.showEnded(true);
    Log::warn("AdVideoUtil: the " + r->reqFrom + "/" + r->reqScene + " video was never closed by the SDK (" + why +
              "); closed as failed");
    // The screen still hears exactly once; a reward the SDK already granted is kept.
    handOver(r);
    load();
}
int AdVideoUtil::reqFailCount() { return state().cycle.reqFailCount(); }

void AdVideoUtil::awake() { registerInstance(this); }
void AdVideoUtil::onDestroy() { unregisterInstance(this); }

bool AdVideoUtil::ShowOrSayNoAd(GameObject* _sourceObj, Button* _btn_reqAd, Callback callback, const std::string& _from,
                                const std::string& _scene) {
    bool shown = Show(_sourceObj, _btn_reqAd, std::move(callback), _from, _scene);
    if (!shown) ToastScript::show(LanguageManager::getValueByKey("no_ad"));
    return shown;
}

}  // namespace bw
