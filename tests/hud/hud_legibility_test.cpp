// The run's HUD and the settlement's score line stay legible on the brightest
// skies of every scene: their own templates are drawn in a window over each
// scene's sun, horizon and upper sky colour (and white, where the sun's glare
// washes out), and each label's text pixels are compared with the pixels just
// round them (its outline or back-plate) by the luminance contrast ratio,
// which has to reach 3.
// Needs a display (the test script runs it under Xvfb).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../render/Screenshot.h"
#include "../render/WindowEngine.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"

namespace bw {
namespace {

const std::string kAssets = std::string(BW_SOURCE_DIR) + "/assets";
constexpr float kMinContrast = 3.0f;

Json readJson(const std::string& file) {
    std::ifstream in(file);
    return Json::parse(in, nullptr, false);
}

float channelLuminance(float c) {
    c /= 255.0f;
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float luminance(test::Pixel p) {
    return 0.2126f * channelLuminance(static_cast<float>(p.r)) + 0.7152f * channelLuminance(static_cast<float>(p.g)) +
           0.0722f * channelLuminance(static_cast<float>(p.b));
}

float contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

struct Backdrop {
    std::string name, colour;
};

// Each scene's sky looks: the sun, the horizon and the colour above it, the brightest the HUD meets.
std::vector<Backdrop> brightSkies() {
    std::vector<Backdrop> out{{"glare", "#FFFFFF"}};
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(kAssets + "/Materials/SkyBox/Sky")) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        if (f.extension() != ".json") continue;
        Json sky = readJson(f.string());
        for (const char* key : {"sunColor", "horizon", "middle"})
            if (sky.contains(key))
                out.push_back({f.stem().string() + " " + key, sky[key].get<std::string>().substr(0, 7)});
    }
    return out;
}

// A template node with only what the engine draws; `bare` takes the outlines, shadows and plates
// away, `hideTexts` draws every text fully transparent, leaving what lies behind the texts.
void engineOnly(Json& node, bool bare, bool hideTexts) {
    Json comps = Json::array();
    for (Json& c : node["components"]) {
        std::string type = c["type"];
        if (type != "Rect" && type != "Image" && type != "Text") continue;
        if (bare && type == "Text")
            for (const char* k : {"outline", "outlineWidth", "shadow", "shadowOffset"}) c.erase(k);
        if (bare && type == "Image") c["color"] = "#00000000";
        if (hideTexts && type == "Text") c["color"] = c.value("color", std::string("#FFFFFF")).substr(0, 7) + "00";
        comps.push_back(c);
    }
    node["components"] = comps;
    if (node.contains("children"))
        for (Json& ch : node["children"]) engineOnly(ch, bare, hideTexts);
}

Json& childNamed(Json& from, std::initializer_list<const char*> path) {
    Json* n = &from;
    for (const char* name : path)
        for (Json& ch : (*n)["children"])
            if (ch["name"] == name) {
                n = &ch;
                break;
            }
    return *n;
}

void setText(Json& n, const std::string& text) {
    for (Json& c : n["components"])
        if (c["type"] == "Text") c["text"] = text;
}

// The HUD's score, combo, hit-point and grade nodes as the template has them, with only what the
// engine draws, showing sample values.
Json hudNodes(bool bare, bool hideTexts) {
    Json hud = readJson(kAssets + "/Prefabs/Layers/GameUILayer.json");
    std::vector<Json> keep;
    for (Json& c : hud["children"])
        if (c["name"] == "top" || c["name"] == "pinzhi") keep.push_back(c);
    for (Json& n : keep) engineOnly(n, bare, hideTexts);
    Json& top = keep[0]["name"] == "top" ? keep[0] : keep[1];
    Json& grades = keep[0]["name"] == "top" ? keep[1] : keep[0];
    setText(childNamed(top, {"Text_score"}), "98765");
    setText(childNamed(top, {"Text_score", "label"}), "Score");
    Json& combo = childNamed(top, {"text_combo"});
    setText(combo, "Combo x88");
    for (Json& c : combo["components"])
        if (c["type"] == "Image") c["enabled"] = true;  // the plate shows once there is a combo
    setText(childNamed(top, {"bloodBar", "text_blood"}), "<color=#03E7F8>2</color>/3");
    for (int i = 0; i < 4; ++i) {
        Json& g = childNamed(grades, {("pinzhi" + std::to_string(i)).c_str()});
        g["scale"] = {1, 1, 1};
        g["pos"] = {0, -154 - 130 * i, 0};  // side by side down the screen instead of in one place
    }
    return Json::array({top, grades});
}

struct Measure {
    int textPixels = 0, ringPixels = 0;
    float median = 0;  // contrast of the text with the middle one of the ring's pixels
    float share = 0;   // of the ring pixels that contrast enough with the text
};

// The text's own colour against the pixels 3 pixels out from it: its outline, or what it sits on.
// Text pixels are those of the text's colour that are not there when the texts are hidden.
Measure measure(const test::Screenshot& shot, const test::Screenshot& behind, const GameObject* node) {
    const Text* t = node->getComponent<Text>();
    Color c = t->color();
    test::Pixel fill{static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                     static_cast<int>(std::lround(c.b * 255))};
    float textLum = luminance(fill);
    Vec2 centre = Rect::centerOf(node), size = Rect::sizeOf(node);
    int x0 = std::max(4, static_cast<int>(360 + centre.x - size.x / 2) - 8);
    int x1 = std::min(shot.width() - 4, static_cast<int>(360 + centre.x + size.x / 2) + 8);
    int y0 = std::max(4, static_cast<int>(780 - centre.y - size.y / 2) - 8);
    int y1 = std::min(shot.height() - 4, static_cast<int>(780 - centre.y + size.y / 2) + 8);
    Measure m;
    int enough = 0;
    std::vector<float> ratios;
    auto isText = [&](int x, int y) {
        return test::near(shot.at(x, y), fill, 24) && !test::near(shot.at(x, y), behind.at(x, y), 24);
    };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (!isText(x, y)) continue;
            ++m.textPixels;
            const int dx[] = {3, -3, 0, 0}, dy[] = {0, 0, 3, -3};
            for (int k = 0; k < 4; ++k) {
                int rx = x + dx[k], ry = y + dy[k];
                if (isText(rx, ry)) continue;  // still the glyph
                ++m.ringPixels;
                ratios.push_back(contrast(textLum, luminance(shot.at(rx, ry))));
                enough += ratios.back() >= kMinContrast;
            }
        }
    if (!ratios.empty()) {
        auto mid = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
        std::nth_element(ratios.begin(), mid, ratios.end());
        m.median = *mid;
    }
    m.share = m.ringPixels ? static_cast<float>(enough) / static_cast<float>(m.ringPixels) : 0;
    return m;
}

