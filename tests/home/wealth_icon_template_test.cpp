// The coin and the diamond are drawn in their own colours, so every screen that
// shows one must show it untinted: a tint would make one screen's coin silver or
// orange where another's is gold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every Image component anywhere in the template, embedded item templates included.
void images(const json& node, std::vector<json>& out) {
    if (node.is_object()) {
        if (node.value("type", "") == "Image") out.push_back(node);
        for (const auto& [key, value] : node.items()) images(value, out);
    } else if (node.is_array()) {
        for (const json& v : node) images(v, out);
    }
}

bool white(const std::string& colour) { return colour == "#FFFFFF" || colour == "#FFFFFFFF"; }

TEST(WealthIcons, EveryCoinAndDiamondOfEveryScreenIsShownInItsOwnColours) {
    int seen = 0;
    for (const auto& entry : fs::recursive_directory_iterator(std::string(BW_SOURCE_DIR) + "/assets/Prefabs")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        json tpl = json::parse(in, nullptr, false);
        ASSERT_FALSE(tpl.is_discarded()) << entry.path();
        std::vector<json> found;
        images(tpl, found);
        for (const json& img : found) {
            std::string sprite = img.value("sprite", "");
            if (sprite != "common/coin" && sprite != "common/diamond") continue;
            ++seen;
            EXPECT_TRUE(white(img.value("color", "#FFFFFF")))
                << entry.path().filename() << ": " << sprite << " tinted " << img.value("color", "");
        }
    }
    EXPECT_GT(seen, 5) << "the screens show no coin";
}

}  // namespace
