// Sends one raw request over TLS to 127.0.0.1 and reads the whole answer,
// trusting only the given CA file: lets server tests send targets that a
// normal client would tidy up first ("/../"), from any loopback address.
#pragma once
#include <string>

namespace bw::test {

struct ProbeAnswer {
    int status = 0;  // 0 when no answer could be read
    std::string headers;
    std::string body;
};

// Sends `request` (the full request head) and reads until the server closes, at most 5 s.
// `from` is the loopback address the client connects from (any of 127.0.0.0/8).
ProbeAnswer tlsProbe(int port, const std::string& caFile, const std::string& request, const char* from = "127.0.0.1");
// A GET of `target` with the usual head.
ProbeAnswer tlsGet(int port, const std::string& caFile, const std::string& target, const char* from = "127.0.0.1");

}  // namespace bw::test
