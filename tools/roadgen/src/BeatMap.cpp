/*
 * Turns the JSON rows of a beat map into a BeatMap and answers simple questions about it.
 * readBeatMap loads and parses the text, then parseBeatMap copies each object row into a
 * MapElement, keeping file order. A failure comes back as an empty optional with the reason in the
 * error string, if the caller passed one.
 */
#include "BeatMap.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace roadgen {
namespace {

double numberOr(const nlohmann::json& row, const char* key, double fallback) {
    auto it = row.find(key);
    if (it == row.end() || !it->is_number()) return fallback;
    double v = it->get<double>();
    return std::isfinite(v) ? v : fallback;
}

}  // namespace

// "15000_1" stops at the underscore and gives 15.0 s, while "15000x" and an empty string give
// none. The finite check is needed because from_chars also accepts "inf" and "nan".
std::optional<double> MapElement::otherSeconds() const {
    double ms = 0;
    const char* begin = other.data();
    const char* end = begin + other.size();
    auto [p, ec] = std::from_chars(begin, end, ms);
    if (ec != std::errc() || p == begin || !std::isfinite(ms)) return std::nullopt;
    if (p != end && *p != '_') return std::nullopt;
    return ms / 1000.0;
}

// A last element at 95000 ms gives 96 s. The list is not sorted, so a later time earlier in the
// file does not count.
double BeatMap::songAllTime() const { return elements.empty() ? 1.0 : elements.back().seconds() + 1.0; }

// The pointers lead into elements and hold only while that vector is unchanged.
std::vector<const MapElement*> BeatMap::ofKind(int type) const {
    std::vector<const MapElement*> out;
    for (const MapElement& e : elements)
        if (e.type == type) out.push_back(&e);
    return out;
}

std::optional<BeatMap> parseBeatMap(const nlohmann::json& rows, std::string* error) {
    if (!rows.is_array()) {
        if (error) *error = "the beat map is not a JSON array";
        return std::nullopt;
    }
    BeatMap map;
    for (const nlohmann::json& row : rows) {
        // A row that is not an object is dropped without an error; Index comes from the row
        // itself, so skipping does not renumber the others.
        if (!row.is_object()) continue;
        MapElement e;
        e.index = static_cast<int>(numberOr(row, "Index", 0));
        e.timeMs = numberOr(row, "Time", 0);
        e.type = static_cast<int>(numberOr(row, "Type", 0));
        e.posX = numberOr(row, "Pos_x", 0);
        e.posY = numberOr(row, "Pos_y", 0);
        if (auto it = row.find("Other"); it != row.end() && it->is_string()) e.other = it->get<std::string>();
        if (auto it = row.find("isOpenDoorLeft"); it != row.end() && it->is_boolean())
            e.isOpenDoorLeft = it->get<bool>();
        map.elements.push_back(std::move(e));
    }
    if (map.elements.empty()) {
        if (error) *error = "the beat map holds no element";
        return std::nullopt;
    }
    return map;
}

std::optional<BeatMap> readBeatMap(const std::string& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + file;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json rows = nlohmann::json::parse(text.str(), nullptr, false);
    if (rows.is_discarded()) {
        if (error) *error = file + " is not valid JSON";
        return std::nullopt;
    }
    auto map = parseBeatMap(rows, error);
    // parseBeatMap has set the reason by now, so only the file name is put in front.
    if (!map && error) *error = file + ": " + *error;
    return map;
}

}  // namespace roadgen
