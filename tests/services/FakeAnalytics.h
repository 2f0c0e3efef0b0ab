// An analytics service for tests: records what it was handed, answers its
// asynchronous calls on a later pump like the real one, and can be told to
// be unavailable, to refuse sends, or to serve remote values.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/sdk/AnalyticsService.h"

namespace bw::test {

class FakeAnalytics : public AnalyticsService {
public:
    bool available = true;
    int refuseSends = 0;  // the next n sends fail
    bool remote = false;
    std::map<std::string, std::string> remoteValues;  // active after fetchAndActivate
    std::vector<std::string> sent;                    // "event:name", "param:name{k=v,...}", "user:k=v"
    std::vector<std::string> remoteCalls;             // "setDefaults", "fetch", "activate"

    void checkAndFixDependencies(std::function<void(bool)> done) override {
        // The flag is read when the answer goes out, so a change made after the call still counts.
        later([this, done] { done(available); });
    }
    bool logEvent(const std::string& name) override { return take("event:" + name); }
    bool logEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) override {
        std::string s = "param:" + name + "{";
        // A comma goes before each parameter but the first: a=1 and b=2 give {a=1,b=2}, in the
        // order handed over.
        for (size_t i = 0; i < params.size(); ++i) s += (i ? "," : "") + params[i].name + "=" + params[i].value;
        return take(s + "}");
    }
    bool setUserProperty(const std::string& name, const std::string& value) override {
        return take("user:" + name + "=" + value);
    }
    void setDefaults(const std::map<std::string, std::string>& d, std::function<void()> done) override {
        remoteCalls.push_back("setDefaults");
        // The defaults are readable at once; only the callback waits.
        defaults = d;
        later(done);
    }
    void fetch(std::function<void(const RemoteFetchTask&)> done) override {
        remoteCalls.push_back("fetch");
        later([this, done] {
            // The status stays as it was until the pump that delivers the answer, so a caller
            // polling it sees the same delay as the callback.
            status = RemoteFetchStatus::Success;
            RemoteFetchTask t;
            t.isCompleted = true;
            done(t);
        });
    }
    RemoteFetchStatus lastFetchStatus() const override { return status; }
    std::string lastFetchFailureReason() const override { return ""; }
    void fetchAndActivate(std::function<void(bool)> done) override {
        remoteCalls.push_back("activate");
        later([this, done] {
            // Remote values take effect only here, as they stand at this moment; before the first
            // activation getValue answers from the defaults.
            active = remoteValues;
            done(true);
        });
    }
    std::string getValue(const std::string& key) const override {
        auto it = active.find(key);
        if (it != active.end()) return it->second;
        auto d = defaults.find(key);
        return d == defaults.end() ? "" : d->second;
    }
    bool servesRemoteValues() const override { return remote; }
    void pump() override {
        // Due callbacks are collected and pending is replaced before any of them runs, because a
        // callback may start another call, and later would then append to the vector being walked.
        // An entry is due only if it was queued on an earlier frame: one queued on frame 7 stays
        // through a pump on frame 7 and runs on the first pump after it.
        std::vector<std::function<void()>> due;
        std::vector<std::pair<int64_t, std::function<void()>>> keep;
        for (auto& [f, fn] : pending) {
            if (f < Time::frameCount())
                due.push_back(fn);
            else
                keep.emplace_back(f, fn);
        }
        pending = std::move(keep);
        for (auto& fn : due) fn();
    }

    RemoteFetchStatus status = RemoteFetchStatus::Pending;

private:
    bool take(const std::string& s) {
        // A refused send uses up one refusal and leaves no trace in sent, so sent holds accepted
        // items only.
        if (refuseSends > 0) {
            --refuseSends;
            return false;
        }
        sent.push_back(s);
        return true;
    }
    void later(std::function<void()> fn) { pending.emplace_back(Time::frameCount(), std::move(fn)); }

    std::vector<std::pair<int64_t, std::function<void()>>> pending;
    std::map<std::string, std::string> defaults, active;
};

}  // namespace bw::test
