// A relay on 127.0.0.1 in front of another loopback server that, while
// cutting, hangs up once a set number of the server's bytes have reached the
// client: a connection lost half-way through a download. TLS passes through
// untouched. Serves one connection at a time, at most `maxConnections`, each
// for at most 20 s; stops with the object.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace bw::test {

class CutProxy {
public:
    CutProxy(int targetPort, int64_t cutAfterBytes, int maxConnections = 8);
    ~CutProxy();
    CutProxy(const CutProxy&) = delete;
    CutProxy& operator=(const CutProxy&) = delete;

    // The port on 127.0.0.1; 0 when the socket could not be opened.
    int port() const { return port_; }
    // "127.0.0.1:PORT".
    std::string hostPort() const { return "127.0.0.1:" + std::to_string(port_); }
    // From now on connections are relayed whole (or cut after `bytes` when >= 0).
    void setCut(int64_t bytes) { cutAfter_ = bytes; }
    // Connections cut so far.
    int cuts() const { return cuts_; }
    void stop();

private:
    void relay(int client);

    int targetPort_;
    std::atomic<int64_t> cutAfter_;
    int maxConnections_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> cuts_{0};
    std::thread thread_;
};

}  // namespace bw::test
