// Decides what a content-server request gets: song audio under
// "/velkamore/car/NAME.mp3", and beat maps (or any file of that folder) under
// the signed form "/STAMP/SIGNATURE/velkamore/car/NAME", where SIGNATURE is
// the MD5 of signing key + STAMP + "/velkamore/car/NAME" and STAMP
// (yyyyMMddHHmm, UTC) is a real minute that has not passed. Nothing outside
// the root is ever named.
#pragma once
#include <chrono>
#include <string>

namespace bw::cdn {

struct CdnAnswer {
    int status = 404;
    std::string file;         // the file to send when status is 200
    std::string contentType;  // for a 200 answer
    std::string logPath;      // the request path with stamp and signature masked
};

class CdnRouter {
public:
    // `root` must exist; an empty key refuses every signed request.
    CdnRouter(std::string root, std::string signingKey);

    // The answer for `method` and the raw request target (path and query) at `now`.
    CdnAnswer route(const std::string& method, const std::string& target,
                    std::chrono::system_clock::time_point now) const;

    // The stamp form yyyyMMddHHmm of `t` in UTC.
    static std::string stampOf(std::chrono::system_clock::time_point t);

private:
    CdnAnswer serveFile(const std::string& encodedName, CdnAnswer answer) const;
    std::string root_;
    std::string key_;
};

}  // namespace bw::cdn
