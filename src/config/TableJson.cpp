/*
 * Parses table text and copies single fields out of its rows. Failure at table level is logged and
 * returned as an empty optional, while a field that doesn't fit is passed over silently and leaves
 * the caller's value alone. The row types rely on this by presetting defaults before they read.
 */
#include "config/TableJson.h"

#include <cfloat>
#include <cmath>

#include "platform/assets/Resources.h"

namespace bw {
namespace {

// Tests for an object first, because find on another kind of JSON value would not locate a key. A
// key holding JSON null is still returned, and the type checks of the readers then refuse it.
const TableJson::Json* field(const TableJson::Json& row, const char* key) {
    if (!row.is_object()) return nullptr;
    auto it = row.find(key);
    return it == row.end() ? nullptr : &*it;
}

}  // namespace

std::optional<TableJson::Json> TableJson::parseArray(std::string_view text, const std::string& what) {
    // The last argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        Log::error(what + ": the text is not valid JSON");
        return std::nullopt;
    }
    if (!j.is_array()) {
        Log::error(what + ": the text is not a JSON array");
        return std::nullopt;
    }
    return j;
}

std::optional<TableJson::Json> TableJson::readTable(const std::string& name) {
    std::string path = "datas/" + name;
    std::optional<Json> j = Resources::get().readJson(path);
    if (!j) {
        Log::error("TableJson.readTable: " + path + " is missing or not valid JSON");
        return std::nullopt;
    }
    if (!j->is_array()) {
        Log::error("TableJson.readTable: " + path + " is not a JSON array");
        return std::nullopt;
    }
    return j;
}

void TableJson::readInt(const Json& row, const char* key, int& out) {
    const Json* v = field(row, key);
    if (!v) return;
    // Must come before the integer test, which also accepts unsigned numbers: a value above the
    // long long range would wrap there and could pass as a valid int.
    if (v->is_number_unsigned()) {
        if (v->get<unsigned long long>() <= 2147483647ULL) out = static_cast<int>(v->get<unsigned long long>());
        return;
    }
    if (v->is_number_integer()) {
        long long n = v->get<long long>();
        if (n >= -2147483648LL && n <= 2147483647LL) out = static_cast<int>(n);
        return;
    }
    if (v->is_number_float()) {
        double d = v->get<double>();
        // The open bounds lie one beyond the int range because the cast drops the fraction:
        // 2147483647.9 still fits as 2147483647.
        if (std::isfinite(d) && d > -2147483649.0 && d < 2147483648.0) out = static_cast<int>(d);
    }
}

void TableJson::readFloat(const Json& row, const char* key, float& out) {
    const Json* v = field(row, key);
    if (!v || !v->is_number()) return;
    double d = v->get<double>();
    // The range is checked as a double, since casting a value too large for float is undefined.
    if (std::isfinite(d) && std::fabs(d) <= FLT_MAX) out = static_cast<float>(d);
}

void TableJson::readString(const Json& row, const char* key, std::string& out) {
    const Json* v = field(row, key);
    if (v && v->is_string()) out = v->get<std::string>();
}

void TableJson::readBool(const Json& row, const char* key, bool& out) {
    const Json* v = field(row, key);
    if (!v) return;
    if (v->is_boolean())
        out = v->get<bool>();
    else if (v->is_number())
        out = v->get<double>() != 0;
}

}  // namespace bw
