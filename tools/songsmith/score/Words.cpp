/*
 * Cuts score lines into words and converts words to values. Text is scanned without changing it,
 * and the results are copies that don't depend on the input. The converters accept a word only if
 * all of it fits, and otherwise throw a ScoreError that quotes it.
 */
#include "score/Words.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "score/ScoreError.h"

namespace songsmith {

std::vector<std::string> Words::split(std::string_view line) {
    // A comment starts at a "#" that begins a word, so sharps like "F#" stay notes.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
            line = line.substr(0, i);
            break;
        }
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Trailing blanks leave i equal to start at the end of the line; the test keeps that from
        // adding an empty word.
        if (i > start) out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

// N separators give N + 1 parts: "a,,b" gives "a", "" and "b", and an empty text gives one empty
// part.
std::vector<std::string> Words::splitAt(std::string_view text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

std::pair<std::string, std::string> Words::keyValue(const std::string& word) {
    // Splits at the first "=", so "a=b=c" gives "a" and "b=c".
    size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == word.size())
        throw ScoreError("expected key=value, got '" + word + "'");
    return {word.substr(0, eq), word.substr(eq + 1)};
}

double Words::number(const std::string& text, const std::string& what) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // from_chars stops at the first character it can't use, so ptr != end catches "12x". It
    // accepts "inf" and "nan", hence isfinite. It ignores the locale: the decimal sign is always a
    // point.
    if (ec != std::errc() || ptr != end || !std::isfinite(v))
        throw ScoreError(what + ": '" + text + "' is not a number");
    return v;
}

int Words::integer(const std::string& text, const std::string& what) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // "4.5" stops at the point and is refused, and so is a value too large for an int.
    if (ec != std::errc() || ptr != end) throw ScoreError(what + ": '" + text + "' is not a whole number");
    return v;
}

bool Words::flag(const std::string& text, const std::string& what) {
    if (text == "on" || text == "yes" || text == "1") return true;
    if (text == "off" || text == "no" || text == "0") return false;
    throw ScoreError(what + ": '" + text + "' is not on or off");
}

}  // namespace songsmith
