/*
 * Queues events and user properties and feeds them to the analytics service, at most one per
 * update. The logging calls just append, so they work before init. init asks the service whether
 * it is available; onDependencies records the answer in initState, and until that is true update
 * pumps the service but sends nothing. flushAll repeats update to empty the queues in one go.
 */
#include "services/AnalyticsUtil.h"

#include <deque>
#include <vector>

#include "frame/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/DesktopAnalytics.h"
#include "services/ABTestUtil.h"

namespace bw {
namespace {

struct AnalyticsState {
    bool initState = false;
    bool temp_initState = false;
    // Separate queues do not keep the order between kinds: an event with parameters logged first
    // still waits until the plain events queued after it have gone.
    std::deque<std::string> list_waitSend;
    std::deque<EventWithParam> list_waitSendEventWithParam;
    std::deque<AnalyticsUserData> list_waitSendUserData;
    std::unique_ptr<AnalyticsService> service;
};

AnalyticsState& state() { return gameState<AnalyticsState>(); }

void onDependencies(bool available) {
    auto& s = state();
    s.initState = s.temp_initState = available;
    // The A/B test's remote value is not fetched either in this case, since that start lies below
    // the return.
    if (!available) {
        Log::error("AnalyticsUtil.init: the analytics service is not available; events stay queued");
        return;
    }
    Log::info("AnalyticsUtil.init: the analytics service is available");
    if (ABTestUtil::checkIsGetValue())
        ABTestUtil::InitializeRemote();
    else
        Log::info("ABTestUtil: keeping the local value " + ABTestUtil::testValue());
}

}  // namespace

// Builds the desktop service on first use, so one given to setService earlier is used instead;
// after a null is set, the next call builds the desktop one again.
AnalyticsService& AnalyticsUtil::service() {
    auto& s = state();
    if (!s.service) {
        const std::string& dir = Engine::current().dataDir();
        s.service = std::make_unique<DesktopAnalytics>(dir.empty() ? std::string() : dir + "/analytics.jsonl");
    }
    return *s.service;
}

// Leaves initState as it is, so a replacement belongs before init, where its own availability is
// asked for.
void AnalyticsUtil::setService(std::unique_ptr<AnalyticsService> service) { state().service = std::move(service); }

void AnalyticsUtil::init() {
    try {
        service().checkAndFixDependencies([](bool available) { onDependencies(available); });
    } catch (const std::exception& e) {
        Log::error(std::string("AnalyticsUtil.init: ") + e.what());
    }
}

bool AnalyticsUtil::initState() { return state().initState; }

void AnalyticsUtil::LogEvent(const std::string& eventName) {
    try {
        state().list_waitSend.push_back(eventName);
    } catch (const std::exception& e) {
        Log::error(std::string("AnalyticsUtil.LogEvent: ") + e.what());
    }
}

void AnalyticsUtil::LogEventWithParam(const std::string& name, const std::map<std::string, std::string>& extraInfos) {
    try {
        state().list_waitSendEventWithParam.push_back({name, extraInfos});
    } catch (const std::exception& e) {
        Log::error(std::string("AnalyticsUtil.LogEventWithParam: ") + e.what());
    }
}

void AnalyticsUtil::setUserData(const std::string& key, const std::string& value) {
    try {
        state().list_waitSendUserData.push_back({key, value});
    } catch (const std::exception& e) {
        Log::error(std::string("AnalyticsUtil.setUserData: ") + e.what());
    }
}

size_t AnalyticsUtil::waitingCount() {
    auto& s = state();
    return s.list_waitSend.size() + s.list_waitSendEventWithParam.size() + s.list_waitSendUserData.size();
}

void AnalyticsUtil::update() {
    auto& s = state();
    try {
        // Runs ahead of the initState check, so the service is pumped while its availability is
        // still unknown.
        service().pump();
        if (!s.initState) return;
        // An item leaves its queue only once the service took it; otherwise it is tried again next frame.
        if (!s.list_waitSend.empty()) {
            // Two plain events, one with parameters and one user property take four updates. A
            // refused item stays at the front and holds back everything behind it, the later
            // queues included.
            if (service().logEvent(s.list_waitSend.front()))
                s.list_waitSend.pop_front();
            else
                Log::error("AnalyticsUtil.update: the event " + s.list_waitSend.front() + " was not taken");
        } else if (!s.list_waitSendEventWithParam.empty()) {
            // A reference into the queue, not a copy: it must not be used after pop_front.
            const EventWithParam& e = s.list_waitSendEventWithParam.front();
            std::vector<AnalyticsParameter> params;
            params.reserve(e.extraInfos.size());
            for (const auto& [k, v] : e.extraInfos) params.push_back({k, v});
            if (service().logEvent(e.name, params))
                s.list_waitSendEventWithParam.pop_front();
            else
                Log::error("AnalyticsUtil.update: the event " + e.name + " was not taken");
        } else if (!s.list_waitSendUserData.empty()) {
            const AnalyticsUserData& u = s.list_waitSendUserData.front();
            if (service().setUserProperty(u.key, u.value))
                s.list_waitSendUserData.pop_front();
            else
                Log::error("AnalyticsUtil.update: the user property " + u.key + " was not taken");
        }
    } catch (const std::exception& e) {
        Log::error(std::string("AnalyticsUtil.update: ") + e.what());
    }
}

void AnalyticsUtil::flushAll() {
    while (state().initState && waitingCount() > 0) {
        size_t before = waitingCount();
        update();
        // A successful update shortens the queues by one, so an unchanged count means a refusal or
        // an exception, and going on could loop forever. With three waiting and the second
        // refused, the count goes 3, 2, 2 and the loop ends with two still queued.
        if (waitingCount() >= before) break;
    }
}

}  // namespace bw
