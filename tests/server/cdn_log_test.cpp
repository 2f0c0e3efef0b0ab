// The content server's log queue: a request never waits for the sink, and a
// sink that stalls costs counted lines, not requests.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "CdnLog.h"

namespace bw::cdn {
namespace {
using namespace std::chrono_literals;

// A sink that takes lines only while its gate is open.
struct GatedSink {
    std::mutex m;
    std::condition_variable cv;
    bool open = false, entered = false;
    std::vector<std::string> written;
    CdnLogQueue::Sink sink() {
        return [this](const std::string& line) {
            std::unique_lock<std::mutex> lock(m);
            entered = true;
            cv.notify_all();
            cv.wait(lock, [&] { return open; });
            written.push_back(line);
            return true;
        };
    }
    bool waitEntered() {
        std::unique_lock<std::mutex> lock(m);
        return cv.wait_for(lock, 2s, [&] { return entered; });
    }
    void setOpen() {
        std::lock_guard<std::mutex> lock(m);
        open = true;
        cv.notify_all();
    }
};

TEST(CdnLogQueueTest, AStalledSinkDropsAndCountsLinesWithoutBlockingAnyone) {
    GatedSink gate;
    CdnLogQueue log(4, "cdn: ", gate.sink());
    EXPECT_TRUE(log.push("line 0"));
    ASSERT_TRUE(gate.waitEntered());
    // The writer is stalled in the sink with line 0: four lines fill the queue, the rest are dropped.
    std::future<std::vector<bool>> pushed = std::async(std::launch::async, [&] {
        std::vector<bool> kept;
        for (int i = 1; i <= 7; ++i) kept.push_back(log.push("line " + std::to_string(i)));
        return kept;
    });
    bool returned = pushed.wait_for(2s) == std::future_status::ready;
    EXPECT_FALSE(log.flush(50ms));
    gate.setOpen();
    ASSERT_TRUE(returned) << "a push waited for the stalled sink";
    EXPECT_EQ(pushed.get(), (std::vector<bool>{true, true, true, true, false, false, false}));
    EXPECT_EQ(log.dropped(), 3u);
    ASSERT_TRUE(log.flush(2s));
    std::lock_guard<std::mutex> lock(gate.m);
    EXPECT_EQ(gate.written,
              (std::vector<std::string>{"cdn: line 0\n", "cdn: line 1\n", "cdn: line 2\n", "cdn: line 3\n",
                                        "cdn: line 4\n", "cdn: 3 log lines dropped: the log output was too slow\n"}));
}

TEST(CdnLogQueueTest, LinesKeepTheirOrderAndAFlushWaitsForThem) {
    std::vector<std::string> written;
    {
        CdnLogQueue log(1000, "", [&](const std::string& line) {
            written.push_back(line);
            return true;
        });
        for (int i = 0; i < 500; ++i) log.push(std::to_string(i));
        ASSERT_TRUE(log.flush(2s));
        EXPECT_EQ(log.dropped(), 0u);
    }
    ASSERT_EQ(written.size(), 500u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(written[static_cast<size_t>(i)], std::to_string(i) + "\n");
}

}  // namespace
}  // namespace bw::cdn
