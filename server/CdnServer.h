// The content server's network side, on cpp-httplib's TLS server: a pool of
// `maxConnections` workers, each connection taking one (more are closed at
// once, as are those beyond `maxConnectionsPerAddress` from one client
// address). Every connection answers one request and closes.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace bw::cdn {

class CdnHttpServer;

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
    // Accepts and serves until shouldStop() answers true (asked about ten times a second), then
    // gives the connections still open at most headTimeoutMs + ioTimeoutMs to end.
    void serve(const std::function<bool()>& shouldStop);

private:
    CdnServerOptions options_;
    std::unique_ptr<CdnHttpServer> http_;
    int port_ = 0;
};

}  // namespace bw::cdn
