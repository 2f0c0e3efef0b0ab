// One TLS connection of the content server on a non-blocking socket: the
// handshake and every read of the request share the request's deadline, so a
// client that trickles bytes cannot hold its connection past it; a request
// that ran past its deadline gets no answer.
#pragma once
#include <openssl/ssl.h>

#include <atomic>

#include "HttpLimits.h"

namespace bw::cdn {

class CdnTlsStream : public http::DeadlineStream {
public:
    // `ssl` is set up on `sock` and stays the caller's.
    CdnTlsStream(SSL* ssl, int sock, int ioMs, const std::atomic<bool>& stopping);

    // The TLS handshake, before the deadline set last; false when it failed or ran out of time.
    bool handshake();
    // Tells the client the session ends, without waiting for its answer.
    void closeSession();

protected:
    ssize_t receive(char* buf, size_t size) override;
    ssize_t transmit(const char* ptr, size_t size) override;
    bool pending() const override;

private:
    // Waits for what OpenSSL asked for (`sslError`); false when it cannot be had in time.
    bool await(int sslError);

    SSL* const ssl_;
};

}  // namespace bw::cdn
