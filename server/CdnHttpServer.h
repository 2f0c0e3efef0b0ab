// The content server's HTTP side, on cpp-httplib's TLS server. What the
// library leaves open is closed here: every connection takes a place in a
// bounded pool and at most its address's share (more are closed at once); the
// handshake and the request head share one deadline and one size limit; each
// connection answers one request, with the router's answer, and closes.
#pragma once
#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "CdnRouter.h"
#include "CdnServer.h"

namespace bw::cdn {

class CdnHttpServer : public httplib::SSLServer {
public:
    // Loads the certificate and key; when is_valid() is false, `tlsError` says why.
    CdnHttpServer(const CdnServerOptions& options, std::string& tlsError);

    // Binds the listening socket (port 0: any free one); false with `error`.
    bool open(std::string& error, int& boundPort);
    // Stops accepting; safe from any thread, before or while the server listens.
    void stopAccepting();
    // Ends the waits of the connections still open.
    void abortConnections() { aborting_ = true; }

private:
    bool process_and_close_socket(socket_t sock) override;
    void serveConnection(int sock, const std::string& address);
    HandlerResponse answer(const httplib::Request& req, httplib::Response& res);
    HandlerResponse describeError(const httplib::Request& req, httplib::Response& res);
    void log(const httplib::Request& req, const httplib::Response& res);
    // Takes or gives back a connection of `address`'s share.
    bool takeShare(const std::string& address);
    void giveShare(const std::string& address);

    const CdnServerOptions options_;
    const CdnRouter router_;
    std::atomic<bool> aborting_{false};
    std::mutex sharesMutex_;
    std::map<std::string, int> shares_;  // open connections by client address
};

}  // namespace bw::cdn
