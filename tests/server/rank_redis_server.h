// A Redis of the test's own: redis-server on 127.0.0.1 and a free port, nothing
// saved to disk, stopped when the object goes.
#pragma once
#include <string>

#include "rank_child_process.h"

namespace bw::test {

class RankRedisServer {
public:
    // Starts it and waits at most 10 s for it to accept connections; false with `error`.
    bool start(std::string& error);
    int port() const { return port_; }
    // "redis://127.0.0.1:PORT", as the leaderboard server's --store takes it.
    std::string storeSpec() const { return "redis://127.0.0.1:" + std::to_string(port_); }
    void stop() { process_.stop(); }

private:
    RankChildProcess process_;
    int port_ = 0;
};

}  // namespace bw::test
