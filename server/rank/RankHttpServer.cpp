#include "RankHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace bw::rank {
namespace {

using Clock = std::chrono::steady_clock;

// Slices of every wait, so a stopping server is not held by a quiet client.
constexpr int kSliceMs = 100;

// Set while the accept thread hands a connection it has no room for: it is answered 503 and closed.
thread_local bool t_refuse = false;
// Set by a request whose unread body must not be taken for the next request.
thread_local bool t_closeAfter = false;

// The pool: `threads` workers and at most `maxQueue` connections waiting for one.
class BoundedPool : public httplib::TaskQueue {
public:
    BoundedPool(int threads, int maxQueue) : maxQueue_(static_cast<size_t>(maxQueue)) {
        for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
    }
    void enqueue(std::function<void()> fn) override {
        {
            std::lock_guard<std::mutex> lock(m_);
            if (jobs_.size() < maxQueue_) {
                jobs_.push_back(std::move(fn));
                wake_.notify_one();
                return;
            }
        }
        // The job owns the socket, so it still runs: told to refuse, it only answers 503.
        t_refuse = true;
        fn();
        t_refuse = false;
    }
    void shutdown() override {
        {
            std::lock_guard<std::mutex> lock(m_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& t : workers_) t.join();
    }

private:
    void work() {
        while (true) {
            std::function<void()> fn;
            {
                std::unique_lock<std::mutex> lock(m_);
                wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) return;
                fn = std::move(jobs_.front());
                jobs_.pop_front();
            }
            fn();
        }
    }
    const size_t maxQueue_;
    std::mutex m_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

// Polls `sock` for `events` up to `ms`, in slices, giving up when `stopping`.
bool waitFor(int sock, short events, int ms, const std::atomic<bool>& stopping) {
    auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (!stopping) {
        int left =
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
        if (left <= 0) return false;
        pollfd p{sock, events, 0};
        int r = ::poll(&p, 1, std::min(left, kSliceMs));
        if (r > 0) return true;
        if (r < 0 && errno != EINTR) return false;
    }
    return false;
}

void address(int sock, bool peer, std::string& ip, int& port) {
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    if ((peer ? getpeername(sock, reinterpret_cast<sockaddr*>(&a), &len)
              : getsockname(sock, reinterpret_cast<sockaddr*>(&a), &len)) != 0)
        return;
    char text[INET6_ADDRSTRLEN] = "";
    if (a.ss_family == AF_INET) {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&a);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (a.ss_family == AF_INET6) {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&a);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    ip = text;
}

// A connection whose reads stop at the current request's deadline, however the
// bytes trickle in; the library's own stream only bounds each single read.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(int sock, int ioMs, const std::atomic<bool>& stopping)
        : sock_(sock), ioMs_(ioMs), stopping_(stopping) {}

    void setDeadline(Clock::time_point at) { deadline_ = at; }
    bool buffered() const { return off_ < len_; }

    bool is_readable() const override {
        if (buffered()) return true;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
        return left > 0 && waitFor(sock_, POLLIN, static_cast<int>(std::min<int64_t>(left, ioMs_)), stopping_);
    }
    bool is_writable() const override { return waitFor(sock_, POLLOUT, ioMs_, stopping_); }

    ssize_t read(char* ptr, size_t size) override {
        if (!buffered()) {
            if (!is_readable()) return -1;
            ssize_t n = ::recv(sock_, buf_, sizeof buf_, 0);
            if (n <= 0) return n;
            off_ = 0;
            len_ = static_cast<size_t>(n);
        }
        size_t n = std::min(size, len_ - off_);
        std::memcpy(ptr, buf_ + off_, n);
        off_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { address(sock_, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { address(sock_, false, ip, port); }
    socket_t socket() const override { return sock_; }

private:
    const int sock_;
    const int ioMs_;
    const std::atomic<bool>& stopping_;
    Clock::time_point deadline_ = Clock::now();
    char buf_[4096];
    size_t off_ = 0, len_ = 0;
};

// Closing with the refused body still unread would reset the connection and could
// lose the answer on its way: the sending side is closed first and what follows is
// read and dropped, for a bounded time and amount.
void lingerClose(int sock) {
    ::shutdown(sock, SHUT_WR);
    std::atomic<bool> never{false};
    char sink[4096];
    for (int i = 0; i < 16 && waitFor(sock, POLLIN, 500, never); ++i)
        if (::recv(sock, sink, sizeof sink, 0) <= 0) break;
}

const std::pair<const char*, ServerInterface> kRequests[] = {{"submitdatagetrank", ServerInterface::submitdatagetrank},
                                                             {"submitdata", ServerInterface::submitdata},
                                                             {"getallrank", ServerInterface::getallrank}};

}  // namespace

RankHttpServer::RankHttpServer(const RankHttpOptions& options, Answer answer)
    : options_(options), answer_(std::move(answer)) {
    new_task_queue = [this] { return new BoundedPool(options_.threads, options_.maxQueue); };
    set_payload_max_length(options_.maxBodyBytes);
    // The body limit is checked on the head, so a large body is never read.
    set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        bool chunked = req.has_header("Transfer-Encoding");
        bool tooLong = req.get_header_value<uint64_t>("Content-Length") > options_.maxBodyBytes;
        if (!chunked && !tooLong) return HandlerResponse::Unhandled;
        res.status = chunked ? 411 : 413;
        res.set_content(refusal(ServerCode::ParamError, chunked ? "send a Content-Length" : "the body is too long"),
                        "application/json");
        t_closeAfter = true;
        return HandlerResponse::Handled;
    });
    // Any path ending in a request name: servers behind a proxy are often given a prefix.
    Post(R"((?:/[A-Za-z0-9._~-]+)*/(submitdatagetrank|submitdata|getallrank))",
         [this](const httplib::Request& req, httplib::Response& res) {
             for (auto& [name, which] : kRequests) {
                 if (req.matches[1] == name) {
                     res.set_content(answer_(which, req.body), "application/json");
                     return;
                 }
             }
         });
}

bool RankHttpServer::open(const std::string& host, int port, std::string& error) {
    port_ = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    if (port_ <= 0) {
        error = "cannot listen on " + host + ":" + std::to_string(port);
        return false;
    }
    // The library's backlog is tiny; a burst of players connecting at once would wait a second for a retry.
    ::listen(svr_sock_, 1024);
    return true;
}

void RankHttpServer::serve() { listen_after_bind(); }

void RankHttpServer::shutdown() {
    stopping_ = true;
    stop();
}

bool RankHttpServer::awaitRequest(socket_t sock) const {
    return waitFor(sock, POLLIN, options_.idleTimeoutMs, stopping_);
}

bool RankHttpServer::process_and_close_socket(socket_t sock) {
    if (t_refuse) {
        static const char busy[] = "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(sock, busy, sizeof busy - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    } else {
        int on = 1;
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        DeadlineStream stream(sock, options_.ioTimeoutMs, stopping_);
        for (size_t n = 0; n < options_.maxRequestsPerConnection && !stopping_; ++n) {
            if (!stream.buffered() && !awaitRequest(sock)) break;
            stream.setDeadline(Clock::now() + std::chrono::milliseconds(options_.headerTimeoutMs));
            bool closed = false;
            t_closeAfter = false;
            bool last = n + 1 == options_.maxRequestsPerConnection;
            if (!process_request(stream, last, closed, nullptr) || closed) break;
            if (t_closeAfter) {
                lingerClose(sock);
                break;
            }
        }
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
}

}  // namespace bw::rank
