/*
 * Judges names and shortens addresses by plain string search, without touching disk or network.
 */
#include "net/NetNames.h"

namespace bw {

bool NetNames::isPlainFileName(const std::string& name) {
    // Any ".." is refused, even inside a name such as "a..b".
    if (name.empty() || name.size() > 255 || name.find("..") != std::string::npos) return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    return true;
}

std::string NetNames::forLog(const std::string& url) {
    size_t folder = url.find(carFolder);
    if (folder != std::string::npos) return "…" + url.substr(folder);
    size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    // Skipping the three characters of "://" makes the next slash the one that ends the host.
    size_t path = url.find('/', scheme + 3);
    if (path == std::string::npos) return "/";
    return url.substr(path, url.find_first_of("?#", path) - path);  // a query may carry a key
}

}  // namespace bw
