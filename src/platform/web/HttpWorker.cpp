#include "platform/web/HttpWorker.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/web/HttpRequest.h"
#include "platform/web/HttpTransfer.h"

namespace bw {
namespace {

// How long the thread sleeps on quiet sockets: short enough to notice a stall in time,
// long enough to cost nothing. New and removed transfers wake it at once.
constexpr int kBusyWaitMs = 100;
constexpr int kIdleWaitMs = 1000;

}  // namespace

HttpWorker::HttpWorker() : stallSeconds_(HttpLimits::defaultStallSeconds) {
    multi_ = curl_multi_init();
    if (!multi_) {
        Log::error("HttpClient: cannot make the transfer pool; every request will fail");
        return;
    }
    thread_ = std::thread([this] { run(); });
}

HttpWorker::~HttpWorker() {
    if (!multi_) return;
    {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    for (auto& [handle, t] : running_) curl_multi_remove_handle(multi_, handle);
    running_.clear();
    curl_multi_cleanup(multi_);
}

void HttpWorker::add(std::shared_ptr<HttpTransfer> transfer) {
    {
        std::lock_guard<std::mutex> lock(m_);
        adds_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(multi_);
}

void HttpWorker::remove(const std::shared_ptr<HttpTransfer>& transfer) {
    std::unique_lock<std::mutex> lock(m_);
    auto waiting = std::find(adds_.begin(), adds_.end(), transfer);
    if (waiting != adds_.end()) {
        // Never seen by the thread: nothing to wait for.
        adds_.erase(waiting);
        lock.unlock();
        transfer->closeFile();
        return;
    }
    removes_.push_back(transfer);
    uint64_t ticket = ++removesAsked_;
    curl_multi_wakeup(multi_);
    removed_.wait(lock, [&] { return removesDone_ >= ticket || stop_; });
}

void HttpWorker::run() {
    std::vector<std::shared_ptr<HttpTransfer>> taken;
    while (true) {
        {
            std::lock_guard<std::mutex> lock(m_);
            if (stop_) break;
            taken.swap(adds_);
            takeRemovals();
        }
        begin(taken);
        int active = 0;
        curl_multi_perform(multi_, &active);
        collectFinished();
        failStalled();
        curl_multi_poll(multi_, nullptr, 0, running_.empty() ? kIdleWaitMs : kBusyWaitMs, nullptr);
    }
    // Whoever still waits for a removal is let go: the pool is emptied by the destructor.
    removed_.notify_all();
}

void HttpWorker::begin(std::vector<std::shared_ptr<HttpTransfer>>& taken) {
    // Out of the lock, so settling a refused one may take it; a removal asked meanwhile is
    // done on the next round, once these run.
    for (auto& t : taken) {
        t->startEmptying();
        CURLMcode rc = curl_multi_add_handle(multi_, t->handle());
        if (rc != CURLM_OK) {
            t->fail(HttpFailure::Setup, curl_multi_strerror(rc));
            settle(*t);
            continue;
        }
        running_.emplace(t->handle(), std::move(t));
    }
    taken.clear();
}

void HttpWorker::takeRemovals() {
    for (auto& t : removes_) {
        auto it = running_.find(t->handle());
        if (it != running_.end()) {
            curl_multi_remove_handle(multi_, it->first);
            running_.erase(it);
        }
        t->closeFile();
    }
    removes_.clear();
    removesDone_ = removesAsked_;
    removed_.notify_all();
}

void HttpWorker::retire(CURL* handle) {
    auto it = running_.find(handle);
    if (it == running_.end()) return;
    std::shared_ptr<HttpTransfer> t = std::move(it->second);
    running_.erase(it);
    curl_multi_remove_handle(multi_, handle);
    settle(*t);
}

void HttpWorker::settle(HttpTransfer& transfer) {
    // The last close of a file emptied and written again can make the filesystem write all of
    // it out before it returns (ext4 does): a second descriptor keeps that until the answer is
    // out. The file's own close still reports every write that failed.
    int lastReference = transfer.shareFileDescriptor();
    transfer.settle();
    // Taking the lock orders this wake-up after a waiter's last look at the transfers.
    { std::lock_guard<std::mutex> lock(m_); }
    settled_.notify_all();
    if (lastReference >= 0) ::close(lastReference);
}

bool HttpWorker::waitUntilSettled(const std::vector<HttpTransfer*>& transfers, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(m_);
    return settled_.wait_for(lock, limit, [&] {
        return stop_ || std::all_of(transfers.begin(), transfers.end(), [](HttpTransfer* t) { return t->settled(); });
    });
}

void HttpWorker::collectFinished() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = running_.find(msg->easy_handle);
        if (it == running_.end()) continue;
        it->second->finishFromCurl(msg->data.result);
        retire(msg->easy_handle);
    }
}

void HttpWorker::failStalled() {
    const double limit = stallSeconds_.load(std::memory_order_relaxed);
    const auto now = HttpTransfer::Clock::now();
    std::vector<CURL*> stalled;
    for (auto& [handle, t] : running_)
        if (t->idleSeconds(now) >= limit) stalled.push_back(handle);
    for (CURL* handle : stalled) {
        running_.at(handle)->fail(HttpFailure::Stalled,
                                  "nothing received for " + std::to_string(static_cast<int>(limit)) + " s");
        retire(handle);
    }
}

}  // namespace bw
