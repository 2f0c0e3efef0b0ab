/*
 * Appends analytics lines to a file as the calls come in, while calls that take a callback answer
 * later. The logging calls share append(), which opens the file anew for each line. The others
 * queue their answer through later(), and it runs only from pump(), so nothing completes unless
 * pump() is called on later frames.
 */
#include "platform/sdk/DesktopAnalytics.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace bw {

DesktopAnalytics::DesktopAnalytics(std::string filePath) : path_(std::move(filePath)) {}

void DesktopAnalytics::later(std::function<void()> fn) { pending_.push_back({Time::frameCount(), std::move(fn)}); }

void DesktopAnalytics::pump() {
    // Only what was asked for on an earlier frame is due; completions may queue more.
    std::vector<Completion> due;
    std::vector<Completion> keep;
    // The split is finished before any callback runs, because a callback may call later() and grow
    // pending_. An entry queued in frame 10 stays through a pump in frame 10 and runs at the first
    // pump from frame 11 on.
    for (auto& c : pending_) (c.frame < Time::frameCount() ? due : keep).push_back(std::move(c));
    pending_ = std::move(keep);
    for (auto& c : due) {
        // A callback that throws a std::exception is logged and the remaining ones still run.
        try {
            c.fn();
        } catch (const std::exception& e) {
            Log::error(std::string("DesktopAnalytics.pump: ") + e.what());
        }
    }
}

void DesktopAnalytics::checkAndFixDependencies(std::function<void(bool)> done) {
    later([done = std::move(done)] {
        if (done) done(true);
    });
}

bool DesktopAnalytics::append(const char* kind, const std::string& name,
                              const std::vector<AnalyticsParameter>& params) {
    if (path_.empty()) return true;
    nlohmann::ordered_json line;
    line["t"] = Clock::nowMs();
    line["kind"] = kind;
    line["name"] = name;
    line["params"] = nlohmann::ordered_json::object();
    // The ordered object keeps the order of insertion; a name given twice keeps its first place
    // but takes the last value.
    for (auto& p : params) line["params"][p.name] = p.value;
    std::string text;
    try {
        // Invalid UTF-8 is written as the replacement character instead of throwing, and line
        // breaks inside strings are escaped, so an entry stays on one line.
        text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        Log::error(std::string("DesktopAnalytics.") + kind + ": " + e.what());
        return false;
    }
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    if (out) out << text << '\n';
    // Flushing here brings a failed write into the stream state before it is tested.
    out.flush();
    if (!out) {
        Log::error(std::string("DesktopAnalytics.") + kind + ": cannot write " + path_);
        return false;
    }
    return true;
}

bool DesktopAnalytics::logEvent(const std::string& name) { return append("event", name, {}); }

bool DesktopAnalytics::logEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) {
    return append("param_event", name, params);
}

bool DesktopAnalytics::setUserProperty(const std::string& name, const std::string& value) {
    return append("user", name, {{"value", value}});
}

void DesktopAnalytics::setDefaults(const std::map<std::string, std::string>& defaults, std::function<void()> done) {
    // Merges into earlier defaults: a repeated key takes the new value, the others stay.
    for (auto& [k, v] : defaults) defaults_[k] = v;
    later([done = std::move(done)] {
        if (done) done();
    });
}

void DesktopAnalytics::fetch(std::function<void(const RemoteFetchTask&)> done) {
    later([this, done = std::move(done)] {
        // The status changes only when the queued answer runs, just before the caller hears of it.
        status_ = RemoteFetchStatus::Success;
        RemoteFetchTask task;
        task.isCompleted = true;
        if (done) done(task);
    });
}

void DesktopAnalytics::fetchAndActivate(std::function<void(bool)> done) {
    later([done = std::move(done)] {
        if (done) done(true);
    });
}

std::string DesktopAnalytics::getValue(const std::string& key) const {
    auto it = defaults_.find(key);
    return it == defaults_.end() ? "" : it->second;
}

}  // namespace bw
