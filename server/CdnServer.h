// The content server's network side: one listening socket polled by the
// caller's thread, TLS through OpenSSL, and one short-lived thread per
// connection, at most `maxConnections` at a time and `maxConnectionsPerAddress`
// from one client address (more are closed at once). Every connection answers
// one request and closes.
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
    int maxConnectionsPerAddress = 8;  // so that one client cannot hold every slot
    int headTimeoutMs = 10000;         // the TLS handshake and the whole request head must arrive within this
    int ioTimeoutMs = 10000;           // then a read or write of the answer that waits longer ends the connection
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

}  // namespace bw::cdn
