/*
 * Turns integer fields into text such as "1004_1_0_3_9800" and back. Reading is all or nothing:
 * one bad field or a wrong count refuses the whole text, and ProfileLoader then makes the record
 * anew.
 */
#include "profile/RecordText.h"

#include <charconv>

namespace bw {
namespace {

std::optional<int32_t> parseDecimal(std::string_view part) {
    size_t digitsAt = !part.empty() && part[0] == '-' ? 1 : 0;
    // Refuses an empty part, as in "1__2", and a lone "-".
    if (part.size() == digitsAt) return std::nullopt;
    for (size_t i = digitsAt; i < part.size(); ++i)
        if (part[i] < '0' || part[i] > '9') return std::nullopt;
    int32_t value = 0;
    // The characters are already checked, so what can still fail is the range: "2147483648" is
    // refused, not clamped.
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::vector<int32_t>> RecordText::split(std::string_view text, size_t count) {
    std::vector<int32_t> fields;
    fields.reserve(count);
    size_t start = 0;
    while (true) {
        size_t end = text.find('_', start);
        std::string_view part =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::optional<int32_t> v = parseDecimal(part);
        // Tested before the push, so with a count of 5 a sixth field ends the parse at once; too
        // few fields are caught after the loop.
        if (!v || fields.size() == count) return std::nullopt;
        fields.push_back(*v);
        if (end == std::string_view::npos) break;
        // After a trailing "_" start equals the text's length; substr then gives an empty part,
        // which is refused.
        start = end + 1;
    }
    if (fields.size() != count) return std::nullopt;
    return fields;
}

std::string RecordText::join(const std::vector<int32_t>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) out += '_';
        out += std::to_string(fields[i]);
    }
    return out;
}

}  // namespace bw
