// Desktop stand-in for the analytics service: every event and user property
// becomes one JSON line in a file; remote configuration answers its defaults.
//   {"t": ms, "kind": "event"|"param_event"|"user", "name": ..., "params": {...}}
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sdk/AnalyticsService.h"

namespace bw {

class DesktopAnalytics : public AnalyticsService {
public:
    // Appends to `filePath`; an empty path keeps nothing.
    explicit DesktopAnalytics(std::string filePath);

    // Always available, reported on the next frame.
    void checkAndFixDependencies(std::function<void(bool)> done) override;
    // Written as kind "event" with empty params; false (logged) when the line cannot be written.
    bool logEvent(const std::string& name) override;
    // Written as kind "param_event", parameters in the given order; false (logged) on a failed write.
    bool logEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) override;
    // Written as kind "user" with params {"value": value}.
    bool setUserProperty(const std::string& name, const std::string& value) override;

    // Keeps the defaults; done runs on the next frame.
    void setDefaults(const std::map<std::string, std::string>& defaults, std::function<void()> done) override;
    // Succeeds on the next frame; the fetched values are the defaults.
    void fetch(std::function<void(const RemoteFetchTask&)> done) override;
    RemoteFetchStatus lastFetchStatus() const override { return status_; }
    std::string lastFetchFailureReason() const override { return ""; }
    // Nothing to activate; done(true) runs on the next frame.
    void fetchAndActivate(std::function<void(bool)> done) override;
    // The default of `key` ("" when none was set).
    std::string getValue(const std::string& key) const override;
    bool servesRemoteValues() const override { return false; }

    void pump() override;

    const std::string& filePath() const { return path_; }

private:
    bool append(const char* kind, const std::string& name, const std::vector<AnalyticsParameter>& params);
    void later(std::function<void()> fn);

    std::string path_;
    std::map<std::string, std::string> defaults_;
    RemoteFetchStatus status_ = RemoteFetchStatus::Pending;
    struct Completion {
        int64_t frame;
        std::function<void()> fn;
    };
    std::vector<Completion> pending_;
};

}  // namespace bw
