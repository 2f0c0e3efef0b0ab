// The content server's log. A request only hands its line to a bounded queue;
// one thread writes the queue to the sink. When the sink is slower than the
// requests (a pipe nobody reads), lines are dropped and counted rather than
// making requests wait, and the count is written once the sink moves again.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace bw::cdn {

// Writes all of `text` to standard output, going on after interrupted writes; a sink for the queue.
bool writeToStdout(const std::string& text);

class CdnLogQueue {
public:
    // Writes one whole line (with its line break); false when it could not be written.
    using Sink = std::function<bool(const std::string&)>;

    // Every line written starts with `prefix`.
    CdnLogQueue(size_t capacity, std::string prefix, Sink sink);
    // Writes what is still queued and ends the writer, so the sink must be moving by then.
    ~CdnLogQueue();
    CdnLogQueue(const CdnLogQueue&) = delete;
    CdnLogQueue& operator=(const CdnLogQueue&) = delete;

    // Queues `line` (without line break) and returns at once; false when it was dropped.
    bool push(std::string line);
    // Waits at most `limit` until every queued line has been written; false when time ran out.
    bool flush(std::chrono::milliseconds limit);
    // Lines dropped so far.
    size_t dropped() const;

private:
    void run();

    const size_t capacity_;
    const std::string prefix_;
    Sink sink_;
    mutable std::mutex m_;
    std::condition_variable wake_, idle_;
    std::deque<std::string> lines_;
    size_t dropped_ = 0, reported_ = 0;
    bool writing_ = false, stopping_ = false;
    std::thread writer_;
};

// Logs one line of the server to standard output, prefixed "beatway-cdn: ", without ever blocking.
void cdnLog(const std::string& line);
// Waits at most `limit` for the server's log to be written out (before the program ends).
bool flushCdnLog(std::chrono::milliseconds limit);

}  // namespace bw::cdn
