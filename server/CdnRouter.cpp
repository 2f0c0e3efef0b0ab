#include "CdnRouter.h"

#include <ctime>
#include <filesystem>

#include "CdnSignature.h"

namespace bw::cdn {
namespace fs = std::filesystem;
namespace {

const std::string kFolder = "/velkamore/car/";

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decodes; false on a broken escape.
bool decode(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out.push_back(in[i]);
            continue;
        }
        // Both digits must exist: "%41" has its last digit at i + 2 and passes, while "%4" at the
        // end of the name fails.
        if (i + 2 >= in.size()) return false;
        int hi = hexValue(in[i + 1]), lo = hexValue(in[i + 2]);
        if (hi < 0 || lo < 0) return false;
        // "%2F" gives 2 * 16 + 15 = 47, a slash. Names are therefore tested by isPlainName() after
        // decoding, not before.
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return true;
}

// A file name of the folder itself: no separators, no parent steps, no control bytes.
bool isPlainName(const std::string& name) {
    // Two dots are refused anywhere, so a name like "a..b.mp3" is turned down as well.
    if (name.empty() || name.find("..") != std::string::npos) return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    return true;
}

std::string contentTypeOf(const std::string& name) {
    if (endsWith(name, ".mp3")) return "audio/mpeg";
    if (endsWith(name, ".json")) return "application/json";
    return "application/octet-stream";
}

// Whether `p` is `root` or lies beneath it (both canonical).
bool isInside(const fs::path& p, const fs::path& root) {
    auto r = root.begin(), q = p.begin();
    // Whole path components are compared, so "/srv/data2" does not count as inside "/srv/data", as
    // it would with a plain string prefix.
    for (; r != root.end(); ++r, ++q)
        if (q == p.end() || *q != *r) return false;
    return true;
}

}  // namespace

CdnRouter::CdnRouter(std::string root, std::string signingKey) : root_(std::move(root)), key_(std::move(signingKey)) {}

std::string CdnRouter::stampOf(std::chrono::system_clock::time_point t) {
    std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y%m%d%H%M", &tm);
    return buf;
}

CdnAnswer CdnRouter::route(const std::string& method, const std::string& target,
                           std::chrono::system_clock::time_point now) const {
    CdnAnswer answer;
    std::string path = target.substr(0, target.find_first_of("?#"));
    answer.logPath = path;
    if (method != "GET" && method != "HEAD") {
        answer.status = 405;
        return answer;
    }
    if (path.rfind(kFolder, 0) == 0) {
        std::string name = path.substr(kFolder.size());
        if (!endsWith(name, ".mp3")) return answer;  // only audio is served unsigned
        return serveFile(name, answer);
    }
    // "/" STAMP "/" SIGNATURE "/velkamore/car/" NAME
    size_t second = path.find('/', 1);
    if (path.empty() || path[0] != '/' || second == std::string::npos) return answer;
    size_t third = path.find('/', second + 1);
    if (third == std::string::npos) return answer;
    std::string stamp = path.substr(1, second - 1);
    std::string signature = path.substr(second + 1, third - second - 1);
    std::string signedPath = path.substr(third);
    if (!isStamp(stamp) || signedPath.rfind(kFolder, 0) != 0) return answer;
    answer.logPath = "/*/*" + signedPath;
    answer.status = 403;
    // A stamp that is no date would order after every real one and never expire.
    if (key_.empty() || !isDigestHex(signature) || !isCalendarStamp(stamp)) return answer;
    if (!constantTimeEquals(signature, signatureOf(key_, stamp, signedPath))) return answer;
    if (stamp < stampOf(now)) return answer;  // same-length digit strings order as times
    return serveFile(signedPath.substr(kFolder.size()), answer);
}

CdnAnswer CdnRouter::serveFile(const std::string& encodedName, CdnAnswer answer) const {
    std::string name;
    if (!decode(encodedName, name) || !isPlainName(name)) {
        answer.status = 403;
        return answer;
    }
    std::error_code ec;
    // canonical() resolves links, and the inside test needs that done on both the root and the
    // file.
    fs::path root = fs::canonical(root_, ec);
    if (ec) {
        answer.status = 404;
        return answer;
    }
    fs::path file = root / "velkamore" / "car" / name;
    fs::path real = fs::canonical(file, ec);
    if (ec || !fs::is_regular_file(real, ec)) {
        answer.status = 404;
        return answer;
    }
    if (!isInside(real, root)) {  // a link that leads out of the root
        answer.status = 403;
        return answer;
    }
    answer.status = 200;
    answer.file = real.string();
    // The type follows the requested name, not the name of a link's target.
    answer.contentType = contentTypeOf(name);
    return answer;
}

}  // namespace bw::cdn
