// A plain-HTTP leaderboard stand-in on 127.0.0.1 for the leaderboard tests:
// each connection's request (head and body) is recorded and answered with the
// raw bytes `answer` makes for it, then closed. While held, answers wait until
// released, which is how a slow server is played. Stopped when destroyed.
#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bw::test {

class RankFakeServer {
public:
    using Answer = std::function<std::string(const std::string& request)>;

    explicit RankFakeServer(Answer answer);
    ~RankFakeServer();
    RankFakeServer(const RankFakeServer&) = delete;
    RankFakeServer& operator=(const RankFakeServer&) = delete;

    // 0 when the socket could not be opened.
    int port() const { return port_; }
    // The server base, "http://127.0.0.1:PORT/".
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::vector<std::string> requests() const;
    // The body of request `i` (after the blank line), "" when there is none.
    std::string body(size_t i) const;
    void hold();
    void release();
    void stop();

    // "HTTP/1.1 200 OK" with a Content-Length and `body` (JSON).
    static std::string ok(const std::string& body);

private:
    void serveOne(int fd);

    Answer answer_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex m_;
    std::condition_variable released_;
    bool held_ = false;
    std::vector<std::string> requests_;
};

// A loopback port on which nothing listens: a connection is refused at once.
int deadLoopbackPort();

}  // namespace bw::test
