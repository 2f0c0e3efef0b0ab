#include "CdnHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>

#include "CdnLog.h"
#include "CdnTlsStream.h"
#include "HttpLimits.h"

namespace bw::cdn {
namespace {

using http::BoundedTaskQueue;
using HandlerResponse = httplib::Server::HandlerResponse;

// The longest request line (method, target and version) and the longest whole head accepted.
constexpr size_t kMaxRequestLine = 4096;
constexpr size_t kMaxRequestHead = 8192;

const char* reasonOf(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 414: return "URI Too Long";
        case 431: return "Request Header Fields Too Large";
        default: return "Error";
    }
}

// What one connection's request came to, for its answer, its log line and its close.
struct Exchange {
    CdnTlsStream* stream = nullptr;
    bool routed = false;  // the router answered it
    bool early = false;   // refused before or while its head was read: more of it may still come
    bool logged = false;
    CdnAnswer answer;
    long long bytes = 0;  // of a file sent
};

// The library calls the handlers on the thread that serves the connection.
thread_local Exchange* t_exchange = nullptr;

// The status of a head over a limit, 0 within them. A request line that did not end within the
// head's limit leaves no method.
int limitStatus(const httplib::Request& req, const CdnTlsStream& stream) {
    size_t line = req.method.size() + req.target.size() + req.version.size() + 2;
    if (line > kMaxRequestLine || (stream.overran() && req.method.empty())) return 414;
    return stream.overran() ? 431 : 0;
}

bool setUpTls(SSL_CTX& ctx, const CdnServerOptions& o, std::string& error) {
    SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION);
    if (SSL_CTX_use_certificate_chain_file(&ctx, o.certFile.c_str()) != 1) {
        error = "cannot read the certificate " + o.certFile;
        return false;
    }
    if (SSL_CTX_use_PrivateKey_file(&ctx, o.keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(&ctx) != 1) {
        error = "cannot read the key " + o.keyFile + " or it does not match the certificate";
        return false;
    }
    return true;
}

bool isNumericHost(const std::string& host) {
    in_addr v4{};
    in6_addr v6{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 || inet_pton(AF_INET6, host.c_str(), &v6) == 1;
}

void serveFile(Exchange& x, httplib::Response& res) {
    auto in = std::make_shared<std::ifstream>(x.answer.file, std::ios::binary | std::ios::ate);
    if (!*in) {
        res.status = 404;
        return;
    }
    auto size = static_cast<size_t>(in->tellg());
    if (size == 0) {
        res.set_content(std::string(), x.answer.contentType);
        return;
    }
    Exchange* px = &x;
    res.set_content_provider(size, x.answer.contentType,
                             [in, px](size_t offset, size_t length, httplib::DataSink& sink) {
                                 char buf[16384];
                                 in->seekg(static_cast<std::streamoff>(offset));
                                 in->read(buf, static_cast<std::streamsize>(std::min(length, sizeof buf)));
                                 std::streamsize got = in->gcount();
                                 if (got <= 0 || !sink.write(buf, static_cast<size_t>(got))) return false;
                                 px->bytes += got;
                                 return true;
                             });
}

}  // namespace

CdnHttpServer::CdnHttpServer(const CdnServerOptions& options, std::string& tlsError)
    : httplib::SSLServer([&](SSL_CTX& ctx) { return setUpTls(ctx, options, tlsError); }),
      options_(options),
      router_(options.root, options.signingKey) {
    new_task_queue = [this] { return new BoundedTaskQueue(options_.maxConnections, 0); };
    // The library's default would let a second server bind the same port and share its clients.
    set_socket_options([](socket_t sock) {
        int one = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    });
    set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) { return answer(req, res); });
    set_error_handler(HandlerWithResponse(
        [this](const httplib::Request& req, httplib::Response& res) { return describeError(req, res); }));
    set_logger([this](const httplib::Request& req, const httplib::Response& res) { log(req, res); });
}

bool CdnHttpServer::open(std::string& error, int& boundPort) {
    const std::string& host = options_.host;
    if (!isNumericHost(host)) {
        error = "the listen address must be a numeric host: " + host;
        return false;
    }
    boundPort = options_.port == 0 ? bind_to_any_port(host) : (bind_to_port(host, options_.port) ? options_.port : -1);
    if (boundPort <= 0) {
        error = "cannot listen on " + host + ":" + std::to_string(options_.port);
        return false;
    }
    // The library's backlog of five would turn a burst of players away.
    ::listen(svr_sock_, 64);
    return true;
}

