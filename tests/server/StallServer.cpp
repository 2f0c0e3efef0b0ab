/*
 * Accepts connections on one thread and holds them open unread until stop(), which joins that
 * thread before touching held_, as no lock guards the list.
 */
#include "StallServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "LoopbackSocket.h"

namespace bw::test {

StallServer::StallServer() {
    listenFd_ = listenOnLoopback(8, port_);
    if (listenFd_ < 0) return;
    thread_ = std::thread([this] {
        while (!stop_) {
            pollfd p{listenFd_, POLLIN, 0};
            // The 20 ms limit bounds how long an idle loop takes to notice stop_.
            if (poll(&p, 1, 20) <= 0) continue;
            int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            held_.push_back(fd);
            ++accepted_;
        }
    });
}

void StallServer::stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (int fd : held_) close(fd);
    held_.clear();
    if (listenFd_ >= 0) close(listenFd_);
    listenFd_ = -1;
}

StallServer::~StallServer() { stop(); }

}  // namespace bw::test
