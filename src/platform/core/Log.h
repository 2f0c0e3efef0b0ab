// Plain-text log: ordinary, warning and error lines, to stderr and any extra sinks.
#pragma once
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace bw {

enum class LogLevel { Info, Warn, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;
    // Writes one line to every sink.
    static void write(LogLevel level, const std::string& line);
    static void info(const std::string& line) { write(LogLevel::Info, line); }
    static void warn(const std::string& line) { write(LogLevel::Warn, line); }
    static void error(const std::string& line) { write(LogLevel::Error, line); }
    // Adds a sink; the returned id removes it.
    static int addSink(Sink sink);
    static void removeSink(int id);
    // Appends every line to FILE (created with its folders); false if it cannot be opened.
    // A file that reaches kFileCap bytes becomes FILE.1 (replacing the older one) and
    // FILE starts empty, so a log never holds more than two caps on disk.
    static bool addFile(const std::string& path);
    static constexpr uintmax_t kFileCap = 10u * 1024 * 1024;
    static void closeFiles();
    // Stderr output on or off (tests keep it quiet).
    static void setStderr(bool on);
};

// At most `limit` characters of outside text (a server's error page) fit for one log
// line: printable ASCII is kept, line breaks and tabs become single spaces, other bytes
// are left out, and a cut is marked with "...".
std::string printableExcerpt(const std::string& text, size_t limit = 200);

// Collects the lines logged while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    int count(const std::string& fragment) const;
    void clear() { lines_.clear(); }
private:
    int id_;
    std::vector<std::string> lines_;
};

// Streams values into one string: strf("a=", 1, " b=", 2.5).
template <class... A>
std::string strf(const A&... a) {
    std::ostringstream os;
    (os << ... << a);
    return os.str();
}

}  // namespace bw
