// A loopback socket that accepts connections and never sends a byte: a
// server that hangs. Closes everything when stopped or destroyed.
#pragma once
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace bw::test {

class StallServer {
public:
    StallServer();
    ~StallServer();
    StallServer(const StallServer&) = delete;
    StallServer& operator=(const StallServer&) = delete;

    // The port on 127.0.0.1; 0 when the socket could not be opened.
    int port() const { return port_; }
    // Connections accepted so far.
    int accepted() const { return accepted_; }
    void stop();

private:
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::vector<int> held_;
    std::thread thread_;
};

}  // namespace bw::test
