/*
 * Connects from a chosen local address, checks the server's certificate against the given CA file,
 * writes the request unchanged and gathers bytes until a read yields no more. The raw answer is
 * split at its first blank line into headers and body. A failed connection or handshake, or an
 * answer without a complete HTTP/1 head, leaves the status at 0.
 */
#include "TlsProbe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bw::test {

ProbeAnswer tlsProbe(int port, const std::string& caFile, const std::string& request, const char* from) {
    ProbeAnswer out;
    signal(SIGPIPE, SIG_IGN);  // a server that closes first must not end the test
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    // The limit applies to each blocking socket call.
    timeval tv{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // The local port stays 0, so the system picks one.
    bool bound = inet_pton(AF_INET, from, &local.sin_addr) == 1 &&
                 bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0;
    if (fd < 0 || !bound || connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (fd >= 0) close(fd);
        return out;
    }
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    SSL_CTX_load_verify_locations(ctx, caFile.c_str(), nullptr);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    SSL* ssl = SSL_new(ctx);
    // Chain verification alone ignores whom the certificate names; this also requires it to list
    // the address.
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), "127.0.0.1");
    SSL_set_fd(ssl, fd);
    std::string raw;
    if (SSL_connect(ssl) == 1 && SSL_write(ssl, request.data(), static_cast<int>(request.size())) > 0) {
        char buf[4096];
        int n;
        while ((n = SSL_read(ssl, buf, sizeof buf)) > 0) raw.append(buf, static_cast<size_t>(n));
    }
    SSL_free(ssl);
    SSL_CTX_free(ctx);
    close(fd);
    size_t end = raw.find("\r\n\r\n");
    if (raw.rfind("HTTP/1.", 0) != 0 || end == std::string::npos) return out;
    // In "HTTP/1.1 200 OK" the code starts at index 9, after the eight-character version and a
    // space.
    out.status = std::stoi(raw.substr(9, 3));
    out.headers = raw.substr(0, end);
    out.body = raw.substr(end + 4);
    return out;
}

ProbeAnswer tlsGet(int port, const std::string& caFile, const std::string& target, const char* from) {
    return tlsProbe(port, caFile, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", from);
}

}  // namespace bw::test
