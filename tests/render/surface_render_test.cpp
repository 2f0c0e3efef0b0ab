// The world's finer picture in a real window: smoothed (multisampled) edges,
// particles and glows that fade before the surface behind them instead of
// being cut by it, emission maps and the sheen, meshes without any of these
// drawn exactly as before, and the count of draw calls. Needs a display (run
// under Xvfb where there is none); skipped otherwise.
//
// The camera looks from (0, 0, -10) along +z with a 60 degree view at
// 720 x 1560: a point (x, y, 0) lands near pixel (360 + 135 x, 780 - 135 y).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "Screenshot.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fx/FxComponents.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SdlBackend.h"
#include "platform/ui/UiComponents.h"

namespace bw {
namespace {

using test::near;
using test::Pixel;
using test::Screenshot;
using test::show;

const Pixel kClear{0x10, 0x20, 0x40}, kWhite{255, 255, 255};

// A 16 x 16 picture in two halves, left and right.
void writeHalves(const std::string& file, SDL_Color left, SDL_Color right) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect l{0, 0, 8, 16}, r{8, 0, 8, 16};
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

class Surfaces : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        EngineOptions opts;
        opts.headless = false;
        opts.width = 720;
        opts.height = 1560;
        std::string err;
        auto backend = makeWindowBackend(opts, &err);
        if (!backend) GTEST_SKIP() << "no display: " << err;
        const std::string& a = assets.path();
        writeHalves(a + "/Textures/redBlue.png", {255, 0, 0, 255}, {0, 0, 255, 255});
        writeHalves(a + "/Textures/black.png", {0, 0, 0, 255}, {0, 0, 0, 255});
        writeHalves(a + "/Textures/white.png", {255, 255, 255, 255}, {255, 255, 255, 255});
        std::filesystem::create_directories(a + "/Materials");
        std::ofstream(a + "/Materials/glossy.json") << R"({"color": "#000000", "_Sheen": 1, "_SheenPower": 8,
            "_EmissionMap": "Textures/redBlue", "_SoftFade": 2})";
        opts.assetsDir = a;
        registerEngineComponents();
        registerFxComponents();
        registerAnimatorComponents();
        engine = std::make_unique<Engine>(opts, std::move(backend));
        // The test display is a software GL, where edges are left hard unless asked for.
        engine->settings().set("world_msaa", "on");
    }
    GlRenderer& renderer() { return dynamic_cast<SdlBackend&>(engine->backend()).renderer(); }
    // The scene's root with a camera at `camPos` and a light; `light` is its template.
    GameObject* scene(const std::string& children, const char* camPos = "[0, 0, -10]",
                      const char* light = R"({"intensity": 0, "ambient": 1})") {
        Json j = Json::parse(R"({"name": "root", "children": [)" + children + "]}");
        j["children"].push_back(
            Json::parse(std::string(R"({"name": "cam", "pos": )") + camPos +
                        R"(, "components": [{"type": "Camera", "fov": 60, "clearColor": "#102040"}]})"));
        Json l = Json::parse(light);
        l["type"] = "Light";
        j["children"].push_back({{"name", "sun"}, {"components", Json::array({l})}});
        return instantiateJson(j, nullptr, "scene");
    }
    std::unique_ptr<Screenshot> shoot(const char* name = "shot") {
        for (int i = 0; i < 2; ++i) engine->step();
        std::string file = assets.path() + "/" + name + ".png";
        if (!engine->saveScreenshot(file)) return nullptr;
        return std::make_unique<Screenshot>(file);
    }
    void clearScene() {
        for (auto& r : engine->scene().roots()) GameObject::destroy(r.get());
        engine->step();
    }

    test::ScratchDir assets;
    std::unique_ptr<Engine> engine;
};

// Pixels along row `y` that are neither of two colours.
int betweenAlong(const Screenshot& img, int y, Pixel a, Pixel b) {
    int n = 0;
    for (int x = 0; x < img.width(); ++x)
        if (!near(img.at(x, y), a, 0) && !near(img.at(x, y), b, 0)) ++n;
    return n;
}

TEST_F(Surfaces, SmoothedEdgesBlendAlongADiagonalAndHardOnesDoNot) {
    scene(R"({"name": "tilted", "rot": [0, 0, 30], "scale": [4, 4, 1],
              "components": [{"type": "MeshRenderer", "mesh": "quad", "color": "#FFFFFF", "emission": 1}]})");
    for (bool smooth : {false, true}) {
        renderer().world().setMultisampling(smooth);
        auto img = shoot();
        ASSERT_TRUE(img && img->ok());
        EXPECT_EQ(renderer().world().lastMultisampledCameraCount(), smooth ? 1u : 0u);
        // Rows crossing two slanted sides of the square each, clear on both sides.
        int between = 0;
        for (int y : {600, 700, 860, 960}) between += betweenAlong(*img, y, kClear, kWhite);
        if (smooth)
            EXPECT_GE(between, 4) << "smoothed edges shade the pixels they cut";
        else
            EXPECT_EQ(between, 0) << "hard edges leave the two colours alone";
        EXPECT_TRUE(near(img->at(360, 780), kWhite, 0)) << "inside stays white " << show(img->at(360, 780));
    }
}

