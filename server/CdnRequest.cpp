#include "CdnRequest.h"

namespace bw::cdn {

HeadState headState(std::string_view received) {
    size_t eol = received.find("\r\n");
    if (eol == std::string_view::npos ? received.size() > kMaxRequestLine : eol > kMaxRequestLine)
        return HeadState::UriTooLong;
    size_t end = received.find("\r\n\r\n");
    size_t headLength = end == std::string_view::npos ? received.size() : end + 4;
    if (headLength > kMaxRequestHead) return HeadState::HeadersTooLarge;
    return end == std::string_view::npos ? HeadState::Incomplete : HeadState::Complete;
}

bool parseRequestHead(const std::string& head, CdnRequest& out) {
    size_t eol = head.find("\r\n");
    std::string line = head.substr(0, eol);
    size_t sp1 = line.find(' ');
    if (sp1 == std::string::npos || sp1 == 0) return false;
    size_t sp2 = line.find(' ', sp1 + 1);
    // A third space is refused: "GET /a b HTTP/1.1" fails here.
    if (sp2 == std::string::npos || line.find(' ', sp2 + 1) != std::string::npos) return false;
    std::string method = line.substr(0, sp1);
    std::string target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    std::string version = line.substr(sp2 + 1);
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return false;
    if (target.empty() || target[0] != '/') return false;
    for (unsigned char c : method)
        if (c < 'A' || c > 'Z') return false;
    // Only bytes 0x21 to 0x7e pass, so spaces and non-ASCII characters must arrive
    // percent-encoded.
    for (unsigned char c : target)
        if (c <= 0x20 || c >= 0x7f) return false;
    out.method = std::move(method);
    out.target = std::move(target);
    return true;
}

}  // namespace bw::cdn
