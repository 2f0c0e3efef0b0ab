/*
 * Converts a pass song's daily record between text and fields. "12_1_500" parses to song 12,
 * played, 500 experience, and toText writes the same form back.
 */
#include "rules/PassSongRecord.h"

#include <charconv>
#include <vector>

namespace bw {

namespace {

bool readInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    auto r = std::from_chars(b, b + s.size(), out);
    // The number must fill the whole field: "12a" stops early, and a value too large for int sets
    // an error.
    return r.ec == std::errc() && r.ptr == b + s.size();
}

}  // namespace

std::optional<PassSongRecord> PassSongRecord::parse(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t cut = text.find('_', start);
        parts.push_back(text.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    PassSongRecord r;
    // A trailing underscore makes a fourth, empty part, so "12_1_500_" is refused.
    if (parts.size() != 3 || !readInt(parts[0], r.songId) || !readInt(parts[2], r.exp)) return std::nullopt;
    if (parts[1] != "0" && parts[1] != "1") return std::nullopt;
    r.played = parts[1] == "1";
    return r;
}

std::string PassSongRecord::toText() const {
    return std::to_string(songId) + (played ? "_1_" : "_0_") + std::to_string(exp);
}

}  // namespace bw
