// Reading the shipped content as other code will: tables as JSON arrays, atlas
// indexes, and the pixel size a PNG declares in its header.
#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace bw::content {

using Json = nlohmann::json;

// The path of a shipped asset, e.g. assetPath("datas/car.json").
std::string assetPath(const std::string& rel);
// The text of a file, or "" when it cannot be read.
std::string readText(const std::string& path);
// "datas/" + name + ".json" parsed; a discarded value when it is missing or not JSON.
Json table(const std::string& name);
// (width, height) from a PNG file's IHDR chunk; (0, 0) when it is not a PNG.
std::pair<int, int> pngSize(const std::string& path);
// The integer fields of an unlock string when it is four "&"-joined integers, else empty.
std::vector<int> unlockFields(const std::string& text);
// The ids of a "_"-joined id list; empty parts are skipped, anything else that
// is not a plain integer makes the whole list invalid (nullopt-like: ok = false).
std::vector<int> idList(const std::string& text, bool& ok);
// The sprite names of "Atlas/" + name.
std::set<std::string> spriteNames(const std::string& atlas);

}  // namespace bw::content
