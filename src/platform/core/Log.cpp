/*
 * Sends log lines to stderr, to open files and to registered sinks. These outputs live in one
 * process-wide state, guarded by a mutex. Stderr and files get the level as a text prefix, while
 * sinks get the bare line and the level apart. LogCapture is itself a sink, registered for as long
 * as the object lives.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

namespace bw {
namespace {
struct LogState {
    std::mutex mu;
    std::map<int, Log::Sink> sinks;
    std::vector<std::unique_ptr<std::ofstream>> files;
    int nextId = 1;
    bool toStderr = true;
};
LogState& state() {
    // Built on first use, so logging also works from the initialisers of other statics.
    static LogState s;
    return s;
}
const char* prefix(LogLevel l) { return l == LogLevel::Error ? "[error] " : l == LogLevel::Warn ? "[warn] " : ""; }
}  // namespace

void Log::write(LogLevel level, const std::string& line) {
    auto& s = state();
    std::map<int, Sink> sinks;
    {
        std::lock_guard<std::mutex> lock(s.mu);
        std::string text = std::string(prefix(level)) + line + "\n";
        if (s.toStderr) std::fwrite(text.data(), 1, text.size(), stderr);
        for (auto& f : s.files) {
            *f << text;
            // Flushing each line keeps it out of the stream's buffer, where a crash would lose it.
            f->flush();
        }
        // Sinks run from a copy after the lock is released, so a sink may log or change the sink
        // list without deadlocking.
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, line);
}

int Log::addSink(Sink sink) {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::removeSink(int id) {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    s.sinks.erase(id);
}

bool Log::addFile(const std::string& path) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // The error code keeps this from throwing; a missing folder then shows up as a failed open.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    auto f = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*f) return false;
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    s.files.push_back(std::move(f));
    return true;
}

void Log::closeFiles() {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    s.files.clear();
}

void Log::setStderr(bool on) {
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    s.toStderr = on;
}

LogCapture::LogCapture() {
    id_ = Log::addSink([this](LogLevel, const std::string& line) { lines_.push_back(line); });
}
LogCapture::~LogCapture() { Log::removeSink(id_); }

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

int LogCapture::count(const std::string& fragment) const {
    // Counts matching lines, not matches: "aa" counts once for "a".
    int n = 0;
    for (auto& l : lines_)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace bw
