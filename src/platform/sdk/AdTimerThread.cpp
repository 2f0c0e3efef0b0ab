#include "platform/sdk/AdTimerThread.h"

#include <cmath>

#include "platform/core/Log.h"

namespace bw {

// The worker uses the other members at once, so worker_ must stay the last one declared.
AdTimerThread::AdTimerThread() : worker_([this] { loop(); }) {}

AdTimerThread::~AdTimerThread() {
    {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
    }
    cv_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void AdTimerThread::post(double delaySeconds, std::function<void()> fn) {
    if (!std::isfinite(delaySeconds) || delaySeconds < 0) delaySeconds = 0;
    auto at = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                     std::chrono::duration<double>(delaySeconds));
    {
        std::lock_guard<std::mutex> lock(m_);
        due_.emplace(at, std::move(fn));
    }
    cv_.notify_all();
}

void AdTimerThread::loop() {
    std::unique_lock<std::mutex> lock(m_);
    while (!stop_) {
        if (due_.empty()) {
            cv_.wait(lock);
            continue;
        }
        auto first = due_.begin();
        // A wake-up before the time may mean that an earlier entry was posted, so the choice
        // starts over.
        if (cv_.wait_until(lock, first->first) == std::cv_status::no_timeout && !stop_) continue;
        if (stop_) break;
        first = due_.begin();
        if (first == due_.end() || first->first > std::chrono::steady_clock::now()) continue;
        auto fn = std::move(first->second);
        due_.erase(first);
        // Unlocked, so that fn may itself call post() without deadlock.
        lock.unlock();
        try {
            fn();
        } catch (const std::exception& e) {
            Log::error(std::string("AdTimerThread: ") + e.what());
        }
        lock.lock();
    }
}

}  // namespace bw
