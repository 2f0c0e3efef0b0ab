// The content server's network side: one listening socket polled by the
// caller's thread, TLS through OpenSSL, and one short-lived thread per
// connection, at most `maxConnections` at a time (more are closed at once).
// Every connection answers one request and closes.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace bw::cdn {

struct CdnServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0 = any free port; port() tells which
    std::string root, certFile, keyFile, signingKey;
    int maxConnections = 32;
    int ioTimeoutSeconds = 10;    // a read or write that waits longer ends the connection
    int headTimeoutSeconds = 20;  // the whole request head must arrive within this
};

class CdnServer {
public:
    explicit CdnServer(CdnServerOptions options);
    ~CdnServer();
    CdnServer(const CdnServer&) = delete;
    CdnServer& operator=(const CdnServer&) = delete;

    // Loads the certificate and key and starts listening; false with `error` set when it cannot.
    bool open(std::string& error);
    // The port listened on, once open.
    int port() const { return port_; }
    // Accepts and serves until shouldStop() answers true (asked about ten times a second),
    // then waits a bounded time for the connections still open.
    void serve(const std::function<bool()>& shouldStop);

    struct Shared;

private:
    CdnServerOptions options_;
    std::shared_ptr<Shared> shared_;
    int listenFd_ = -1;
    int port_ = 0;
};

// Writes one line of the server's log to stdout (thread-safe, flushed).
void cdnLog(const std::string& line);

}  // namespace bw::cdn
