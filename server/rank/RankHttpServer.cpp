#include "RankHttpServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "HttpLimits.h"

namespace bw::rank {
namespace {

using http::BoundedTaskQueue;
using http::Clock;
using http::DeadlineStream;

// Set by a request whose unread body must not be taken for the next request.
thread_local bool t_closeAfter = false;

const std::pair<const char*, ServerInterface> kRequests[] = {{"submitdatagetrank", ServerInterface::submitdatagetrank},
                                                             {"submitdata", ServerInterface::submitdata},
                                                             {"getallrank", ServerInterface::getallrank}};

}  // namespace

RankHttpServer::RankHttpServer(const RankHttpOptions& options, Answer answer)
    : options_(options), answer_(std::move(answer)) {
    new_task_queue = [this] { return new BoundedTaskQueue(options_.threads, options_.maxQueue); };
    set_payload_max_length(options_.maxBodyBytes);
    // The library's default would let a second server bind the same port and share its players.
    set_socket_options([](socket_t sock) {
        int one = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    });
    // The body limit is checked on the head, so a large body is never read.
    set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        bool chunked = req.has_header("Transfer-Encoding");
        bool tooLong = req.get_header_value<uint64_t>("Content-Length") > options_.maxBodyBytes;
        if (!chunked && !tooLong) return HandlerResponse::Unhandled;
        res.status = chunked ? 411 : 413;
        res.set_content(refusal(ServerCode::ParamError, chunked ? "send a Content-Length" : "the body is too long"),
                        "application/json");
        t_closeAfter = true;
        return HandlerResponse::Handled;
    });
    // Any path ending in a request name: servers behind a proxy are often given a prefix.
    Post(R"((?:/[A-Za-z0-9._~-]+)*/(submitdatagetrank|submitdata|getallrank))",
         [this](const httplib::Request& req, httplib::Response& res) {
             for (auto& [name, which] : kRequests) {
                 if (req.matches[1] == name) {
                     res.set_content(answer_(which, req.body), "application/json");
                     return;
                 }
             }
         });
}

bool RankHttpServer::open(const std::string& host, int port, std::string& error) {
    port_ = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    if (port_ <= 0) {
        error = "cannot listen on " + host + ":" + std::to_string(port);
        return false;
    }
    // The library's backlog is tiny; a burst of players connecting at once would wait a second for a retry.
    ::listen(svr_sock_, 1024);
    return true;
}

void RankHttpServer::serve() { listen_after_bind(); }

void RankHttpServer::shutdown() {
    stopping_ = true;
    // stop() does nothing before the server runs, and must not be called twice.
    if (is_running() && svr_sock_ != INVALID_SOCKET) stop();
}

bool RankHttpServer::awaitRequest(socket_t sock) const {
    return http::waitForSocket(sock, POLLIN, options_.idleTimeoutMs, stopping_);
}

bool RankHttpServer::process_and_close_socket(socket_t sock) {
    if (BoundedTaskQueue::refusing()) {
        static const char busy[] = "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(sock, busy, sizeof busy - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    } else {
        int on = 1;
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        DeadlineStream stream(sock, options_.ioTimeoutMs, stopping_);
        for (size_t n = 0; n < options_.maxRequestsPerConnection && !stopping_; ++n) {
            if (!stream.buffered() && !awaitRequest(sock)) break;
            stream.setDeadline(Clock::now() + std::chrono::milliseconds(options_.headerTimeoutMs));
            bool closed = false;
            t_closeAfter = false;
            bool last = n + 1 == options_.maxRequestsPerConnection;
            if (!process_request(stream, last, closed, nullptr) || closed) break;
            if (t_closeAfter) {
                http::lingerClose(sock);
                break;
            }
        }
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
}

}  // namespace bw::rank
