#include "CdnServer.h"

#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "CdnHttpServer.h"

namespace bw::cdn {

CdnServer::CdnServer(CdnServerOptions options) : options_(std::move(options)) {}

CdnServer::~CdnServer() = default;

bool CdnServer::open(std::string& error) {
    signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end the server
    std::string tlsError;
    http_ = std::make_unique<CdnHttpServer>(options_, tlsError);
    if (!http_->is_valid()) {
        error = tlsError.empty() ? "cannot make a TLS context" : tlsError;
        http_.reset();
        return false;
    }
    if (!http_->open(error, port_)) {
        http_.reset();
        return false;
    }
    return true;
}

void CdnServer::serve(const std::function<bool()>& shouldStop) {
    if (!http_) return;
    std::atomic<bool> done{false};
    std::thread listener([&] {
        http_->listen_after_bind();
        done = true;
    });
    while (!done && !shouldStop()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The library returns once the last connection has ended; each ends within its time-outs.
    auto giveUp = std::chrono::steady_clock::now() +
                  std::chrono::milliseconds(options_.headTimeoutMs + options_.ioTimeoutMs);
    while (!done) {
        http_->stopAccepting();
        if (std::chrono::steady_clock::now() >= giveUp) http_->abortConnections();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    listener.join();
}

}  // namespace bw::cdn
