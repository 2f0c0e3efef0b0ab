/*
 * Turns beat maps into JSON text and back. Writing builds the text by hand, one element a line,
 * with number() keeping the figures short. Reading parses the whole text first, then fills each
 * element through a FieldReader, which adds to the caller's problem list and carries on, so one
 * pass can report many mistakes.
 */
#include "mapgen/BeatMapJson.h"

#include <cmath>
#include <cstdio>

#include "mapgen/Json.h"

namespace bw::mapgen {

std::string BeatMapJson::number(double v) {
    // Catches negative zero as well, which would otherwise come out as "-0".
    if (v == 0) return "0";
    char buf[64];
    // Six decimals always print a point, so stripping zeros cannot eat into the whole part: 1500
    // goes from "1500.000000" to "1500." and then "1500", and 0.25 stays "0.25".
    std::snprintf(buf, sizeof buf, "%.6f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string BeatMapJson::write(const BeatMap& map) {
    std::string out = "[\n";
    for (size_t i = 0; i < map.size(); ++i) {
        const MapElement& e = map[i];
        out += "{\"Index\":" + std::to_string(e.index) + ",\"Time\":" + number(e.timeMs) +
               ",\"Type\":" + std::to_string(e.type) + ",\"Pos_x\":" + number(e.posX) + ",\"Pos_y\":" + number(e.posY);
        if (e.other) out += ",\"Other\":" + Json::quote(*e.other);
        if (!e.roadLight.empty()) out += ",\"roadLight\":" + Json::quote(e.roadLight);
        out += i + 1 < map.size() ? "},\n" : "}\n";
    }
    return out + "]\n";
}

namespace {
// Reads one row's fields. An absent field is no problem here and leaves the target at its default,
// so read() itself asks for the required ones.
struct FieldReader {
    const Json& row;
    size_t position;
    std::vector<std::string>& problems;

    void complain(const char* key, const char* what) {
        problems.push_back("element " + std::to_string(position) + ": " + key + " " + what);
    }
    void integer(const char* key, int& out) {
        const Json* v = row.find(key);
        if (!v) return;
        // The size limit keeps the cast to int below within range.
        if (!v->isNumber() || std::floor(v->number()) != v->number() || std::abs(v->number()) > 2147483647.0)
            return complain(key, "is not a whole number");
        out = static_cast<int>(v->number());
    }
    void real(const char* key, double& out) {
        const Json* v = row.find(key);
        if (!v) return;
        if (!v->isNumber() || std::abs(v->number()) > 3.0e38) return complain(key, "is not a number");
        out = v->number();
    }
    void text(const char* key, std::optional<std::string>& out) {
        const Json* v = row.find(key);
        // An explicit null counts the same as an absent field.
        if (!v || v->isNull()) return;
        if (!v->isString()) return complain(key, "is not a string");
        out = v->string();
    }
};
}  // namespace

std::optional<BeatMap> BeatMapJson::read(std::string_view text, std::vector<std::string>& problems) {
    std::string error;
    std::optional<Json> doc = Json::parse(text, error);
    if (!doc) {
        problems.push_back("not JSON: " + error);
        return std::nullopt;
    }
    if (!doc->isArray()) {
        problems.push_back("not a JSON array of elements");
        return std::nullopt;
    }
    BeatMap map;
    for (size_t i = 0; i < doc->items().size(); ++i) {
        const Json& row = doc->items()[i];
        if (!row.isObject()) {
            problems.push_back("element " + std::to_string(i) + " is not an object");
            // The row is dropped, so later elements sit one place lower in the map than in the
            // text.
            continue;
        }
        MapElement e;
        FieldReader f{row, i, problems};
        f.integer("Index", e.index);
        // The complaint does not drop the element; it goes on with the default time.
        if (!row.find("Time")) f.complain("Time", "is missing");
        f.real("Time", e.timeMs);
        if (!row.find("Type")) f.complain("Type", "is missing");
        f.integer("Type", e.type);
        f.real("Pos_x", e.posX);
        f.real("Pos_y", e.posY);
        f.text("Other", e.other);
        std::optional<std::string> light;
        f.text("roadLight", light);
        if (light) e.roadLight = *light;
        map.push_back(std::move(e));
    }
    return map;
}

}  // namespace bw::mapgen
