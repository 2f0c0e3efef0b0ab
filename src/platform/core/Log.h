// Plain-text log: ordinary, warning and error lines, to stderr and any extra sinks.
#pragma once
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
    static bool addFile(const std::string& path);
    static void closeFiles();
    // Stderr output on or off (tests keep it quiet).
    static void setStderr(bool on);
};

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