// A white quad standing on a dark floor, seen from a little above the floor: the
// floor line lands on row 915 and the floor behind the quad is farther the higher
// the row. Just above the line a soft quad has faded to the floor; far above it, not.
TEST_F(Surfaces, ParticlesAndGlowsFadeWhereTheyMeetTheFloor) {
    struct Case {
        const char* what;
        bool smooth;  // multisampling keeps the depth the fade reads
        bool fadedNearLine, fadedAt905;
    };
    const char* particle = R"({"type": "ParticleSystem", "loop": false, "duration": 100, "rate": 0,
        "bursts": [[0, 1]], "lifetime": 100, "startSpeed": 0, "gravity": 0, "startSize": 2, "endSize": 2,
        "startColor": "#FFFFFF", "endColor": "#FFFFFF", "material": "Textures/white", "softFade": %F})";
    auto particleWith = [&](const char* fade) {
        std::string s = particle;
        s.replace(s.find("%F"), 2, fade);
        return s;
    };
    std::string glow = R"({"type": "MeshRenderer", "mesh": "quad", "color": "#FFFFFFF0", "emission": 1,
        "_SoftFade": 0.75})";
    std::string hardGlow = R"({"type": "MeshRenderer", "mesh": "quad", "color": "#FFFFFFF0", "emission": 1})";
    const std::vector<std::pair<Case, std::string>> cases = {
        {{"soft particle", true, true, false}, particleWith("0.75")},
        {{"wider fade", true, true, true}, particleWith("3")},
        {{"fade of 0", true, false, false}, particleWith("0")},
        {{"no depth to fade by", false, false, false}, particleWith("0.75")},
        {{"soft glow mesh", true, true, false}, glow},
        {{"glow without a fade", true, false, false}, hardGlow},
    };
    for (const auto& [c, component] : cases) {
        SCOPED_TRACE(c.what);
        renderer().world().setMultisampling(c.smooth);
        bool isMesh = component.find("MeshRenderer") != std::string::npos;
        scene(R"({"name": "floor", "scale": [4, 1, 4],
                  "components": [{"type": "MeshRenderer", "mesh": "plane", "color": "#000040", "emission": 1}]},
                 {"name": "piece", "scale": )" +
                  std::string(isMesh ? "[2, 2, 1]" : "[1, 1, 1]") + R"(, "components": [)" + component + "]}",
              "[0, 1, -10]");
        auto img = shoot();
        ASSERT_TRUE(img && img->ok());
        Pixel floor{0, 0, 64};
        EXPECT_TRUE(near(img->at(360, 950), floor, 8)) << "in front the floor hides it " << show(img->at(360, 950));
        EXPECT_GT(img->at(360, 800).r, 225) << "high above the line it shows " << show(img->at(360, 800));
        Pixel line = img->at(360, 913), mid = img->at(360, 905);
        if (c.fadedNearLine)
            EXPECT_LT(line.r, 80) << "faded into the floor just above the line " << show(line);
        else
            EXPECT_GT(line.r, 225) << "cut off hard at the line " << show(line);
        if (c.fadedAt905)
            EXPECT_LT(mid.r, 200) << "still fading ten pixels up " << show(mid);
        else if (c.fadedNearLine)
            EXPECT_GT(mid.r, 200) << "done fading ten pixels up " << show(mid);
        clearScene();
    }
}

// Lit, textured and fogged meshes: a plain look, and the same with the switches
// that change nothing (a black emission map, a soft fade on solid meshes), give
// the same frame, and the lit colour is the one the light gives.
TEST_F(Surfaces, MeshesWithoutTheNewLookDrawAsBefore) {
    const char* light = R"({"intensity": 0.5, "ambient": 0.25})";
    auto build = [&](const std::string& extra) {
        std::string mesh = R"({"type": "MeshRenderer", "mesh": "%M", "color": "#808080", "texture": "%T")" + extra +
                           "}";
        auto with = [&](const char* m, const char* t) {
            std::string s = mesh;
            s.replace(s.find("%M"), 2, m);
            s.replace(s.find("%T"), 2, t);
            return s;
        };
        return R"({"name": "facing", "pos": [0, 2, 0], "scale": [3, 3, 1], "components": [)" + with("quad", "") +
               R"(]}, {"name": "cube", "pos": [-1.2, -2, 0], "rot": [30, 40, 0], "components": [)" +
               with("cube", "Textures/redBlue") + R"(]}, {"name": "ball", "pos": [1.4, -2, 4], "components": [)" +
               with("sphere", "") + "]}";
    };
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smoothed" : "hard edges");
        renderer().world().setMultisampling(smooth);
        scene(build(""), "[0, 0, -10]", light);
        auto plain = shoot("plain");
        clearScene();
        scene(build(R"(, "_EmissionMap": "Textures/black", "_SoftFade": 1)"), "[0, 0, -10]", light);
        auto same = shoot("same");
        clearScene();
        ASSERT_TRUE(plain && plain->ok() && same && same->ok());
        int differ = 0;
        for (int y = 0; y < plain->height(); y += 2)
            for (int x = 0; x < plain->width(); x += 2) {
                Pixel a = plain->at(x, y), b = same->at(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) ++differ;
            }
        EXPECT_EQ(differ, 0);
        // Facing the light: grey times ambient plus the full light, 0.502 x 0.75.
        EXPECT_TRUE(near(plain->at(360, 510), {96, 96, 96}, 1)) << show(plain->at(360, 510));
    }
}

