/*
 * open() prepares the TLS context and the listening socket, and must succeed before serve() does
 * anything. serve() accepts connections, counts them against the limit and gives each to a
 * detached thread. That thread does the handshake, reads the request head, asks the router for an
 * answer and sends it. The context, router, options and connection count live in Shared, which
 * serve() and every connection thread hold by shared_ptr, so it lasts as long as the slowest of
 * them. Its mutex guards the count.
 */
#include "CdnServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "CdnRequest.h"
#include "CdnRouter.h"

namespace bw::cdn {

void cdnLog(const std::string& line) {
    // serve() may log while it holds the Shared mutex, so code under this lock must not take that
    // one.
    static std::mutex m;
    std::lock_guard<std::mutex> lock(m);
    std::cout << "beatway-cdn: " << line << std::endl;
}

struct CdnServer::Shared {
    SSL_CTX* ctx = nullptr;
    CdnRouter router;
    CdnServerOptions options;
    std::mutex m;
    std::condition_variable cv;
    int active = 0;
    // Members are initialized in declaration order, so `router` copies its strings before
    // `options` moves from `o`. Declaring `options` first would give the router moved-from
    // strings.
    Shared(CdnServerOptions o) : router(o.root, o.signingKey), options(std::move(o)) {}
    ~Shared() {
        if (ctx) SSL_CTX_free(ctx);
    }
};

namespace {

// The size is tested before each read of up to 2048 bytes, so a head can grow to 8192 + 2048 =
// 10240 bytes before it is refused.
constexpr size_t kMaxHead = 8192;

const char* reasonOf(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        default: return "Error";
    }
}

bool sendAll(SSL* ssl, const char* data, size_t n) {
    while (n > 0) {
        // SSL_write takes an int length, so larger amounts go out in pieces of at most 1 GiB.
        int w = SSL_write(ssl, data, static_cast<int>(n > 1 << 30 ? 1 << 30 : n));
        if (w <= 0) return false;
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

bool sendHead(SSL* ssl, int status, const std::string& type, long long length) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) + "\r\n" +
                       "Content-Type: " + type + "\r\nContent-Length: " + std::to_string(length) +
                       "\r\nConnection: close\r\n\r\n";
    return sendAll(ssl, head.data(), head.size());
}

// Sends the answer; returns the body bytes sent.
long long respond(SSL* ssl, const std::string& method, const CdnAnswer& a) {
    // A HEAD request gets the same header lines as GET, with the length of the body that is left
    // out.
    bool head = method == "HEAD";
    if (a.status != 200) {
        std::string body = std::string(reasonOf(a.status)) + "\n";
        sendHead(ssl, a.status, "text/plain", static_cast<long long>(body.size()));
        if (!head) sendAll(ssl, body.data(), body.size());
        return head ? 0 : static_cast<long long>(body.size());
    }
    // Opening at the end makes tellg() the file size; the position is then set back to the start.
    std::ifstream in(a.file, std::ios::binary | std::ios::ate);
    if (!in) {
        // A file that cannot be opened after routing is answered as 404. The repeated call cannot
        // recurse again, because that status takes the branch above.
        CdnAnswer missing = a;
        missing.status = 404;
        return respond(ssl, method, missing);
    }
    long long size = static_cast<long long>(in.tellg());
    in.seekg(0);
    if (!sendHead(ssl, 200, a.contentType, size) || head) return 0;
    char buf[16384];
    long long sent = 0;
    while (sent < size) {
        in.read(buf, sizeof buf);
        std::streamsize got = in.gcount();
        // A file that has become shorter than the announced size ends the loop early, and the
        // result tells how much went out.
        if (got <= 0 || !sendAll(ssl, buf, static_cast<size_t>(got))) break;
        sent += got;
    }
    return sent;
}

// Reads up to the blank line; false on time-out, close or an oversized head.
bool readHead(SSL* ssl, std::string& head, int timeoutSeconds) {
    // The deadline bounds the head as a whole, while the socket time-out bounds a single wait.
    // Without the deadline, a client sending one byte every few seconds could hold its thread for
    // a very long time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    char buf[2048];
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (head.size() > kMaxHead || std::chrono::steady_clock::now() > deadline) return false;
        int n = SSL_read(ssl, buf, sizeof buf);
        if (n <= 0) return false;
        head.append(buf, static_cast<size_t>(n));
    }
    return true;
}

