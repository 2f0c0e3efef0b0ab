/*
 * Runs a small HTTP server on one background thread, which polls the listening socket and serves
 * one connection at a time from reading the request to closing the socket. The test thread and the
 * server thread share the request list and the held flag under one mutex, and a condition variable
 * wakes a waiting answer on release or stop. Stopping sets the flag, wakes the thread and joins it
 * before closing the listening socket, because the loop uses that descriptor until it ends.
 */
#include "rank_fake_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "LoopbackSocket.h"

namespace bw::test {
namespace {

size_t contentLength(const std::string& head) {
    for (const char* name : {"Content-Length:", "content-length:"}) {
        size_t at = head.find(name);
        // Both spellings are 15 characters long with the colon, and stoul skips the space after
        // it. Without the header the length is 0, so the request ends at the blank line.
        if (at != std::string::npos) return std::stoul(head.substr(at + 15));
    }
    return 0;
}

}  // namespace

std::string RankFakeServer::ok(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

RankFakeServer::RankFakeServer(Answer answer) : answer_(std::move(answer)) {
    // Sending to a client that has already hung up would otherwise kill the test process; now send
    // fails and the loop ends.
    signal(SIGPIPE, SIG_IGN);
    listenFd_ = listenOnLoopback(8, port_);
    if (listenFd_ < 0) {
        port_ = 0;
        return;
    }
    thread_ = std::thread([this] {
        while (!stop_) {
            pollfd p{listenFd_, POLLIN, 0};
            // The 20 ms limit brings the loop back to check stop_ even when nobody connects.
            if (poll(&p, 1, 20) <= 0) continue;
            int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) serveOne(fd);
        }
    });
}

void RankFakeServer::serveOne(int fd) {
    // A client that stalls holds up the single thread for at most 5 s per call.
    timeval tv{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    std::string raw;
    char buf[4096];
    while (true) {
        size_t headEnd = raw.find("\r\n\r\n");
        // A head of 100 bytes announcing a body of 20 is complete at 100 + 4 + 20 = 124 bytes.
        if (headEnd != std::string::npos && raw.size() >= headEnd + 4 + contentLength(raw.substr(0, headEnd))) break;
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        raw.append(buf, static_cast<size_t>(n));
    }
    {
        std::unique_lock<std::mutex> lock(m_);
        // Recorded before the wait, so a test can see that a request has arrived while its answer
        // is still held.
        requests_.push_back(raw);
        // A held answer waits at most 20 s, so a failing test never hangs.
        released_.wait_for(lock, std::chrono::seconds(20), [this] { return !held_ || stop_; });
    }
    // The callback runs on the server thread, without the lock and after any hold is over.
    std::string out = answer_(raw);
    size_t sent = 0;
    while (sent < out.size() && !stop_) {
        ssize_t w = send(fd, out.data() + sent, out.size() - sent, 0);
        if (w <= 0) break;
        sent += static_cast<size_t>(w);
    }
    close(fd);
}

std::vector<std::string> RankFakeServer::requests() const {
    std::lock_guard<std::mutex> lock(m_);
    // The copy is made under the lock, so the caller can index it while further requests are
    // added.
    return requests_;
}

std::string RankFakeServer::body(size_t i) const {
    std::vector<std::string> all = requests();
    if (i >= all.size()) return "";
    size_t at = all[i].find("\r\n\r\n");
    return at == std::string::npos ? "" : all[i].substr(at + 4);
}

void RankFakeServer::hold() {
    std::lock_guard<std::mutex> lock(m_);
    held_ = true;
}

void RankFakeServer::release() {
    {
        std::lock_guard<std::mutex> lock(m_);
        held_ = false;
    }
    released_.notify_all();
}

void RankFakeServer::stop() {
    {
        std::lock_guard<std::mutex> lock(m_);
        // Set under the mutex so that a waiting answer cannot miss the wake-up between its check
        // and its sleep. A second stop finds nothing to join or close, which lets the destructor
        // follow an explicit stop.
        stop_ = true;
    }
    released_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) close(listenFd_);
    listenFd_ = -1;
}

RankFakeServer::~RankFakeServer() { stop(); }

int deadLoopbackPort() {
    int port = 0;
    int fd = listenOnLoopback(1, port);
    if (fd < 0) return 0;
    // Listening briefly makes the system pick a free port; closing it leaves a port number that
    // refuses connections.
    close(fd);
    return port;
}

}  // namespace bw::test
