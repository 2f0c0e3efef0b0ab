// Sends one raw request over TLS to 127.0.0.1 and reads the whole answer,
// trusting only the given CA file: lets server tests send targets that a
// normal client would tidy up first ("/../").
#pragma once
#include <string>

namespace bw::test {

struct ProbeAnswer {
    int status = 0;  // 0 when no answer could be read
    std::string headers;
    std::string body;
};

// Sends `request` (the full request head) and reads until the server closes, at most 5 s.
ProbeAnswer tlsProbe(int port, const std::string& caFile, const std::string& request);
// A GET of `target` with the usual head.
ProbeAnswer tlsGet(int port, const std::string& caFile, const std::string& target);

}  // namespace bw::test
