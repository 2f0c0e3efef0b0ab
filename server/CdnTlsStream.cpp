#include "CdnTlsStream.h"

#include <fcntl.h>

#include <algorithm>
#include <climits>

namespace bw::cdn {

CdnTlsStream::CdnTlsStream(SSL* ssl, int sock, int ioMs, const std::atomic<bool>& stopping)
    : DeadlineStream(sock, ioMs, stopping), ssl_(ssl) {
    // A TLS record can arrive a byte at a time: a blocking read would wait for all of it.
    fcntl(sock, F_SETFL, fcntl(sock, F_GETFL) | O_NONBLOCK);
}

bool CdnTlsStream::await(int sslError) {
    if (sslError == SSL_ERROR_WANT_READ) return awaitReadable();
    if (sslError == SSL_ERROR_WANT_WRITE) return awaitWritable();
    return false;
}

bool CdnTlsStream::handshake() {
    while (true) {
        int r = SSL_accept(ssl_);
        if (r == 1) return true;
        if (!await(SSL_get_error(ssl_, r))) return false;
    }
}

void CdnTlsStream::closeSession() { SSL_shutdown(ssl_); }

ssize_t CdnTlsStream::receive(char* buf, size_t size) {
    while (true) {
        int n = SSL_read(ssl_, buf, static_cast<int>(std::min<size_t>(size, INT_MAX)));
        if (n > 0) return n;
        int e = SSL_get_error(ssl_, n);
        if (e == SSL_ERROR_ZERO_RETURN) return 0;
        if (!await(e)) return -1;
    }
}

ssize_t CdnTlsStream::transmit(const char* ptr, size_t size) {
    if (timedOut()) return -1;
    while (true) {
        int n = SSL_write(ssl_, ptr, static_cast<int>(std::min<size_t>(size, 1 << 30)));
        if (n > 0) return n;
        if (!await(SSL_get_error(ssl_, n))) return -1;
    }
}

bool CdnTlsStream::pending() const { return SSL_pending(ssl_) > 0; }

}  // namespace bw::cdn
