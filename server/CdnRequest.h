// The first line of an HTTP/1.x request: method and raw target; and how far
// a request head that is still arriving has come.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace bw::cdn {

struct CdnRequest {
    std::string method;
    std::string target;
};

// The longest request line (method, target and version) and the longest whole head accepted.
constexpr size_t kMaxRequestLine = 4096;
constexpr size_t kMaxRequestHead = 8192;

enum class HeadState {
    Incomplete,       // the blank line has not arrived yet and no limit is passed
    Complete,         // the blank line has arrived within the limits
    UriTooLong,       // the request line is longer than kMaxRequestLine (414)
    HeadersTooLarge,  // the head is longer than kMaxRequestHead (431)
};

// Where the bytes received so far stand; a limit is known to be passed as soon as the bytes show it.
HeadState headState(std::string_view received);

// Reads the request line of a request head (the bytes before the blank line);
// false unless it is "METHOD SP /TARGET SP HTTP/1.x" with a target of visible characters.
bool parseRequestHead(const std::string& head, CdnRequest& out);

}  // namespace bw::cdn
