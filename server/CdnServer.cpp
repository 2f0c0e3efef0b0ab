#include "CdnServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "CdnConnection.h"
#include "CdnLog.h"
#include "CdnRouter.h"

namespace bw::cdn {

struct CdnServer::Shared {
    SSL_CTX* ctx = nullptr;
    CdnRouter router;
    CdnServerOptions options;
    std::mutex m;
    std::condition_variable cv;
    int active = 0;
    std::map<std::string, int> perAddress;  // open connections by client address
    Shared(CdnServerOptions o) : router(o.root, o.signingKey), options(std::move(o)) {}
    ~Shared() {
        if (ctx) SSL_CTX_free(ctx);
    }
};

namespace {

std::string addressOf(const sockaddr_storage& addr) {
    char text[INET6_ADDRSTRLEN] = "";
    if (addr.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&addr)->sin6_addr, text, sizeof text);
    else
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&addr)->sin_addr, text, sizeof text);
    return text;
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
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    boundPort = addr.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port)
                                           : ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
    return fd;
}

}  // namespace

CdnServer::CdnServer(CdnServerOptions options) : options_(std::move(options)) {}

CdnServer::~CdnServer() {
    if (listenFd_ >= 0) close(listenFd_);
}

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
        if (poll(&p, 1, 100) <= 0 || !(p.revents & POLLIN)) continue;
        sockaddr_storage peer{};
        socklen_t peerLen = sizeof peer;
        int fd = accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &peerLen, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::string address = addressOf(peer);
        {
            std::lock_guard<std::mutex> lock(s->m);
            auto from = s->perAddress.find(address);
            int fromAddress = from == s->perAddress.end() ? 0 : from->second;
            if (s->active >= s->options.maxConnections || fromAddress >= s->options.maxConnectionsPerAddress) {
                close(fd);
                cdnLog(s->active >= s->options.maxConnections
                           ? "busy: a connection was refused"
                           : "busy: a connection was refused, its address has too many open");
                continue;
            }
            ++s->active;
            ++s->perAddress[address];
        }
        auto release = [s, address] {
            std::lock_guard<std::mutex> lock(s->m);
            --s->active;
            if (--s->perAddress[address] <= 0) s->perAddress.erase(address);
            s->cv.notify_all();
        };
        try {
            std::thread([s, fd, release] { serveCdnConnection(s->ctx, s->router, s->options, fd, release); }).detach();
        } catch (const std::system_error& e) {
            close(fd);
            release();
            cdnLog(std::string("serve: cannot start a connection thread: ") + e.what());
        }
    }
    close(listenFd_);
    listenFd_ = -1;
    // Each open connection ends within its time-outs; the shared state outlives any that do not.
    std::unique_lock<std::mutex> lock(s->m);
    auto limit = std::chrono::milliseconds(options_.headTimeoutMs + options_.ioTimeoutMs);
    s->cv.wait_for(lock, limit, [&] { return s->active == 0; });
}

}  // namespace bw::cdn
