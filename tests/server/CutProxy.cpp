/*
 * Passes bytes both ways between a client and a local server, and can break the connection after a
 * chosen number of server bytes. One thread accepts clients and relays each to its end before
 * taking the next. The cut limit and the count of cuts are atomics, so a test can change one and
 * read the other while the thread runs.
 */
#include "CutProxy.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "LoopbackSocket.h"

namespace bw::test {

CutProxy::CutProxy(int targetPort, int64_t cutAfterBytes, int maxConnections)
    : targetPort_(targetPort), cutAfter_(cutAfterBytes), maxConnections_(maxConnections) {
    listenFd_ = listenOnLoopback(8, port_);
    if (listenFd_ < 0) return;
    thread_ = std::thread([this] {
        for (int served = 0; !stop_ && served < maxConnections_;) {
            pollfd p{listenFd_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            ++served;
            relay(client);
            close(client);
        }
    });
}

void CutProxy::relay(int client) {
    int server = connectLoopback(targetPort_);
    if (server < 0) return;
    // Read once per connection, so setCut() affects later connections and not the one being
    // relayed.
    const int64_t cut = cutAfter_;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int64_t toClient = 0;
    char buf[16384];
    while (!stop_ && std::chrono::steady_clock::now() < until) {
        pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (poll(p, 2, 20) <= 0) continue;
        if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            ssize_t n = recv(client, buf, sizeof buf, 0);
            if (n <= 0 || send(server, buf, static_cast<size_t>(n), MSG_NOSIGNAL) != n) break;
        }
        if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            size_t room = sizeof buf;
            // Limits the read so that the client gets exactly the set number: with a cut at 20000,
            // a full read of 16384 leaves room for 3616.
            if (cut >= 0) room = static_cast<size_t>(std::min<int64_t>(room, cut - toClient));
            ssize_t n = room > 0 ? recv(server, buf, room, 0) : 0;
            if (n <= 0 || send(client, buf, static_cast<size_t>(n), MSG_NOSIGNAL) != n) break;
            toClient += n;
            if (cut >= 0 && toClient >= cut) {
                ++cuts_;
                break;
            }
        }
    }
    close(server);
}

void CutProxy::stop() {
    stop_ = true;
    // The thread uses listenFd_ until it ends, so the socket is closed after the join.
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) close(listenFd_);
    listenFd_ = -1;
}

CutProxy::~CutProxy() { stop(); }

}  // namespace bw::test
