// The leaderboard's HTTP side, on cpp-httplib: POST NAME or PREFIX/NAME for the
// three request names. What the library leaves open is closed here: a bounded
// pool (connections beyond it are answered 503 at once), a deadline for each
// request's head and body (a client sending a byte a second is cut off), an idle
// limit between keep-alive requests, and bodies over the limit refused from their
// Content-Length before any of them is read.
#pragma once
#include <httplib.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

#include "RankProtocol.h"

namespace bw::rank {

struct RankHttpOptions {
    int threads = 64;             // connections served at once
    int maxQueue = 256;           // accepted connections waiting for a thread
    int headerTimeoutMs = 10000;  // from a request's first byte to its whole body
    int idleTimeoutMs = 5000;     // a kept-alive connection waiting for its next request
    int ioTimeoutMs = 5000;       // one write, or one read within the request's deadline
    size_t maxBodyBytes = 4096;
    size_t maxRequestsPerConnection = 10000;
};

class RankHttpServer : public httplib::Server {
public:
    using Answer = std::function<std::string(ServerInterface, const std::string&)>;

    RankHttpServer(const RankHttpOptions& options, Answer answer);

    // Binds HOST:PORT (port 0: any free one); false with `error`.
    bool open(const std::string& host, int port, std::string& error);
    int port() const { return port_; }
    // Serves until shutdown(); returns when the last connection has ended.
    void serve();
    // Safe from any thread.
    void shutdown();

private:
    bool process_and_close_socket(socket_t sock) override;
    // Waits for the next request on a kept-alive connection; false when idle too long or stopping.
    bool awaitRequest(socket_t sock) const;

    const RankHttpOptions options_;
    Answer answer_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
};

}  // namespace bw::rank
