/*
 * Runs the advertising services from one per-game state, driven by update, which calls tick once
 * per frame. Notices from SDK threads go through mainThreadPoster into a locked inbox, and tick
 * runs them on the game's frame, together with timers, the SDK's own pump and parked video
 * results. init starts attribution and mediation; the ready notice then sets up the video, page
 * and banner services. Revenue notices are checked, sent to attribution and added to a total kept
 * as text in the profile.
 */
#include "services/AdManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "frame/Game.h"
#include "frame/Instance.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/sdk/DesktopAdMediation.h"
#include "platform/sdk/DesktopAttribution.h"
#include "profile/Config.h"
#include "profile/LocalDataScript.h"
#include "services/AdBannerUtil.h"
#include "services/AdPageUtil.h"
#include "services/AdVideoUtil.h"
#include "services/AnalyticsUtil.h"

namespace bw {
namespace {

// No single impression pays anything near this; a larger figure is a broken report.
constexpr double kMaxImpressionRevenue = 100.0;
constexpr int kMilestones[] = {1, 3, 5, 10, 15, 20, 30, 40, 55, 75, 100};

// Notices raised on other threads wait here until the frame takes them.
struct Inbox {
    std::mutex m;
    std::vector<std::function<void()>> items;
};

// A video result waiting for its screen. `frame` is the frame it was parked on, and deliver holds
// it back until the frame count has moved past that.
struct Pending {
    Ref<GameObject> screen;
    AdManager::Callback callback;
    bool isWatchAdEnd = false;
    std::string from, scene;
    int64_t frame = 0;
};

// `due` is a reading of the services' own clock, not a remaining time.
struct Timer {
    double due;
    std::function<void()> fn;
};

struct AdManagerState {
    bool isInited = false;
    bool isInitSuccess = false;
    bool isOpenAd = true;
    std::string reqFrom, reqScene;
    std::unique_ptr<AdMediationService> sdk;
    std::unique_ptr<AttributionService> attribution;
    // Shared so that posters can hold weak pointers to it: a notice arriving after this state is
    // gone finds no inbox and is dropped.
    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
    double clock = 0;
    double focusRegainedAt = -1;
    bool hadFocus = true;
    std::vector<Timer> timers;
    std::vector<Pending> pending;
    bool tokensRead = false;
    std::map<std::string, std::string> tokens;
};

AdManagerState& state() { return gameState<AdManagerState>(); }

// Strips spaces and tabs only; a text of nothing else gives an empty string. For " a b " the ends
// are 1 and 3, which leaves "a b".
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Six decimals at most, without trailing zeros: "0.0125", "3".
std::string sixDecimals(double v) {
    char buf[64];
    // The format always writes a decimal point, which keeps the stripping below out of the whole
    // part: "100.000000" becomes "100." and then "100".
    std::snprintf(buf, sizeof buf, "%.6f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// Rounds to millionths: 0.0123456 becomes 12345.6, then 12346, then 0.012346.
double round6(double v) { return std::round(v * 1e6) / 1e6; }

// A broken report (not a number, negative, beyond any impression) is said once and not booked.
bool bookable(double r) {
    if (std::isfinite(r) && r >= 0 && r <= kMaxImpressionRevenue) return true;
    Log::warn("AdManager.addRevenue: impression revenue out of range (" + std::to_string(r) + "), not booked");
    return false;
}

// Takes the whole batch under the lock but runs it after the lock is released. A notice may
// therefore post another one without deadlocking on the mutex; the new one waits for the next
// drain.
void drainInbox(AdManagerState& s) {
    std::vector<std::function<void()>> items;
    {
        std::lock_guard<std::mutex> lock(s.inbox->m);
        items.swap(s.inbox->items);
    }
    for (auto& fn : items) {
        // The batch has already left the inbox, so an exception that escaped here would lose the
        // notices behind it.
        try {
            fn();
        } catch (const std::exception& e) {
            Log::error(std::string("AdManager.notice: ") + e.what());
        }
    }
}

void runTimers(AdManagerState& s) {
    std::vector<Timer> due, keep;
    // Due timers are moved out before any of them runs, because a timer may call after() and grow
    // the list being walked. The small tolerance absorbs rounding in the summed frame times: a
    // timer due at 2.0 still runs at 1.9999999995.
    for (auto& t : s.timers) (t.due <= s.clock + 1e-9 ? due : keep).push_back(std::move(t));
    s.timers = std::move(keep);
    for (auto& t : due) {
        try {
            t.fn();
        } catch (const std::exception& e) {
            Log::error(std::string("AdManager.after: ") + e.what());
        }
    }
}

// Results parked on an earlier frame reach their screens now.
void deliver(AdManagerState& s) {
    int64_t now = Time::frameCount();
    std::vector<Pending> due, keep;
    // A result parked on this frame stays for a later one, so a callback never runs inside the
    // handOver call that parked it. Callbacks may park new results, since the list is replaced
    // before they run.
    for (auto& p : s.pending) (p.frame < now ? due : keep).push_back(std::move(p));
    s.pending = std::move(keep);
    for (auto& p : due) {
        s.reqFrom = p.from;
        s.reqScene = p.scene;
        GameObject* screen = p.screen.get();
        if (!screen || screen->isDestroyed()) {
            Log::info("AdManager: the screen of the " + p.from + " video is gone; its result is dropped");
        } else {
            try {
                if (p.callback) p.callback(p.isWatchAdEnd);
            } catch (const std::exception& e) {
                Log::error(std::string("AdManager.callback: ") + e.what());
            }
            Log::info(std::string("AdManager: video result ") + (p.isWatchAdEnd ? "watched" : "not watched") + " for " +
                      p.from + "/" + p.scene);
        }
        s.reqFrom.clear();
    }
}

void onInitialized() {
    auto& s = state();
    if (s.isInitSuccess) return;  // a second notice changes nothing
    // Set before the three services are set up; from here on tick also looks for overdue shows.
    s.isInitSuccess = true;
    Log::info("AdManager: ad_mediation_init_success");
    AnalyticsUtil::LogEvent("ad_mediation_init_success");
    AdVideoUtil::setUp();
    AdPageUtil::setUp();
    AdBannerUtil::setUp();
}

}  // namespace

AdManager* AdManager::s_instance() { return instanceOf<AdManager>(); }

void AdManager::init() {
    auto& s = state();
    if (s.isInited) return;
    // Set before the attempt, so a start that throws is logged and not tried again.
    s.isInited = true;
    try {
        Settings& settings = Engine::current().settings();
        // Attribution starts first, so that it is running before mediation can report any revenue.
        attribution().start(settings.get("attribution_app_token"), settings.get("attribution_environment"));
        AdMediationService& mediation = sdk();
        mediation.setSdkKey(settings.get("ad_sdk_key"));
        auto post = mainThreadPoster();
        // The SDK may answer on a thread of its own; posting makes onInitialized run when tick
        // drains the inbox.
        mediation.initialize([post] { post(onInitialized); });
        Log::info("AdManager.init");
    } catch (const std::exception& e) {
        Log::error(std::string("AdManager.init: ") + e.what());
    }
}

bool AdManager::initRequested() { return state().isInited; }
bool AdManager::isInitSuccess() { return state().isInitSuccess; }

bool AdManager::isOpenAd() { return state().isOpenAd; }
void AdManager::setOpenAd(bool on) { state().isOpenAd = on; }
bool AdManager::adsAllowed() { return !Config::isDisableDevice() && isOpenAd(); }

// Built on the first call from the current settings, unless setSdk has already supplied one.
AdMediationService& AdManager::sdk() {
    auto& s = state();
    if (!s.sdk) {
        Engine& e = Engine::current();
        s.sdk = std::make_unique<DesktopAdMediation>(DesktopAdSettings::fromSettings(e.settings(), e.headless()));
    }
    return *s.sdk;
}

void AdManager::setSdk(std::unique_ptr<AdMediationService> sdk) { state().sdk = std::move(sdk); }

AttributionService& AdManager::attribution() {
    auto& s = state();
    if (!s.attribution) {
        const std::string& dir = Engine::current().dataDir();
        s.attribution = std::make_unique<DesktopAttribution>(dir.empty() ? std::string() : dir + "/attribution.jsonl");
    }
    return *s.attribution;
}

void AdManager::setAttribution(std::unique_ptr<AttributionService> service) {
    state().attribution = std::move(service);
}

// Parses the settings list on the first call and keeps it, so later changes to the setting are not
// seen. "win: x1, bad, lose:x2" yields x1 for win and x2 for lose; the entry without a colon is
// skipped. If a name appears twice, the later token wins.
std::string AdManager::attributionToken(const std::string& name) {
    auto& s = state();
    if (!s.tokensRead) {
        s.tokensRead = true;
        std::string list = Engine::current().settings().get("attribution_tokens");
        size_t start = 0;
        // The end of the list acts as a last comma: start then becomes size + 1, which ends the
        // loop.
        while (start <= list.size()) {
            size_t end = list.find(',', start);
            if (end == std::string::npos) end = list.size();
            std::string pair = list.substr(start, end - start);
            size_t colon = pair.find(':');
            if (colon != std::string::npos) {
                std::string key = trim(pair.substr(0, colon)), token = trim(pair.substr(colon + 1));
                if (!key.empty() && !token.empty()) s.tokens[key] = token;
            }
            start = end + 1;
        }
    }
    auto it = s.tokens.find(name);
    return it == s.tokens.end() ? std::string() : it->second;
}

std::function<void(std::function<void()>)> AdManager::mainThreadPoster() {
    std::weak_ptr<Inbox> weak = state().inbox;
    return [weak](std::function<void()> fn) {
        if (auto inbox = weak.lock()) {
            std::lock_guard<std::mutex> lock(inbox->m);
            inbox->items.push_back(std::move(fn));
        }
    };
}

void AdManager::after(double seconds, std::function<void()> fn) {
    auto& s = state();
    // A NaN or infinite due time would never be reached and the timer would stay in the list
    // forever; such waits become 0 and run at the next timer pass.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    s.timers.push_back({s.clock + seconds, std::move(fn)});
}

void AdManager::handOver(GameObject* screen, Callback callback, bool isWatchAdEnd, const std::string& from,
                         const std::string& scene) {
    auto& s = state();
    s.pending.push_back({Ref<GameObject>(screen), std::move(callback), isWatchAdEnd, from, scene, Time::frameCount()});
}

void AdManager::logOnce(const std::string& storedKey, const std::string& event,
                        const std::map<std::string, std::string>& params) {
    if (LocalDataScript::getLocalData<int32_t>(storedKey, 0) != 0) return;
    // Marked before the event is sent, so a failure while logging loses the event instead of
    // sending it twice.
    LocalDataScript::setLocalData<int32_t>(storedKey, 1);
    if (params.empty())
        AnalyticsUtil::LogEvent(event);
    else
        AnalyticsUtil::LogEventWithParam(event, params);
}

int AdManager::countUp(const std::string& storedKey) {
    LocalDataScript::addLocalData(storedKey, 1);
    return LocalDataScript::getLocalData<int32_t>(storedKey, 0);
}

// Matches listed counts exactly: 5 is a milestone, 6 is not, and nothing above 100 is.
bool AdManager::isMilestone(int count) {
    for (int m : kMilestones)
        if (m == count) return true;
    return false;
}

// Doubles the wait with each failure and stops at 64 seconds: 0 failures give 1, 3 give 8, 6 or
// more give 64.
double AdManager::retryDelay(int reqFailCount) {
    int n = reqFailCount < 0 ? 0 : (reqFailCount > 6 ? 6 : reqFailCount);
    return std::ldexp(1.0, n);
}

void AdManager::onAdRevenuePaid(const AdInfo& adInfo) {
    double r = adInfo.revenue;
    // Returning here keeps a broken report from being warned about a second time by the same check
    // in addRevenue.
    if (!bookable(r)) return;
    // A failure in attribution is caught separately, so the profile total is still booked.
    // Attribution gets the unrounded revenue.
    try {
        AdRevenueRecord record;
        record.source = Engine::current().settings().get("attribution_ad_source");
        record.revenue = r;
        record.currency = "USD";
        record.networkName = adInfo.networkName;
        record.adUnitIdentifier = adInfo.adUnitIdentifier;
        record.placement = adInfo.placement;
        attribution().trackAdRevenue(record);
    } catch (const std::exception& e) {
        Log::error(std::string("AdManager.onAdRevenuePaid: ") + e.what());
    }
    addRevenue(adInfo);
}

void AdManager::addRevenue(const AdInfo& adInfo) {
    try {
        if (!bookable(adInfo.revenue)) return;
        double revenue = round6(adInfo.revenue);
        AnalyticsUtil::LogEventWithParam("Ad_Impression_Revenue", {{"value", sixDecimals(revenue)},
                                                                   {"currency", "USD"},
                                                                   {"adNetwork", adInfo.networkName},
                                                                   {"adFormat", adInfo.format}});
        std::string stored = LocalDataScript::getLocalData<std::string>("userAllRevenue", "0");
        char* end = nullptr;
        double total = std::strtod(stored.c_str(), &end);
        // The whole text must parse as a finite, non-negative number. "1.5x" stops at the x and is
        // left untouched, because writing a new total would erase what the player's record held.
        // The impression event has been logged by then.
        if (stored.empty() || !end || *end != '\0' || !std::isfinite(total) || total < 0) {
            Log::error("AdManager.addRevenue: the stored total '" + stored + "' is not a number; left as it was");
            return;
        }
        // Rounding the sum again keeps binary error from building up over many impressions: 0.1 +
        // 0.2 is stored as "0.3".
        LocalDataScript::setLocalData<std::string>("userAllRevenue", sixDecimals(round6(total + revenue)));
    } catch (const std::exception& e) {
        Log::error(std::string("AdManager.addRevenue: ") + e.what());
    }
}

void AdManager::showTest() {
    try {
        sdk().showMediationDebugger();
    } catch (const std::exception& e) {
        Log::error(std::string("AdManager.showTest: ") + e.what());
    }
}

// The order matters: the clock moves first so that timers see this frame's time, and notices run
// before timers. Results are delivered last, after the SDK's notices and the overdue checks.
void AdManager::tick(float unscaledDt) {
    auto& s = state();
    // A single NaN added to the clock would make it NaN for good, and no timer would come due
    // again.
    if (!std::isfinite(unscaledDt) || unscaledDt < 0) unscaledDt = 0;
    s.clock += unscaledDt;
    drainInbox(s);
    runTimers(s);
    // Tests the pointer instead of calling sdk(), which would build an SDK merely because a frame
    // passed.
    if (s.sdk) {
        try {
            s.sdk->pump(unscaledDt);
        } catch (const std::exception& e) {
            Log::error(std::string("AdManager.pump: ") + e.what());
        }
    }
    // What the SDK raised while pumping is handled on this frame.
    drainInbox(s);
    // A show whose closing notice was lost would keep its unit busy until the game restarts.
    if (s.isInitSuccess) {
        AdVideoUtil::giveUpIfOverdue();
        AdPageUtil::giveUpIfOverdue();
    }
    deliver(s);
}

double AdManager::clock() { return state().clock; }
double AdManager::focusRegainedAt() { return state().focusRegainedAt; }

void AdManager::onApplicationFocus(bool hasFocus) {
    // Losing the focus again forgets an earlier return: only the latest counts.
    state().focusRegainedAt = hasFocus ? state().clock : -1;
}

void AdManager::awake() { registerInstance(this); }
void AdManager::onDestroy() { unregisterInstance(this); }

// Unscaled: a paused run (time scale 0) must still see its video end and its reward.
void AdManager::update(float) {
    // The window's focus is the desktop's "application focus".
    bool focus = Engine::current().screen().hasFocus;
    // Only a change counts. hadFocus starts true, so a game that opens with the focus raises no
    // notice and focusRegainedAt stays -1.
    if (focus != state().hadFocus) {
        state().hadFocus = focus;
        // Comes before tick, so the recorded time is the clock as the previous frame left it, and
        // the overdue checks of this frame can already use it.
        onApplicationFocus(focus);
    }
    tick(Time::unscaledDeltaTime());
}

}  // namespace bw
