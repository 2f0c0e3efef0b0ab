/*
 * Turns the song table's JSON text into song records, checking each row as it goes. Absent or
 * wrongly typed fields first take a fallback, and the checks then refuse fallbacks that cannot be
 * used, such as id 0 or an empty file name. One bad row rejects the whole table.
 */
#include "io/Catalogue.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "io/Json.h"

namespace songsmith {

namespace {
// "12.5_30" gives 12.5 and 30. "30_12.5" fails because the end must come later, and "12_30_5"
// fails because "30_5" is not one number.
bool readAudition(const std::string& text, double& start, double& end) {
    size_t u = text.find('_');
    if (u == std::string::npos) return false;
    auto read = [](const std::string& s, double& out) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // The number must use up the whole text, otherwise "12s" would pass as 12.
        return !s.empty() && ec == std::errc() && p == s.data() + s.size();
    };
    return read(text.substr(0, u), start) && read(text.substr(u + 1), end) && start >= 0 && end > start;
}

int intField(const Json& row, const char* key, int fallback) {
    const Json* v = row.find(key);
    return v && v->isNumber() ? static_cast<int>(v->number()) : fallback;
}

std::string textField(const Json& row, const char* key) {
    const Json* v = row.find(key);
    return v && v->isString() ? v->string() : "";
}
}  // namespace

bool Catalogue::isPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

std::optional<std::vector<CatalogueSong>> Catalogue::parse(std::string_view text, std::string& error) {
    std::optional<Json> doc = Json::parse(text, error);
    if (!doc) return std::nullopt;
    if (!doc->isArray()) {
        error = "the song table is not a JSON array";
        return std::nullopt;
    }
    std::vector<CatalogueSong> out;
    for (const Json& row : doc->items()) {
        CatalogueSong s;
        s.songId = intField(row, "song_id", 0);
        std::string where = "song " + std::to_string(s.songId);
        s.name = textField(row, "song_name");
        s.mp3 = textField(row, "song_mp3");
        s.note = textField(row, "song_note");
        // A row without these flags counts as local and not as a hot fix.
        s.isLocal = intField(row, "isLocal", 1) == 1;
        s.isHotFix = intField(row, "isHotFixSong", 0) == 1;
        s.difficulty = intField(row, "difficulty", 1);
        s.bpm = intField(row, "bpm", 0);
        // These names become file paths and a command argument: nothing but plain names gets through.
        if (s.songId <= 0)
            error = "a row has no song_id";
        else if (!isPlainName(s.mp3))
            error = where + ": song_mp3 '" + s.mp3 + "' is not a plain file name";
        else if (!isPlainName(s.note))
            error = where + ": song_note '" + s.note + "' is not a plain file name";
        else if (!readAudition(textField(row, "audition"), s.auditionStart, s.auditionEnd))
            error = where + ": audition is not <start>_<end> in seconds";
        else if (s.difficulty < 1 || s.difficulty > 3)
            error = where + ": difficulty is not 1 to 3";
        // Text in error is the only sign of a bad row, so it has to be empty when the loop starts.
        if (!error.empty()) return std::nullopt;
        out.push_back(s);
    }
    return out;
}

}  // namespace songsmith
