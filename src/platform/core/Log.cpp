/*
 * Sends log lines to stderr, open files and registered sinks, all held in one LogState under a
 * mutex. Files are written and rotated while the lock is held; sinks are copied and called after
 * its release. LogCapture is one such sink that gathers lines, and printableExcerpt shortens
 * outside text to fit a line.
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
struct LogFile {
    std::string path;
    std::ofstream out;
    uintmax_t size = 0;
};
struct LogState {
    std::mutex mu;
    std::map<int, Log::Sink> sinks;
    std::vector<std::unique_ptr<LogFile>> files;
    int nextId = 1;
    bool toStderr = true;
};
LogState& state() {
    // Built on first use, so logging also works during the start-up of other static objects.
    static LogState s;
    return s;
}
const char* prefix(LogLevel l) { return l == LogLevel::Error ? "[error] " : l == LogLevel::Warn ? "[warn] " : ""; }

// The full file steps aside as FILE.1 (the one before it is dropped) and FILE starts over.
void rotate(LogFile& f) {
    // Closed before the rename, because some platforms refuse to rename an open file.
    f.out.close();
    std::error_code ec;
    std::filesystem::rename(f.path, f.path + ".1", ec);
    // When it cannot step aside the file is started over rather than left to grow.
    f.out.open(f.path, ec ? std::ios::trunc : std::ios::app);
    f.size = 0;
}
}  // namespace

void Log::write(LogLevel level, const std::string& line) {
    auto& s = state();
    std::map<int, Sink> sinks;
    {
        std::lock_guard<std::mutex> lock(s.mu);
        std::string text = std::string(prefix(level)) + line + "\n";
        if (s.toStderr) std::fwrite(text.data(), 1, text.size(), stderr);
        for (auto& f : s.files) {
            f->out << text;
            f->out.flush();
            f->size += text.size();
            // Checked after the write, so a line is never split between files and the old file may
            // pass the cap by part of its last line.
            if (f->size >= Log::kFileCap) rotate(*f);
        }
        // The copy lets a sink log, or add and remove sinks, without waiting on a mutex that its
        // own thread already holds.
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
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    auto f = std::make_unique<LogFile>();
    f->path = path;
    uintmax_t size = std::filesystem::file_size(path, ec);
    // On failure file_size answers the largest uintmax_t, which would look like a full file and
    // start a rotation, so a missing file must count as 0.
    f->size = ec ? 0 : size;
    auto& s = state();
    std::lock_guard<std::mutex> lock(s.mu);
    if (f->size >= kFileCap)
        rotate(*f);
    else
        f->out.open(path, std::ios::app);
    if (!f->out) return false;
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

std::string printableExcerpt(const std::string& text, size_t limit) {
    std::string out;
    bool cut = false;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (!space && (c < 0x20 || c > 0x7e)) continue;
        // A run of white space gives one space and leading white space gives none: " a\n\n b"
        // becomes "a b".
        if (space && (out.empty() || out.back() == ' ')) continue;
        // Tested only when another character is due, so text that just fits is not marked: with
        // limit 3, "abc" stays and "abcd" becomes "abc...". The dots come on top of the limit.
        if (out.size() >= limit) {
            cut = true;
            break;
        }
        out.push_back(space ? ' ' : ch);
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return cut ? out + "..." : out;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor has to remove it before lines_ is
    // gone.
    id_ = Log::addSink([this](LogLevel, const std::string& line) { lines_.push_back(line); });
}
LogCapture::~LogCapture() { Log::removeSink(id_); }

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

int LogCapture::count(const std::string& fragment) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace bw
