#include "rank_redis_server.h"

namespace bw::test {

bool RankRedisServer::start(std::string& error) {
    // The port is only known free a moment before redis takes it, so a lost race is tried again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        port_ = freeLoopbackPort();
        if (!process_.start("redis-server", {"--port", std::to_string(port_), "--bind", "127.0.0.1", "--save", "",
                                             "--appendonly", "no", "--protected-mode", "yes"})) {
            error = "cannot run redis-server (scripts/deps.sh installs it)";
            return false;
        }
        if (!process_.waitForLine("Ready to accept connections", 10.0).empty()) return true;
        process_.stop();
    }
    error = "redis-server did not start:\n" + process_.output();
    return false;
}

}  // namespace bw::test