void CdnHttpServer::stopAccepting() {
    // stop() does nothing before the server runs, and must not be called twice.
    if (is_running() && svr_sock_ != INVALID_SOCKET) stop();
}

bool CdnHttpServer::takeShare(const std::string& address) {
    std::lock_guard<std::mutex> lock(sharesMutex_);
    int& open = shares_[address];
    if (open >= options_.maxConnectionsPerAddress) return false;
    ++open;
    return true;
}

void CdnHttpServer::giveShare(const std::string& address) {
    std::lock_guard<std::mutex> lock(sharesMutex_);
    auto it = shares_.find(address);
    if (it != shares_.end() && --it->second <= 0) shares_.erase(it);
}

bool CdnHttpServer::process_and_close_socket(socket_t sock) {
    if (BoundedTaskQueue::refusing()) {
        ::close(sock);
        cdnLog("busy: a connection was refused");
        return true;
    }
    std::string address;
    int port = 0;
    http::socketAddress(sock, true, address, port);
    if (!takeShare(address)) {
        BoundedTaskQueue::releasePlace();
        ::close(sock);
        cdnLog("busy: a connection was refused, its address has too many open");
        return true;
    }
    serveConnection(sock, address);
    return true;
}

void CdnHttpServer::serveConnection(int sock, const std::string& address) {
    bool released = false;
    // Once the answer is out and before the client can see the connection end, so that a
    // client that asks again at once finds its places free.
    auto release = [&] {
        if (released) return;
        released = true;
        giveShare(address);
        BoundedTaskQueue::releasePlace();
    };
    SSL* ssl = SSL_new(ssl_context());
    if (ssl && SSL_set_fd(ssl, sock) == 1) {
        CdnTlsStream stream(ssl, sock, options_.ioTimeoutMs, aborting_);
        stream.setDeadline(http::Clock::now() + std::chrono::milliseconds(options_.headTimeoutMs), kMaxRequestHead);
        Exchange x;
        x.stream = &stream;
        t_exchange = &x;
        bool answered = false;
        if (stream.handshake()) {
            bool closed = false;
            // Ranges are not served: every answer is the whole file.
            answered = process_request(stream, true, closed, [](httplib::Request& req) { req.ranges.clear(); });
        }
        t_exchange = nullptr;
        // Left, or its handshake failed, or it ran out of time.
        if (!x.logged)
            cdnLog(stream.timedOut() ? "request head not received within the deadline" : "request head not received");
        if (answered && !x.early) release();
        if (answered) stream.closeSession();
        if (x.early) http::lingerClose(sock);
    } else {
        cdnLog("request head not received");
    }
    release();
    if (ssl) SSL_free(ssl);
    ERR_clear_error();
    ::close(sock);
}

CdnHttpServer::HandlerResponse CdnHttpServer::answer(const httplib::Request& req, httplib::Response& res) {
    Exchange& x = *t_exchange;
    if (int status = limitStatus(req, *x.stream)) {
        res.status = status;
        x.early = true;
        return HandlerResponse::Handled;
    }
    x.routed = true;
    x.answer = router_.route(req.method, req.target, std::chrono::system_clock::now());
    res.status = x.answer.status;
    if (res.status == 200) serveFile(x, res);
    return HandlerResponse::Handled;
}

CdnHttpServer::HandlerResponse CdnHttpServer::describeError(const httplib::Request& req, httplib::Response& res) {
    Exchange* x = t_exchange;
    if (x && !x->routed && !x->early) {  // the library refused the request line or the head
        x->early = true;
        if (int status = limitStatus(req, *x->stream)) res.status = status;
    }
    res.set_content(std::string(reasonOf(res.status)) + "\n", "text/plain");
    return HandlerResponse::Handled;
}

void CdnHttpServer::log(const httplib::Request& req, const httplib::Response& res) {
    Exchange* x = t_exchange;
    if (!x) return;
    x->logged = true;
    if (x->stream->timedOut()) {
        cdnLog("request head not received within the deadline");
        return;
    }
    std::string status = std::to_string(res.status);
    if (x->routed) {
        long long bytes = res.status == 200      ? x->bytes
                          : req.method == "HEAD" ? 0
                                                 : static_cast<long long>(res.body.size());
        cdnLog(req.method + " " + x->answer.logPath + " " + status + " " + std::to_string(bytes));
        return;
    }
    const char* what = res.status == 414   ? "request line too long"
                       : res.status == 431 ? "request head too long"
                                           : "bad request";
    cdnLog(std::string(what) + " " + status);
}

}  // namespace bw::cdn
