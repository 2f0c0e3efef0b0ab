// A TLS server on 127.0.0.1 for client tests: each connection's request (head
// and body) is recorded and answered with the raw bytes `answer` makes for
// it, then the connection is closed; a trickling server sends the answer's
// tail a byte at a time. Stopped by the test or when destroyed.
#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TestCert.h"

namespace bw::test {

class CannedTlsServer {
public:
    using Answer = std::function<std::string(const std::string& request)>;

    CannedTlsServer(const TestCert& cert, Answer answer);
    ~CannedTlsServer();
    CannedTlsServer(const CannedTlsServer&) = delete;
    CannedTlsServer& operator=(const CannedTlsServer&) = delete;

    // The port on 127.0.0.1; 0 when the server could not start.
    int port() const { return port_; }
    std::string hostPort() const { return "127.0.0.1:" + std::to_string(port_); }
    // The requests received so far, head and body.
    std::vector<std::string> requests() const;
    // From now on every answer's first `head` bytes go at once and each further byte
    // `everyMs` later: a server that is never silent long enough to look stalled.
    void trickleAfter(size_t head, int everyMs) {
        trickleHead_ = head;
        trickleMs_ = everyMs;
    }
    // Answers the client hung up on before they were complete.
    int hangUps() const { return hangUps_; }
    void stop();

    // "HTTP/1.1 STATUS X" with a Content-Length and `body`.
    static std::string reply(int status, const std::string& body, const std::string& extraHeaders = "");

private:
    void serveOne(int fd);

    Answer answer_;
    void* ctx_ = nullptr;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<size_t> trickleHead_{0};
    std::atomic<int> trickleMs_{0};
    std::atomic<int> hangUps_{0};
    std::thread thread_;
    mutable std::mutex m_;
    std::vector<std::string> requests_;
};

}  // namespace bw::test