TEST_F(Surfaces, TheEmissionMapAddsLightInTheDark) {
    struct Case {
        const char* what;
        std::string extra;  // beside a black mesh in a dark world
        Pixel left, right;
    };
    const std::vector<Case> cases = {
        {"no map", "", {0, 0, 0}, {0, 0, 0}},
        {"a map", R"(, "_EmissionMap": "Textures/redBlue")", {255, 0, 0}, {0, 0, 255}},
        {"a material's map", R"(, "material": "Materials/glossy", "_Sheen": 0)", {255, 0, 0}, {0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene(R"({"name": "wall", "scale": [4, 4, 1], "components": [{"type": "MeshRenderer", "mesh": "quad",
                   "color": "#000000")" +
                  c.extra + "}]}",
              "[0, 0, -10]", R"({"intensity": 0, "ambient": 0})");
        auto img = shoot();
        ASSERT_TRUE(img && img->ok());
        EXPECT_TRUE(near(img->at(200, 780), c.left, 6)) << show(img->at(200, 780));
        EXPECT_TRUE(near(img->at(520, 780), c.right, 6)) << show(img->at(520, 780));
        clearScene();
    }
    // Driven by an emission float, the map follows it: half the emission, half the light.
    scene(R"({"name": "wall", "scale": [4, 4, 1], "components": [{"type": "MeshRenderer", "mesh": "quad",
               "color": "#000000", "_EmissionMap": "Textures/redBlue"},
               {"type": "AnimatorFloats", "floats": {"_Emission": 0.5}}]})",
          "[0, 0, -10]", R"({"intensity": 0, "ambient": 0})");
    auto img = shoot();
    ASSERT_TRUE(img && img->ok());
    EXPECT_TRUE(near(img->at(200, 780), {128, 0, 0}, 6)) << show(img->at(200, 780));
}

// A black wall facing a light that shines past the eye onto it: the sheen puts a
// highlight where the wall mirrors the light to the eye and little elsewhere.
TEST_F(Surfaces, TheSheenHighlightsWhereTheSurfaceMirrorsTheLight) {
    const char* light = R"({"intensity": 1, "ambient": 0, "color": "#FFFFFF"})";
    const char* wall = R"({"name": "wall", "scale": [5, 10, 1], "components": [{"type": "MeshRenderer",
        "mesh": "quad", "color": "#000000", "_Sheen": %S, "_SheenPower": 128}]})";
    auto with = [&](const char* sheen) {
        std::string s = wall;
        s.replace(s.find("%S"), 2, sheen);
        return s;
    };
    scene(with("0"), "[0, 0, -10]", light);
    auto dull = shoot("dull");
    clearScene();
    scene(with("1"), "[0, 0, -10]", light);
    auto glossy = shoot("glossy");
    ASSERT_TRUE(dull && dull->ok() && glossy && glossy->ok());
    EXPECT_TRUE(near(dull->at(360, 780), {0, 0, 0}, 2)) << "no sheen, no highlight " << show(dull->at(360, 780));
    EXPECT_GT(glossy->at(360, 780).r, 200) << "the highlight faces the eye " << show(glossy->at(360, 780));
    EXPECT_LT(glossy->at(360, 200).r, glossy->at(360, 780).r / 2)
        << "and falls off away from it " << show(glossy->at(360, 200));
}

TEST_F(Surfaces, DrawCallsAreCounted) {
    GameObject* root =
        scene(R"({"name": "a", "pos": [-2, 0, 0], "components": [{"type": "MeshRenderer", "mesh": "cube"}]},
             {"name": "b", "pos": [0, 0, 0], "components": [{"type": "MeshRenderer", "mesh": "cube"}]},
             {"name": "c", "pos": [2, 0, 0], "components": [{"type": "MeshRenderer", "mesh": "cube"}]},
             {"name": "d", "pos": [0, 3, 0], "components": [{"type": "MeshRenderer", "mesh": "sphere"}]})");
    engine->step();
    EXPECT_EQ(renderer().lastDrawCallCount(), 2u) << "one instanced call per kind of mesh";
    instantiateJson(Json::parse(
                        R"({"name": "fx", "components": [{"type": "ParticleSystem", "bursts": [[0, 5]], "rate": 0}]})"),
                    root, "fx");
    engine->step();
    EXPECT_EQ(renderer().lastDrawCallCount(), 3u) << "and one for the particles";
}

}  // namespace
}  // namespace bw
