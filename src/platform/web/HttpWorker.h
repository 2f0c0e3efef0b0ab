// The thread that moves every transfer's bytes: libcurl's multi interface,
// waiting on the sockets and writing bodies straight to their sinks, so a
// download runs at the network's pace whatever the frame rate. The main
// thread only hands transfers over and takes them back; finished ones are
// settled here and picked up by HttpClient on its next frame.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

typedef void CURL;
typedef void CURLM;

namespace bw {

class HttpTransfer;

class HttpWorker {
public:
    // Starts the thread; ok() is false when the transfer pool cannot be made.
    HttpWorker();
    // Stops and joins the thread; transfers still running are dropped unanswered.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    bool ok() const { return multi_ != nullptr; }
    // Hands over a prepared transfer; it is settled on this thread when it ends
    // (with Setup when the pool refuses it).
    void add(std::shared_ptr<HttpTransfer> transfer);
    // Takes a transfer back unanswered: when this returns the thread no longer
    // touches it and its file is closed.
    void remove(const std::shared_ptr<HttpTransfer>& transfer);
    // Waits until every one of `transfers` is settled or `limit` has passed; answers whether all are.
    bool waitUntilSettled(const std::vector<HttpTransfer*>& transfers, std::chrono::milliseconds limit);
    // Seconds without a byte after which a running transfer fails as Stalled.
    void setStallSeconds(double seconds) { stallSeconds_.store(seconds, std::memory_order_relaxed); }

private:
    void run();
    void takeRemovals();  // under the lock
    // Starts the transfers taken from the queue (out of the lock); empties `taken`.
    void begin(std::vector<std::shared_ptr<HttpTransfer>>& taken);
    void collectFinished();
    void failStalled();
    void retire(CURL* handle);            // off the pool and settled
    void settle(HttpTransfer& transfer);  // settles it and wakes whoever waits for answers

    CURLM* multi_ = nullptr;
    std::mutex m_;
    std::condition_variable removed_, settled_;
    std::vector<std::shared_ptr<HttpTransfer>> adds_, removes_;
    uint64_t removesAsked_ = 0, removesDone_ = 0;
    bool stop_ = false;
    std::atomic<double> stallSeconds_;
    std::map<CURL*, std::shared_ptr<HttpTransfer>> running_;  // the thread's own
    std::thread thread_;
};

}  // namespace bw
