/*
 * Takes one accepted socket through the TLS handshake, the request head, the answer and the close.
 * serveCdnConnection runs in two phases: the socket is non-blocking while acceptAndReadHead works
 * against a single deadline, then blocking with socket time-outs while the answer is written. A
 * complete head goes through the parser and the router to respond; an oversized or malformed one
 * goes to answerEarly. Each connection carries one request, and every path ends by freeing the
 * session, closing the descriptor and making sure `answered` has run.
 */
#include "CdnConnection.h"

#include <errno.h>
#include <fcntl.h>
#include <openssl/err.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

#include "CdnLog.h"
#include "CdnRequest.h"

namespace bw::cdn {
namespace {

using Clock = std::chrono::steady_clock;

// The phrase also serves as the body of an error answer, so a new status needs a case here to read
// as more than "Error".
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

// SSL_write takes an int length, hence the cap of 1 << 30 per call, and the loop carries on after
// a partial write. Any result of 0 or less counts as failure, "try again" included, so the socket
// must be in blocking mode by now.
bool sendAll(SSL* ssl, const char* data, size_t n) {
    while (n > 0) {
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
    bool head = method == "HEAD";
    if (a.status != 200) {
        std::string body = std::string(reasonOf(a.status)) + "\n";
        // HEAD gets the same Content-Length as GET but no body: a 404 announces 10 bytes for "Not
        // Found\n".
        sendHead(ssl, a.status, "text/plain", static_cast<long long>(body.size()));
        if (!head) sendAll(ssl, body.data(), body.size());
        return head ? 0 : static_cast<long long>(body.size());
    }
    // Opened at its end, so that tellg gives the size for Content-Length before the first read.
    std::ifstream in(a.file, std::ios::binary | std::ios::ate);
    if (!in) {
        // A routed file that cannot be opened is answered as 404. The changed status sends the
        // nested call into the error branch above, so it goes only one level deep.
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
        // Stopping on an empty read keeps a file that shrank after it was measured from looping
        // forever; the client then gets fewer bytes than announced.
        if (got <= 0 || !sendAll(ssl, buf, static_cast<size_t>(got))) break;
        sent += got;
    }
    return sent;
}

enum class Wait { Ready, TimedOut, Failed };

// Waits until `fd` is ready for what OpenSSL asked for (`sslError`), at most until `deadline`.
Wait waitForSocket(int fd, int sslError, Clock::time_point deadline) {
    // Only these two results mean "try again once the socket is ready"; any other ends the
    // connection.
    if (sslError != SSL_ERROR_WANT_READ && sslError != SSL_ERROR_WANT_WRITE) return Wait::Failed;
    while (true) {
        // Rounding up turns a remainder of 0.4 ms into a 1 ms wait instead of an early time-out.
        // The time left is worked out anew each round, so interrupted polls cannot stretch the
        // deadline.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return Wait::TimedOut;
        // The direction comes from OpenSSL's answer and not from the call made, since a TLS
        // handshake or read may need to write first.
        pollfd p{fd, static_cast<short>(sslError == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN), 0};
        int r = poll(&p, 1, static_cast<int>(left));
        if (r > 0) return Wait::Ready;
        if (r < 0 && errno != EINTR) return Wait::Failed;
    }
}

// Closed stands for a client that left as well as for a failed handshake or socket error.
enum class HeadResult { Received, Closed, TimedOut, UriTooLong, HeadersTooLarge };

// The handshake and the head on a non-blocking socket, both before `deadline`.
HeadResult acceptAndReadHead(SSL* ssl, int fd, Clock::time_point deadline, std::string& head) {
    auto failed = [](Wait w) { return w == Wait::TimedOut ? HeadResult::TimedOut : HeadResult::Closed; };
    while (true) {
        int r = SSL_accept(ssl);
        if (r == 1) break;
        Wait w = waitForSocket(fd, SSL_get_error(ssl, r), deadline);
        if (w != Wait::Ready) return failed(w);
    }
    char buf[2048];
    while (true) {
        // The head is judged before each read, so no further read is made once it is complete or
        // over a limit.
        switch (headState(head)) {
            case HeadState::Complete: return HeadResult::Received;
            case HeadState::UriTooLong: return HeadResult::UriTooLong;
            case HeadState::HeadersTooLarge: return HeadResult::HeadersTooLarge;
            case HeadState::Incomplete: break;
        }
        // Reading comes before waiting because OpenSSL may already hold decrypted bytes, which
        // poll on the socket would not report.
        int n = SSL_read(ssl, buf, sizeof buf);
        if (n > 0) {
            head.append(buf, static_cast<size_t>(n));
            continue;
        }
        Wait w = waitForSocket(fd, SSL_get_error(ssl, n), deadline);
        if (w != Wait::Ready) return failed(w);
    }
}

// After an early answer the client may still be sending: reading what comes for a short while
// keeps the close from resetting the connection before the client has read the answer.
void drainBriefly(int fd) {
    // Ends the sending side so the client sees the answer finish. What arrives is read raw, past
    // TLS, and thrown away, for at most one second or about 1 MiB.
    shutdown(fd, SHUT_WR);
    auto until = Clock::now() + std::chrono::seconds(1);
    char buf[4096];
    for (size_t total = 0; total < (1u << 20);) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return;
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        total += static_cast<size_t>(n);
    }
}

// Needs a finished handshake. It answers as for GET, so the body is sent although no method was
// parsed. `answered` runs before the drain, or the slot would stay taken for up to a second more.
void answerEarly(SSL* ssl, int fd, int status, const char* what, const std::function<void()>& answered) {
    CdnAnswer a;
    a.status = status;
    respond(ssl, "GET", a);
    cdnLog(std::string(what) + " " + std::to_string(status));
    answered();
    SSL_shutdown(ssl);
    drainBriefly(fd);
}

// The time-outs apply to single socket calls, not to the whole answer, and need blocking mode to
// take effect. 2500 ms becomes 2 s and 500000 µs.
void useBlockingIo(int fd, int timeoutMs) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

}  // namespace

void serveCdnConnection(SSL_CTX* ctx, const CdnRouter& router, const CdnServerOptions& options, int fd,
                        const std::function<void()>& answered) {
    // Taken before the handshake, so that a slow handshake uses up the time for the head too.
    auto deadline = Clock::now() + std::chrono::milliseconds(options.headTimeoutMs);
    // On a blocking socket SSL_accept and SSL_read could sleep past the deadline; non-blocking,
    // they return and waitForSocket keeps the time.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    SSL* ssl = SSL_new(ctx);
    std::string head;
    // If the session cannot be set up the result is Closed, whose branch below does not touch
    // `ssl`, which may be null.
    HeadResult got = ssl && SSL_set_fd(ssl, fd) == 1 ? acceptAndReadHead(ssl, fd, deadline, head) : HeadResult::Closed;
    useBlockingIo(fd, options.ioTimeoutMs);
    bool told = false;
    // The answering paths call this early and the end of the function calls it again; the flag
    // lets only the first call through.
    std::function<void()> answeredOnce = [&] {
        if (!told) answered();
        told = true;
    };
    CdnRequest req;
    switch (got) {
        case HeadResult::TimedOut: cdnLog("request head not received within the deadline"); break;
        case HeadResult::Closed: cdnLog("request head not received"); break;  // left, or its handshake failed
        case HeadResult::UriTooLong: answerEarly(ssl, fd, 414, "request line too long", answeredOnce); break;
        case HeadResult::HeadersTooLarge: answerEarly(ssl, fd, 431, "request head too long", answeredOnce); break;
        case HeadResult::Received:
            if (!parseRequestHead(head, req)) {
                answerEarly(ssl, fd, 400, "bad request", answeredOnce);
                break;
            }
            CdnAnswer a = router.route(req.method, req.target, std::chrono::system_clock::now());
            long long bytes = respond(ssl, req.method, a);
            cdnLog(req.method + " " + a.logPath + " " + std::to_string(a.status) + " " + std::to_string(bytes));
            // Must come before SSL_shutdown, which lets the client see the end and perhaps
            // reconnect while its slot is still counted.
            answeredOnce();
            SSL_shutdown(ssl);
            break;
    }
    // SSL_set_fd does not hand over the descriptor, so freeing the session leaves it open for the
    // explicit close.
    if (ssl) SSL_free(ssl);
    // OpenSSL keeps its error queue per thread and SSL_get_error consults it, so leftovers could
    // spoil the result for the next connection on this thread.
    ERR_clear_error();
    close(fd);
    // Covers the time-out and closed cases, where no answer was sent and the slot has not been
    // given back yet.
    answeredOnce();
}

}  // namespace bw::cdn
