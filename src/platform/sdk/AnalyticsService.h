// What the game expects of a mobile analytics service with remote
// configuration. Asynchronous calls complete on a later frame, delivered on
// the main thread from pump().
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bw {

struct AnalyticsParameter {
    std::string name;
    std::string value;
};

enum class RemoteFetchStatus { Success, Failure, Pending };

// Outcome of a remote fetch, as the service reports it.
struct RemoteFetchTask {
    bool isCanceled = false;
    bool isFaulted = false;
    bool isCompleted = false;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Checks (and fixes) what the service needs; done(available) runs on a later frame.
    virtual void checkAndFixDependencies(std::function<void(bool available)> done) = 0;
    // Hands one event over; false (logged) when it could not be.
    virtual bool logEvent(const std::string& name) = 0;
    // Hands one event with text parameters over, in the given order; false (logged) when it could not be.
    virtual bool logEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) = 0;
    // Sets one user property; false (logged) when it could not be.
    virtual bool setUserProperty(const std::string& name, const std::string& value) = 0;

    // Sets the remote defaults; done runs on a later frame.
    virtual void setDefaults(const std::map<std::string, std::string>& defaults, std::function<void()> done) = 0;
    // Fetches remote values; done runs on a later frame with the outcome.
    virtual void fetch(std::function<void(const RemoteFetchTask&)> done) = 0;
    virtual RemoteFetchStatus lastFetchStatus() const = 0;
    // Why the last fetch failed ("" when it did not).
    virtual std::string lastFetchFailureReason() const = 0;
    // Activates the fetched values; done(activated) runs on a later frame.
    virtual void fetchAndActivate(std::function<void(bool activated)> done) = 0;
    // A key's active value as text ("" when unknown).
    virtual std::string getValue(const std::string& key) const = 0;
    // Whether values come from a remote server; false when they are only the defaults.
    virtual bool servesRemoteValues() const = 0;

    // Delivers finished asynchronous calls; call once per frame on the main thread.
    virtual void pump() = 0;
};

}  // namespace bw
