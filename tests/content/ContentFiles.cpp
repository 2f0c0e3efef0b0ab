/*
 * Turns shipped asset files into text, JSON, image sizes and id lists for the content tests. File
 * access goes through assetPath and readText. A file that cannot be read does not throw: it
 * becomes empty text, which then parses to a discarded value, an image size of zero or an empty
 * sprite set, so callers have to check for these.
 */
#include "ContentFiles.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace bw::content {

std::string assetPath(const std::string& rel) { return std::string(BW_SOURCE_DIR) + "/assets/" + rel; }

std::string readText(const std::string& path) {
    // Binary mode keeps PNG bytes and line ends unchanged on every platform.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Json table(const std::string& name) {
    return Json::parse(readText(assetPath("datas/" + name + ".json")), nullptr, false);
}

std::pair<int, int> pngSize(const std::string& path) {
    std::string head = readText(path).substr(0, 24);
    static const std::string signature = "\x89PNG\r\n\x1a\n";
    // The length test comes first, since the compares and be32 below rely on 24 bytes being
    // present.
    if (head.size() < 24 || head.compare(0, 8, signature) != 0 || head.compare(12, 4, "IHDR") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        int v = 0;
        // Without the cast, a byte of 0x80 or more could be negative where char is signed and
        // would overwrite the higher bits. Bytes 00 00 04 00 give 4, then 4 * 256 = 1024.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(head[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

std::vector<int> unlockFields(const std::string& text) {
    static const std::regex form("(-?[0-9]+)&(-?[0-9]+)&(-?[0-9]+)&(-?[0-9]+)");
    std::smatch m;
    if (!std::regex_match(text, m, form)) return {};
    std::vector<int> out;
    // Group 0 is the whole match, so the fields start at 1; in the result they count from 0.
    for (size_t i = 1; i <= 4; ++i) out.push_back(std::stoi(m[i].str()));
    return out;
}

std::vector<int> idList(const std::string& text, bool& ok) {
    ok = true;
    std::vector<int> ids;
    std::stringstream s(text);
    std::string part;
    while (std::getline(s, part, '_')) {
        if (part.empty()) continue;
        // Nine digits always fit an int, so stoi cannot overflow. A minus sign is refused as well.
        if (part.find_first_not_of("0123456789") != std::string::npos || part.size() > 9) {
            ok = false;
            return {};
        }
        ids.push_back(std::stoi(part));
    }
    return ids;
}

std::set<std::string> spriteNames(const std::string& atlas) {
    std::set<std::string> names;
    Json index = Json::parse(readText(assetPath("Atlas/" + atlas + ".json")), nullptr, false);
    if (!index.is_object() || !index.contains("sprites") || !index["sprites"].is_array()) return names;
    for (const Json& s : index["sprites"])
        if (s.is_object() && s.contains("name") && s["name"].is_string()) names.insert(s["name"].get<std::string>());
    return names;
}

}  // namespace bw::content