const char* const kLabels[] = {"top/Text_score",          "top/Text_score/label", "top/text_combo",
                               "top/bloodBar/text_blood", "pinzhi/pinzhi0/word",  "pinzhi/pinzhi1/word",
                               "pinzhi/pinzhi2/word",     "pinzhi/pinzhi3/word"};

class HudLegibility : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        engine = test::openWindowEngine(kAssets, &why);
        if (!engine) GTEST_SKIP() << "no display: " << why;
        registerEngineComponents();
    }

    // Draws interface nodes (made with the texts hidden or shown) over a plain backdrop and
    // measures every label, named by its path under the canvas.
    std::vector<Measure> drawOver(const std::string& colour, const std::function<Json(bool hideTexts)>& nodes,
                                  const std::vector<std::string>& labels) {
        // Each test is its own process when the suite runs in parallel: one picture each.
        std::string shotFile = ::testing::TempDir() + "legibility-" + std::to_string(getpid()) + ".png";
        Json scene = {{"name", "root"},
                      {"children",
                       {{{"name", "cam"}, {"components", {{{"type", "Camera"}, {"clearColor", colour}}}}},
                        {{"name", "ui"}, {"components", {{{"type", "Canvas"}}}}, {"children", Json::array()}}}}};
        std::string behindFile = shotFile + ".behind.png";
        scene["children"][1]["children"] = nodes(true);
        if (GameObject* first = draw(scene, behindFile)) {
            GameObject::destroy(first);
            engine->step();
        }
        scene["children"][1]["children"] = nodes(false);
        GameObject* root = draw(scene, shotFile);
        std::vector<Measure> out;
        test::Screenshot shot(shotFile), behind(behindFile);
        EXPECT_TRUE(shot.ok() && behind.ok());
        if (!root || !shot.ok() || !behind.ok()) return out;
        for (const std::string& path : labels) {
            GameObject* n = root->find("ui/" + path);
            EXPECT_TRUE(n) << path;
            out.push_back(n ? measure(shot, behind, n) : Measure{});
        }
        GameObject::destroy(root);
        engine->step();
        return out;
    }

    // Draws a scene a few frames and saves the last; the scene is left up for the caller.
    GameObject* draw(const Json& scene, const std::string& file) {
        GameObject* root = instantiateJson(scene, nullptr, "scene");
        EXPECT_TRUE(root);
        for (int i = 0; i < 3; ++i) engine->step();
        EXPECT_TRUE(engine->saveScreenshot(file));
        return root;
    }

    std::vector<Measure> drawHudOver(const std::string& colour, bool bare) {
        return drawOver(
            colour, [bare](bool hide) { return hudNodes(bare, hide); },
            std::vector<std::string>(std::begin(kLabels), std::end(kLabels)));
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(HudLegibility, EveryLabelStandsOutOnEveryBrightSky) {
    std::vector<Backdrop> skies = brightSkies();
    ASSERT_GE(skies.size(), 9u) << "every scene's skies were read";
    for (const Backdrop& sky : skies) {
        SCOPED_TRACE(sky.name + " " + sky.colour);
        std::vector<Measure> m = drawHudOver(sky.colour, false);
        ASSERT_EQ(m.size(), std::size(kLabels));
        for (size_t i = 0; i < m.size(); ++i) {
            EXPECT_GT(m[i].textPixels, 40) << kLabels[i] << " is drawn in its colour";
            EXPECT_GT(m[i].ringPixels, 40) << kLabels[i];
            // At least half of what rings the text contrasts 3:1 with it.
            EXPECT_GE(m[i].median, kMinContrast) << kLabels[i] << ": contrast with what is round the text ("
                                                 << m[i].share * 100 << "% of it at " << kMinContrast << ":1)";
        }
    }
}

// The measure tells a bare label on a bright sky from a styled one: without outlines and plates
// the score vanishes in the glare and the combo on the pink sun.
TEST_F(HudLegibility, BareLabelsFailTheSameMeasure) {
    struct Case {
        const char* colour;
        size_t label;
    };
    for (Case c : {Case{"#FFFFFF", 0}, Case{"#FF59DE", 2}, Case{"#BDEBFF", 1}}) {
        SCOPED_TRACE(std::string(c.colour) + " " + kLabels[c.label]);
        std::vector<Measure> m = drawHudOver(c.colour, true);
        ASSERT_EQ(m.size(), std::size(kLabels));
        EXPECT_LT(m[c.label].median, kMinContrast);
    }
}

// The settlement's score line, over the shade the settlement lays on the run's last frame.
Json settlementNodes(bool hideTexts) {
    Json result = readJson(kAssets + "/Prefabs/Layers/GameResult.json");
    Json shade = childNamed(result, {"shade"});
    Json top = childNamed(result, {"top"});
    Json data = childNamed(top, {"data"});
    setText(childNamed(data, {"text_score"}), "Score:1250(+62)");
    top["children"] = Json::array({data});
    engineOnly(shade, false, hideTexts);
    engineOnly(top, false, hideTexts);
    return Json::array({shade, top});
}

TEST_F(HudLegibility, TheSettlementScoreLineStandsOutOnEveryBrightSky) {
    for (const Backdrop& sky : brightSkies()) {
        SCOPED_TRACE(sky.name + " " + sky.colour);
        std::vector<Measure> m = drawOver(sky.colour, settlementNodes, {"top/data/text_score"});
        ASSERT_EQ(m.size(), 1u);
        EXPECT_GT(m[0].textPixels, 40);
        EXPECT_GE(m[0].median, kMinContrast) << "share at " << kMinContrast << ":1: " << m[0].share;
    }
}

}  // namespace
}  // namespace bw
