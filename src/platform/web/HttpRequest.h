// What a web request asks for and what it answers. Only http and https are
// spoken; bodies go into memory (capped) or are streamed into a file.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace bw {

// Why a request failed; None when it succeeded.
enum class HttpFailure {
    None,
    Setup,     // the request could not be started (bad address, file not writable, client error)
    Network,   // connection, TLS or transfer error
    Status,    // the server answered with an HTTP status of 400 or more
    TooLarge,  // the body passed its cap (in memory, or a file's maxFileBytes)
    Stalled,   // nothing was received for the stall time
    File,      // the body could not be written to its file (a full disk, mostly)
};

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;             // "http://..." or "https://..."
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;        // sent with POST
    std::string saveToFile;  // non-empty: a 2xx body is streamed into this file, created anew
    // With saveToFile: the largest body taken, refused by its announced length or as it
    // arrives (TooLarge); 0 = no cap.
    int64_t maxFileBytes = 0;
};

struct HttpResult {
    HttpFailure failure = HttpFailure::None;
    int status = 0;        // the final HTTP status; 0 when none arrived
    std::string body;      // the body in memory; for a file request only an error answer's body
    std::string error;     // why it failed, without host names; empty on success
    int64_t received = 0;  // body bytes received
    bool ok() const { return failure == HttpFailure::None; }
};

struct HttpProgress {
    int64_t received = 0;
    int64_t total = 0;  // 0 while the size is unknown
    // received / total in 0..1; 0 while the size is unknown.
    float fraction() const {
        if (total <= 0) return 0.0f;
        double f = static_cast<double>(received) / static_cast<double>(total);
        return static_cast<float>(f < 0 ? 0 : (f > 1 ? 1 : f));
    }
};

// Limits every request keeps.
struct HttpLimits {
    static constexpr int64_t maxMemoryBody = 16 * 1024 * 1024;  // bytes of a body kept in memory
    static constexpr int64_t maxErrorBody = 64 * 1024;          // bytes of an error answer kept for a file request
    static constexpr long maxRedirects = 5;
    static constexpr long receiveBuffer = 256 * 1024;  // bytes curl reads at a time
    // Bytes of a file's body kept in memory while the file's earlier content is dropped.
    static constexpr int64_t earlyFileBytes = 4 * 1024 * 1024;
    static constexpr double defaultStallSeconds = 30.0;  // setting "net_stall_seconds"
};

}  // namespace bw
