#include "pass/RankLayerData.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

namespace bw {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Text from the store or an input field is meant to be UTF-8; a stray byte must
// not make the request fail, so it goes out as U+FFFD.
std::string dumpCompact(const ordered_json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Whether `j` has member `name` holding something (null counts as left out).
const json* member(const json& j, const char* name) {
    auto it = j.find(name);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

// An integer member, clamped to the int range; false when it is not a number.
bool readInt(const json& j, int& out) {
    if (!j.is_number()) return false;
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    double v = j.is_number_unsigned()  ? static_cast<double>(j.get<unsigned long long>())
               : j.is_number_integer() ? static_cast<double>(j.get<long long>())
                                       : j.get<double>();
    out = static_cast<int>(std::clamp(v, lo, hi));
    return true;
}

bool readText(const json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

// The members every answer shares; false when one has the wrong kind.
bool readHead(const json& j, int& serverCode, std::string& desc) {
    if (const json* c = member(j, "serverCode"); c && !readInt(*c, serverCode)) return false;
    if (const json* d = member(j, "desc"); d && !readText(*d, desc)) return false;
    return true;
}

// A row keeps the default of any member that is missing or of the wrong kind.
RankListData readRow(const json& j) {
    RankListData row;
    if (const json* v = member(j, "uid")) readText(*v, row.uid);
    if (const json* v = member(j, "fbid")) readText(*v, row.fbid);
    if (const json* v = member(j, "type")) readInt(*v, row.type);
    if (const json* v = member(j, "country")) readText(*v, row.country);
    if (const json* v = member(j, "score")) readInt(*v, row.score);
    if (const json* v = member(j, "name")) readText(*v, row.name);
    return row;
}

bool readList(const json& j, std::vector<RankListData>& out) {
    const json* list = member(j, "list");
    if (!list) return true;
    if (!list->is_array()) return false;
    out.clear();
    out.reserve(list->size());
    for (const json& row : *list)
        if (row.is_object()) out.push_back(readRow(row));
    return true;
}

json parseObject(const std::string& text) {
    json j = json::parse(text, nullptr, false);
    return j.is_object() ? j : json();
}

}  // namespace

std::string serverInterfaceName(ServerInterface request) {
    switch (request) {
        case ServerInterface::getallrank: return "getallrank";
        case ServerInterface::submitdata: return "submitdata";
        case ServerInterface::submitdatagetrank: return "submitdatagetrank";
    }
    return "";
}

std::string ReqDataSubmitData::toJson() const {
    ordered_json j;
    j["uid"] = uid;
    j["fbid"] = fbid;
    j["type"] = type;
    j["score"] = score;
    j["country"] = country;
    j["name"] = name;
    return dumpCompact(j);
}

std::string ReqDataGetAllRank::toJson() const {
    ordered_json j;
    j["key"] = key;
    return dumpCompact(j);
}

bool BackDataSubmitDataGetRank::fromJson(const std::string& text) {
    json j = parseObject(text);
    return j.is_object() && readHead(j, serverCode, desc) && readList(j, list);
}

bool BackDataSubmitData::fromJson(const std::string& text) {
    json j = parseObject(text);
    if (!j.is_object() || !readHead(j, serverCode, desc)) return false;
    const json* r = member(j, "rank");
    return !r || readInt(*r, rank);
}

bool BackDataGetAllRank::fromJson(const std::string& text) {
    json j = parseObject(text);
    return j.is_object() && readHead(j, serverCode, desc) && readList(j, list);
}

}  // namespace bw