void serveConnection(CdnServer::Shared& s, int fd) {
    // The time-outs are set before the handshake, so a client that connects and stays silent ends
    // too.
    timeval tv{s.options.ioTimeoutSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    SSL* ssl = SSL_new(s.ctx);
    if (ssl && SSL_set_fd(ssl, fd) == 1 && SSL_accept(ssl) == 1) {
        std::string head;
        CdnRequest req;
        if (!readHead(ssl, head, s.options.headTimeoutSeconds)) {
            cdnLog("request head not received");
        } else if (!parseRequestHead(head, req)) {
            CdnAnswer bad;
            bad.status = 400;
            // The method is unknown here, so GET is passed to make the error body go out.
            respond(ssl, "GET", bad);
            cdnLog("bad request 400");
        } else {
            CdnAnswer a = s.router.route(req.method, req.target, std::chrono::system_clock::now());
            long long bytes = respond(ssl, req.method, a);
            cdnLog(req.method + " " + a.logPath + " " + std::to_string(a.status) + " " + std::to_string(bytes));
        }
        // A single call sends the closing notice without waiting for the client's own.
        SSL_shutdown(ssl);
    }
    // SSL_set_fd does not make the SSL object owner of the descriptor, so the socket is closed
    // separately, after the object that uses it.
    if (ssl) SSL_free(ssl);
    ERR_clear_error();
    close(fd);
}

int listenOn(const std::string& host, int port, int& boundPort, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV | AI_NUMERICHOST;
    addrinfo* res = nullptr;
    std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &res) != 0 || !res) {
        error = "the listen address must be a numeric host: " + host;
        return -1;
    }
    int fd = socket(res->ai_family, res->ai_socktype | SOCK_CLOEXEC, res->ai_protocol);
    int one = 1;
    // This lets a restarted server bind while old connections of the same port are still in
    // TIME_WAIT.
    if (fd >= 0) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (fd < 0 || bind(fd, res->ai_addr, res->ai_addrlen) != 0 || ::listen(fd, 64) != 0) {
        error = "cannot listen on " + host + ":" + service;
        if (fd >= 0) close(fd);
        freeaddrinfo(res);
        return -1;
    }
    freeaddrinfo(res);
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    // With port 0 the system picks the port, and only the bound socket can tell which one.
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    boundPort = addr.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port)
                                           : ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
    return fd;
}

}  // namespace

CdnServer::CdnServer(CdnServerOptions options) : options_(std::move(options)) {}

CdnServer::~CdnServer() {
    // serve() sets the descriptor to -1 after closing it, so it is not closed a second time here.
    if (listenFd_ >= 0) close(listenFd_);
}

// When a step fails, the descriptor keeps its initial -1, and a later serve() returns at once.
bool CdnServer::open(std::string& error) {
    signal(SIGPIPE, SIG_IGN);  // a client that hangs up must not end the server
    shared_ = std::make_shared<Shared>(options_);
    shared_->ctx = SSL_CTX_new(TLS_server_method());
    if (!shared_->ctx) {
        error = "cannot make a TLS context";
        return false;
    }
    SSL_CTX_set_min_proto_version(shared_->ctx, TLS1_2_VERSION);
    if (SSL_CTX_use_certificate_chain_file(shared_->ctx, options_.certFile.c_str()) != 1) {
        error = "cannot read the certificate " + options_.certFile;
        return false;
    }
    if (SSL_CTX_use_PrivateKey_file(shared_->ctx, options_.keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(shared_->ctx) != 1) {
        error = "cannot read the key " + options_.keyFile + " or it does not match the certificate";
        return false;
    }
    listenFd_ = listenOn(options_.host, options_.port, port_, error);
    return listenFd_ >= 0;
}

void CdnServer::serve(const std::function<bool()>& shouldStop) {
    if (listenFd_ < 0 || !shared_) return;
    std::shared_ptr<Shared> s = shared_;
    while (!shouldStop()) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 100 ms limit keeps shouldStop() being asked while no client comes. A signal that
        // interrupts poll gives -1 and leads straight to the next check.
        if (poll(&p, 1, 100) <= 0 || !(p.revents & POLLIN)) continue;
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        {
            std::lock_guard<std::mutex> lock(s->m);
            if (s->active >= s->options.maxConnections) {
                close(fd);
                cdnLog("busy: a connection was refused");
                continue;
            }
            // The connection is counted before its thread starts, so connections whose threads
            // have not run yet already use up the limit.
            ++s->active;
        }
        // The thread captures its own shared_ptr, because it may still be running after serve()
        // has returned and the server object is gone.
        std::thread([s, fd] {
            serveConnection(*s, fd);
            std::lock_guard<std::mutex> lock(s->m);
            --s->active;
            s->cv.notify_all();
        }).detach();
    }
    // Listening ends before the wait, so no new client can join while the open ones finish.
    close(listenFd_);
    listenFd_ = -1;
    // Each open connection ends within its time-outs; the shared state outlives any that do not.
    std::unique_lock<std::mutex> lock(s->m);
    // With the default settings this is 20 + 10 = 30 seconds. wait_for releases the mutex while it
    // waits, which lets the threads lower the count.
    auto limit = std::chrono::seconds(options_.headTimeoutSeconds + options_.ioTimeoutSeconds);
    s->cv.wait_for(lock, limit, [&] { return s->active == 0; });
}

}  // namespace bw::cdn
