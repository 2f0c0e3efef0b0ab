// What cpp-httplib leaves open for a server on the open network, shared by the
// content and leaderboard servers: a bounded pool (a connection with no room is
// refused at once instead of waiting in a queue without end) and a connection
// stream whose reads stop at the current request's deadline however slowly the
// bytes trickle in (the library's own stream only bounds each single read).
#pragma once
#include <httplib.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bw::http {

using Clock = std::chrono::steady_clock;

// Polls `sock` for `events` up to `ms`, in short slices, giving up as soon as `stopping` is set.
bool waitForSocket(int sock, short events, int ms, const std::atomic<bool>& stopping);

// The local or remote address of `sock`.
void socketAddress(int sock, bool peer, std::string& ip, int& port);

// Closing with unread bytes from the client resets the connection and can lose the answer on its
// way: the sending side is closed first and what still comes is read and dropped, for a bounded
// time and amount.
void lingerClose(int sock);

// `threads` workers and room for `maxQueue` more accepted connections waiting for one. A
// connection without room still runs its job, on the accepting thread, where refusing() is true:
// the job then only refuses the connection.
class BoundedTaskQueue : public httplib::TaskQueue {
public:
    BoundedTaskQueue(int threads, int maxQueue);
    void enqueue(std::function<void()> fn) override;
    void shutdown() override;

    // Whether the calling thread runs a job that found no room.
    static bool refusing();
    // Gives the calling job's place back before the job ends (once it has answered, so that a
    // client that asks again at once finds room); the job's end does it otherwise.
    static void releasePlace();

private:
    void work();
    void release();

    const size_t places_;  // jobs running or waiting, at most
    std::mutex m_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    size_t taken_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

// A plain connection whose reads end at the current request's deadline; the
// protected members let a transport (TLS) replace the socket reads and writes.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(int sock, int ioMs, const std::atomic<bool>& stopping);

    // Starts a request: its reads end at `at`, and at most `maxBytes` are handed out for it
    // (past them the connection reads as ended, and overran() tells).
    void setDeadline(Clock::time_point at, size_t maxBytes = std::numeric_limits<size_t>::max());
    // Whether bytes of the connection are already received and not yet read.
    bool buffered() const { return off_ < len_ || pending(); }
    // Whether a read of the current request waited past its deadline.
    bool timedOut() const { return timedOut_; }
    // Whether the current request went past its byte limit.
    bool overran() const { return overran_; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return sock_; }

protected:
    // One read from the connection: the bytes, 0 at its end, -1 on failure or at the deadline.
    virtual ssize_t receive(char* buf, size_t size);
    // One write to the connection: the bytes written, -1 on failure or after the write time-out.
    virtual ssize_t transmit(const char* ptr, size_t size);
    // Bytes the transport holds already (decrypted, say) that a poll of the socket cannot see.
    virtual bool pending() const { return false; }
    // Waits until the socket is readable, at most until the deadline (then timedOut() is set).
    bool awaitReadable() const;
    // Waits until the socket is writable, at most the write time-out.
    bool awaitWritable() const;

    const int sock_;

private:
    const int ioMs_;
    const std::atomic<bool>& stopping_;
    Clock::time_point deadline_ = Clock::now();
    size_t left_ = std::numeric_limits<size_t>::max();
    mutable bool timedOut_ = false;
    bool overran_ = false;
    char buf_[4096];
    size_t off_ = 0, len_ = 0;
};

}  // namespace bw::http
