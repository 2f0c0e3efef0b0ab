// A worker thread that runs functions after a delay of real time, the way an SDK's
// own threads raise their notices outside the game's frame.
#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace bw {

class AdTimerThread {
public:
    AdTimerThread();
    // Stops the thread; functions not yet due never run.
    ~AdTimerThread();
    AdTimerThread(const AdTimerThread&) = delete;
    AdTimerThread& operator=(const AdTimerThread&) = delete;

    // Runs fn on the worker thread once `delaySeconds` of real time have passed.
    void post(double delaySeconds, std::function<void()> fn);

private:
    void loop();

    using TimePoint = std::chrono::steady_clock::time_point;
    std::mutex m_;
    std::condition_variable cv_;
    std::multimap<TimePoint, std::function<void()>> due_;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace bw
