#include "CdnLog.h"

#include <errno.h>
#include <unistd.h>

namespace bw::cdn {

CdnLogQueue::CdnLogQueue(size_t capacity, std::string prefix, Sink sink)
    : capacity_(capacity), prefix_(std::move(prefix)), sink_(std::move(sink)), writer_([this] { run(); }) {}

CdnLogQueue::~CdnLogQueue() {
    {
        std::lock_guard<std::mutex> lock(m_);
        stopping_ = true;
    }
    wake_.notify_all();
    writer_.join();
}

bool CdnLogQueue::push(std::string line) {
    {
        std::lock_guard<std::mutex> lock(m_);
        if (lines_.size() >= capacity_) {
            ++dropped_;
            return false;
        }
        lines_.push_back(std::move(line));
    }
    wake_.notify_one();
    return true;
}

bool CdnLogQueue::flush(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(m_);
    return idle_.wait_for(lock, limit, [&] { return lines_.empty() && !writing_ && reported_ == dropped_; });
}

size_t CdnLogQueue::dropped() const {
    std::lock_guard<std::mutex> lock(m_);
    return dropped_;
}

void CdnLogQueue::run() {
    std::unique_lock<std::mutex> lock(m_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || !lines_.empty() || reported_ != dropped_; });
        if (lines_.empty() && reported_ == dropped_) break;  // stopping with nothing left
        std::string line;
        if (!lines_.empty()) {
            line = std::move(lines_.front());
            lines_.pop_front();
        } else {
            // Said only once the queue has drained, so it follows the lines that were kept.
            line = std::to_string(dropped_ - reported_) + " log lines dropped: the log output was too slow";
            reported_ = dropped_;
        }
        writing_ = true;
        lock.unlock();
        sink_(prefix_ + line + "\n");
        lock.lock();
        writing_ = false;
        idle_.notify_all();
    }
    idle_.notify_all();
}

bool writeToStdout(const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(STDOUT_FILENO, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

namespace {

// Never destroyed: its writer may still be blocked on a stalled sink when the program ends.
CdnLogQueue& serverLog() {
    static CdnLogQueue* log = new CdnLogQueue(4096, "beatway-cdn: ", writeToStdout);
    return *log;
}

}  // namespace

void cdnLog(const std::string& line) { serverLog().push(line); }

bool flushCdnLog(std::chrono::milliseconds limit) { return serverLog().flush(limit); }

}  // namespace bw::cdn
