// Reading plain values out of JSON without throwing.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace bw {

// A fraction is cut towards zero: 3.9 gives 3 and -3.9 gives -3. Anything but a number returns
// false and leaves `out` as it was.
inline bool fromJson(const nlohmann::json& j, int& out) {
    if (!j.is_number()) return false;
    out = j.is_number_integer() ? static_cast<int>(j.get<long long>()) : static_cast<int>(j.get<double>());
    return true;
}
inline bool fromJson(const nlohmann::json& j, long long& out) {
    if (!j.is_number()) return false;
    out = j.is_number_integer() ? j.get<long long>() : static_cast<long long>(j.get<double>());
    return true;
}
inline bool fromJson(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}
inline bool fromJson(const nlohmann::json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}
// Numbers count as flags too: 0 is false, and any other value, such as 0.5, is true.
inline bool fromJson(const nlohmann::json& j, bool& out) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return true;
    }
    if (j.is_number()) {
        out = j.get<double>() != 0;
        return true;
    }
    return false;
}
// A number is taken as its JSON text, so 5 becomes "5"; booleans, null and containers are refused.
inline bool fromJson(const nlohmann::json& j, std::string& out) {
    if (j.is_string()) {
        out = j.get<std::string>();
        return true;
    }
    if (j.is_number()) {
        out = j.dump();
        return true;
    }
    return false;
}
// Elements after the second are ignored, so a three-number array also reads as a Vec2.
inline bool fromJson(const nlohmann::json& j, Vec2& out) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}
inline bool fromJson(const nlohmann::json& j, Vec3& out) {
    if (!j.is_array() || j.size() < 3) return false;
    for (int i = 0; i < 3; ++i)
        if (!j[static_cast<size_t>(i)].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}
// A colour is "#RRGGBB[AA]" or [r, g, b(, a)] in 0..1.
inline bool fromJson(const nlohmann::json& j, Color& out) {
    if (j.is_string()) return Color::parseHex(j.get<std::string>().c_str(), out);
    if (!j.is_array() || j.size() < 3) return false;
    // Alpha starts at 1, so [1, 0, 0] is opaque red. Elements after the fourth are not looked at.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size() && i < 4; ++i) {
        if (!j[i].is_number()) return false;
        v[i] = j[i].get<float>();
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}
// All or nothing: elements collect in a local vector, so [1, "x"] read as ints returns false and
// keeps the old contents of `out`. An empty array succeeds and empties it.
template <class T>
inline bool fromJson(const nlohmann::json& j, std::vector<T>& out) {
    if (!j.is_array()) return false;
    std::vector<T> v;
    for (auto& e : j) {
        T t{};
        if (!fromJson(e, t)) return false;
        v.push_back(std::move(t));
    }
    out = std::move(v);
    return true;
}

// Reads field `key` of object `j` into `out` when present and of the right type.
template <class T>
inline bool readField(const nlohmann::json& j, const char* key, T& out) {
    // Absent and wrongly typed fields both give false, so a caller that must tell them apart has
    // to look for the key itself, as Material::parse() does. Callers with a default set it in
    // `out` beforehand and may ignore the result.
    if (!j.is_object()) return false;
    auto it = j.find(key);
    if (it == j.end()) return false;
    return fromJson(*it, out);
}

}  // namespace bw
