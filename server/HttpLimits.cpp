#include "HttpLimits.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace bw::http {
namespace {

// Slices of every wait, so a stopping server is not held by a quiet client.
constexpr int kSliceMs = 100;

// Set while the accepting thread runs a job it has no room for.
thread_local bool t_refusing = false;
// The pool whose place the job on this thread still holds.
thread_local BoundedTaskQueue* t_holder = nullptr;

}  // namespace

bool waitForSocket(int sock, short events, int ms, const std::atomic<bool>& stopping) {
    auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (!stopping) {
        int left = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count());
        if (left <= 0) return false;
        pollfd p{sock, events, 0};
        int r = ::poll(&p, 1, std::min(left, kSliceMs));
        if (r > 0) return true;
        if (r < 0 && errno != EINTR) return false;
    }
    return false;
}

void socketAddress(int sock, bool peer, std::string& ip, int& port) {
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

void lingerClose(int sock) {
    ::shutdown(sock, SHUT_WR);
    std::atomic<bool> never{false};
    char sink[4096];
    for (int i = 0; i < 16 && waitForSocket(sock, POLLIN, 500, never); ++i)
        if (::recv(sock, sink, sizeof sink, 0) <= 0) break;
}

BoundedTaskQueue::BoundedTaskQueue(int threads, int maxQueue) : places_(static_cast<size_t>(threads + maxQueue)) {
    for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

void BoundedTaskQueue::enqueue(std::function<void()> fn) {
    {
        std::lock_guard<std::mutex> lock(m_);
        if (taken_ < places_) {
            ++taken_;
            jobs_.push_back(std::move(fn));
            wake_.notify_one();
            return;
        }
    }
    // The job owns the socket, so it still runs: told to refuse, it only turns the client away.
    t_refusing = true;
    fn();
    t_refusing = false;
}

void BoundedTaskQueue::shutdown() {
    {
        std::lock_guard<std::mutex> lock(m_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

bool BoundedTaskQueue::refusing() { return t_refusing; }

void BoundedTaskQueue::releasePlace() {
    if (!t_holder) return;
    t_holder->release();
    t_holder = nullptr;
}

void BoundedTaskQueue::release() {
    std::lock_guard<std::mutex> lock(m_);
    --taken_;
}

void BoundedTaskQueue::work() {
    while (true) {
        std::function<void()> fn;
        {
            std::unique_lock<std::mutex> lock(m_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            fn = std::move(jobs_.front());
            jobs_.pop_front();
        }
        t_holder = this;
        fn();
        releasePlace();
    }
}

DeadlineStream::DeadlineStream(int sock, int ioMs, const std::atomic<bool>& stopping)
    : sock_(sock), ioMs_(ioMs), stopping_(stopping) {}

void DeadlineStream::setDeadline(Clock::time_point at, size_t maxBytes) {
    deadline_ = at;
    left_ = maxBytes;
    timedOut_ = false;
    overran_ = false;
}

bool DeadlineStream::awaitReadable() const {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
    if (left > 0 && waitForSocket(sock_, POLLIN, static_cast<int>(std::min<int64_t>(left, ioMs_)), stopping_))
        return true;
    if (Clock::now() >= deadline_) timedOut_ = true;
    return false;
}

bool DeadlineStream::awaitWritable() const { return waitForSocket(sock_, POLLOUT, ioMs_, stopping_); }

bool DeadlineStream::is_readable() const { return buffered() || awaitReadable(); }

bool DeadlineStream::is_writable() const { return awaitWritable(); }

ssize_t DeadlineStream::receive(char* buf, size_t size) {
    if (!awaitReadable()) return -1;
    return ::recv(sock_, buf, size, 0);
}

ssize_t DeadlineStream::transmit(const char* ptr, size_t size) {
    if (!awaitWritable()) return -1;
    return ::send(sock_, ptr, size, MSG_NOSIGNAL);
}

ssize_t DeadlineStream::read(char* ptr, size_t size) {
    if (left_ == 0) {
        overran_ = true;
        return 0;
    }
    if (off_ >= len_) {
        ssize_t n = receive(buf_, sizeof buf_);
        if (n <= 0) return n;
        off_ = 0;
        len_ = static_cast<size_t>(n);
    }
    size_t n = std::min({size, len_ - off_, left_});
    std::memcpy(ptr, buf_ + off_, n);
    off_ += n;
    left_ -= n;
    return static_cast<ssize_t>(n);
}

ssize_t DeadlineStream::write(const char* ptr, size_t size) { return transmit(ptr, size); }

void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const { socketAddress(sock_, true, ip, port); }

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const { socketAddress(sock_, false, ip, port); }

}  // namespace bw::http
