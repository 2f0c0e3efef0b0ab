/*
 * Decides which test value the game runs with and keeps it in one state per game. checkIsGetValue
 * takes a stored value if there is one; otherwise InitializeRemote starts a chain of callbacks:
 * defaults, fetch, FetchComplete, activation. Only the activation callback marks the fetch as
 * successful, stores the value and reloads the song catalogue. Until then, and after a failure,
 * testValue keeps what it held.
 */
#include "services/ABTestUtil.h"

#include "config/SongListEntity.h"
#include "frame/Game.h"
#include "platform/core/Log.h"
#include "profile/LocalDataScript.h"
#include "services/AnalyticsUtil.h"

namespace bw {
namespace {

struct ABTestState {
    bool isUseABTest = false;
    bool isInitSuccess = false;
    std::string testKey = ABTestUtil::kTestKey;
    std::string testValue = ABTestUtil::kBaseValue;
};

ABTestState& state() { return gameState<ABTestState>(); }

const char* statusName(RemoteFetchStatus s) {
    switch (s) {
        case RemoteFetchStatus::Success: return "Success";
        case RemoteFetchStatus::Failure: return "Failure";
        case RemoteFetchStatus::Pending: return "Pending";
    }
    return "?";
}

}  // namespace

bool ABTestUtil::isUseABTest() { return state().isUseABTest; }
void ABTestUtil::setUseABTest(bool on) { state().isUseABTest = on; }
bool ABTestUtil::isInitSuccess() { return state().isInitSuccess; }
const std::string& ABTestUtil::testKey() { return state().testKey; }
const std::string& ABTestUtil::testValue() { return state().testValue; }
void ABTestUtil::setTestValue(const std::string& value) { state().testValue = value; }

// Answers true only when the test is on and nothing is stored. An empty stored text counts as
// nothing stored, so it asks for a fetch again.
bool ABTestUtil::checkIsGetValue() {
    auto& s = state();
    if (!s.isUseABTest) return false;
    std::string stored = LocalDataScript::getLocalData<std::string>(s.testKey, "");
    if (stored.empty()) return true;
    s.testValue = stored;
    return false;
}

void ABTestUtil::InitializeRemote() {
    try {
        AnalyticsService& remote = AnalyticsUtil::service();
        // The fetch starts from the completion callback, so the default is in place before any
        // remote answer is looked at.
        remote.setDefaults({{testKey(), testValue()}}, [] {
            AnalyticsUtil::service().fetch([](const RemoteFetchTask& task) { FetchComplete(task); });
        });
    } catch (const std::exception& e) {
        Log::error(std::string("ABTestUtil.InitializeRemote: ") + e.what());
    }
}

void ABTestUtil::FetchComplete(const RemoteFetchTask& fetchTask) {
    if (fetchTask.isCanceled)
        Log::info("ABTestUtil.FetchComplete: fetch canceled");
    else if (fetchTask.isFaulted)
        Log::info("ABTestUtil.FetchComplete: fetch faulted");
    else if (fetchTask.isCompleted)
        Log::info("ABTestUtil.FetchComplete: fetch completed");
    AnalyticsService& remote = AnalyticsUtil::service();
    // The task's flags only feed the log; which branch runs depends on the status the service
    // reports.
    RemoteFetchStatus status = remote.lastFetchStatus();
    Log::info(std::string("ABTestUtil.FetchComplete: last fetch status ") + statusName(status));
    switch (status) {
        case RemoteFetchStatus::Success:
            // The value is read once activation is done: read earlier it would be the old
            // one, and a stored value is never fetched again.
            remote.fetchAndActivate([](bool activated) {
                auto& s = state();
                // Must come before GetValue, which returns the old testValue while this flag is
                // false; that old value would then be stored as the result.
                s.isInitSuccess = true;
                s.testValue = GetValue(s.testKey);
                Log::info("ABTestUtil: " + s.testKey + " = " + s.testValue + (activated ? "" : " (not activated)"));
                // Stored even when activation answers false, after which checkIsGetValue takes a
                // non-empty value from here. The catalogue reloads last, when testValue and the
                // store already agree.
                LocalDataScript::setLocalData<std::string>(s.testKey, s.testValue);
                SongListEntity::getInstance().loadJsonData();
            });
            break;
        case RemoteFetchStatus::Failure:
            Log::error("ABTestUtil.FetchComplete--Failure code=" + remote.lastFetchFailureReason());
            break;
        case RemoteFetchStatus::Pending: Log::info("ABTestUtil.FetchComplete: the fetch is still pending"); break;
    }
}

std::string ABTestUtil::GetValue(const std::string& param) {
    auto& s = state();
    AnalyticsService& remote = AnalyticsUtil::service();
    if (!s.isInitSuccess || !remote.servesRemoteValues()) return s.testValue;
    return remote.getValue(param);
}

}  // namespace bw
