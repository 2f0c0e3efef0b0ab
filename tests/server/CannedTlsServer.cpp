/*
 * Serves scripted answers over TLS on a loopback port, one connection at a time, from a background
 * thread. The constructor loads the certificate, binds the socket and starts the thread; if a step
 * fails it returns early and the port stays 0. For each connection the thread reads one request,
 * records it under the mutex, passes it to the answer callback and writes the result. Stopping
 * sets a flag and joins the thread before the socket and the TLS context are released, because the
 * thread uses both.
 */
#include "CannedTlsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace bw::test {
namespace {

// The value of Content-Length in a request head, 0 when absent.
size_t contentLength(const std::string& head) {
    // Looks for these two spellings only. Both are 15 characters long, and stoul skips the space
    // after the colon and stops at the line end.
    for (const char* name : {"Content-Length:", "content-length:"}) {
        size_t at = head.find(name);
        if (at != std::string::npos) return std::stoul(head.substr(at + 15));
    }
    return 0;
}

}  // namespace

// Each line in `extraHeaders` must end with its own CRLF, because the blank line that closes the
// head follows directly.
std::string CannedTlsServer::reply(int status, const std::string& body, const std::string& extraHeaders) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

CannedTlsServer::CannedTlsServer(const TestCert& cert, Answer answer) : answer_(std::move(answer)) {
    // Writing to a client that has hung up would otherwise raise SIGPIPE and end the whole test
    // process; ignored, it becomes a failed SSL_write.
    signal(SIGPIPE, SIG_IGN);
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    ctx_ = ctx;
    if (!ctx || SSL_CTX_use_certificate_chain_file(ctx, cert.certFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, cert.keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
        return;
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    // The port is left at 0, so the system picks a free one and getsockname reads it back.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(listenFd_, 8) != 0 || getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return;
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] {
        while (!stop_) {
            pollfd p{listenFd_, POLLIN, 0};
            // The 20 ms limit on the poll lets the loop look at the stop flag even when no client
            // connects.
            if (poll(&p, 1, 20) <= 0) continue;
            int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) serveOne(fd);
        }
    });
}

void CannedTlsServer::serveOne(int fd) {
    // A client that goes silent holds the thread for at most five seconds per read or write.
    timeval tv{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) == 1) {
        std::string raw;
        char buf[4096];
        size_t headEnd = std::string::npos;
        while (true) {
            headEnd = raw.find("\r\n\r\n");
            // The request is complete once the body is in as well: with the head ending at 100 and
            // a Content-Length of 20, at 100 + 4 + 20 = 124 bytes.
            if (headEnd != std::string::npos && raw.size() >= headEnd + 4 + contentLength(raw.substr(0, headEnd)))
                break;
            int n = SSL_read(ssl, buf, sizeof buf);
            // On a close, an error or a timeout, whatever has arrived is still recorded and
            // answered.
            if (n <= 0) break;
            raw.append(buf, static_cast<size_t>(n));
        }
        {
            std::lock_guard<std::mutex> lock(m_);
            requests_.push_back(raw);
        }
        std::string out = answer_(raw);
        // Read once per answer, so a change of the trickle settings applies from the next answer
        // on.
        const int everyMs = trickleMs_;
        const size_t head = everyMs > 0 ? std::min<size_t>(trickleHead_, out.size()) : out.size();
        size_t sent = 0;
        bool hungUp = false;
        while (sent < out.size() && !stop_) {
            if (sent >= head) {
                // Waits in short steps, so stopping the server never waits for the next byte.
                for (int waited = 0; waited < everyMs && !stop_; waited += 10)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (stop_) break;
            }
            // With a head of 10 in an answer of 12 bytes, this makes one write of 10 and then two
            // of a single byte.
            size_t chunk = sent < head ? std::min<size_t>(head - sent, 1 << 20) : 1;
            int w = SSL_write(ssl, out.data() + sent, static_cast<int>(chunk));
            if (w <= 0) {
                hungUp = true;
                break;
            }
            sent += static_cast<size_t>(w);
        }
        // Only a failed write counts as a hang-up; an answer cut short by stopping the server does
        // not.
        if (hungUp) ++hangUps_;
        SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    close(fd);
}

std::vector<std::string> CannedTlsServer::requests() const {
    std::lock_guard<std::mutex> lock(m_);
    return requests_;
}

void CannedTlsServer::stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) close(listenFd_);
    // The reset values let stop() run again, as it does when the destructor follows a stop made by
    // the test.
    listenFd_ = -1;
    if (ctx_) SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
    ctx_ = nullptr;
}

CannedTlsServer::~CannedTlsServer() { stop(); }

}  // namespace bw::test
