// The first line of an HTTP/1.x request: method and raw target.
#pragma once
#include <string>

namespace bw::cdn {

struct CdnRequest {
    std::string method;
    std::string target;
};

// Reads the request line of a request head (the bytes before the blank line);
// false unless it is "METHOD SP /TARGET SP HTTP/1.x" with a target of visible characters.
bool parseRequestHead(const std::string& head, CdnRequest& out);

}  // namespace bw::cdn
