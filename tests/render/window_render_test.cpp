// Draws a small scene in a real window and checks the saved screenshot.
// Needs a display (CI runs it under Xvfb); skipped where there is none.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "ScratchDir.h"
#include "Screenshot.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SdlBackend.h"
#include "platform/ui/UiComponents.h"

namespace bw {
namespace {

using test::near;
using test::Pixel;
using test::Screenshot;
using test::show;

// A 64 x 32 atlas: the left half magenta, the right half yellow.
void writeAtlas(const std::string& dir) {
    // The picture and its description share the stem "swatch", and the scene names a sprite by
    // stem and entry, so "swatch/yellow" is the right half.
    std::filesystem::create_directories(dir + "/Atlas");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 32, 32}, right{32, 0, 32, 32};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 255, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 255, 255, 0, 255));
    IMG_SavePNG(s, (dir + "/Atlas/swatch.png").c_str());
    SDL_FreeSurface(s);
    // The stream is a temporary, flushed and closed at the end of this statement, so the
    // description is whole on disk before an engine looks for it. Its numbers are pixels and must
    // match the fills above: yellow starts at x 32.
    std::ofstream(dir + "/Atlas/swatch.json") << R"({"sprites": [{"name": "magenta", "x": 0, "y": 0, "w": 32, "h": 32},
                           {"name": "yellow", "x": 32, "y": 0, "w": 32, "h": 32}]})";
}

// Camera 10 units in front of the origin looking along +z; at 720 x 1560 one
// world unit at depth 10 is about 135 pixels.
const char* kScene = R"({"name": "root", "children": [
    {"name": "cam", "pos": [0, 0, -10], "components": [{"type": "Camera", "fov": 60, "clearColor": "#102040"}]},
    {"name": "sun", "rot": [40, 30, 0], "components": [{"type": "Light", "intensity": 1, "ambient": 0.25}]},
    {"name": "cube", "rot": [25, 40, 0], "scale": [1.5, 1.5, 1.5],
     "components": [{"type": "MeshRenderer", "mesh": "cube", "color": "#FF2020"}]},
    {"name": "facing", "pos": [1.5, 4, 0], "components": [{"type": "MeshRenderer", "mesh": "quad", "color": "#00FFFF", "emission": 1}]},
    {"name": "away", "pos": [-1.5, 4, 0], "rot": [0, 180, 0],
     "components": [{"type": "MeshRenderer", "mesh": "quad", "color": "#00FFFF", "emission": 1}]},
    {"name": "ui", "components": [{"type": "Canvas"}], "children": [
        {"name": "green", "pos": [0, -150, 0], "components": [{"type": "Rect", "size": [200, 200], "anchor": [0, 0.5]},
                                                              {"type": "Image", "color": "#00FF00"}]},
        {"name": "sprite", "pos": [100, 0, 0], "components": [{"type": "Rect", "size": [100, 100], "anchor": [-0.5, 0]},
                                                              {"type": "Image", "sprite": "swatch/yellow"}]},
        {"name": "half", "pos": [-100, -300, 0], "components": [{"type": "Rect", "size": [100, 100], "anchor": [0.5, 0]},
                                                                {"type": "Image", "color": "#FFFFFF", "fillMethod": "horizontal", "fillAmount": 0.5}]},
        {"name": "label", "pos": [0, 150, 0], "components": [{"type": "Rect", "size": [600, 120], "anchor": [0, -0.5]},
                                                             {"type": "Text", "text": "Beat <color=#FFFF00>way</color>", "fontSize": 80}]}]}]})";

TEST(WindowRender, DrawsTheWorldAndTheInterface) {
    Log::setStderr(false);
    EngineOptions opts;
    opts.headless = false;
    opts.width = 720;
    opts.height = 1560;
    std::string err;
    // Opening the window doubles as the check for a display: a null backend skips the test before
    // anything is written to disk.
    auto backend = makeWindowBackend(opts, &err);
    if (!backend) GTEST_SKIP() << "no display: " << err;
    // Declared before the engine, so it is destroyed after it and the files outlast everything
    // that may read them.
    test::ScratchDir assets;
    writeAtlas(assets.path());
    opts.assetsDir = assets.path();
    // Must come before the scene is instantiated, which turns type names such as "Camera" and
    // "Rect" into components.
    registerEngineComponents();
    Engine engine(opts, std::move(backend));
    ASSERT_FALSE(engine.headless());
    std::string shot = assets.path() + "/shots/frame.png";
    // No step has run yet, so there is no frame to save and the call has to report failure.
    EXPECT_FALSE(engine.saveScreenshot(shot)) << "nothing drawn yet";
    ASSERT_TRUE(instantiateJson(Json::parse(kScene), nullptr, "scene"));
    for (int i = 0; i < 3; ++i) engine.step();
    ASSERT_TRUE(engine.saveScreenshot(shot));

    Screenshot img(shot);
    ASSERT_TRUE(img.ok());
    // Every position below is worked out for 720 x 1560, so another size ends the test here.
    ASSERT_EQ(img.width(), 720);
    ASSERT_EQ(img.height(), 1560);
    const Pixel clear{0x10, 0x20, 0x40}, cyan{0, 255, 255};
    EXPECT_TRUE(near(img.at(690, 1000), clear, 8)) << "background " << show(img.at(690, 1000));
    // The anchor is a fraction of the screen from its middle, y up: 0.5 is the top edge, and 150
    // below it is row 150, the centre of the green image.
    EXPECT_TRUE(near(img.at(360, 150), {0, 255, 0}, 8)) << "image " << show(img.at(360, 150));
    EXPECT_TRUE(near(img.at(100, 780), {255, 255, 0}, 8)) << "sprite " << show(img.at(100, 780));
    // The half-filled image covers only its left half.
    EXPECT_TRUE(near(img.at(595, 1080), {255, 255, 255}, 8)) << "fill " << show(img.at(595, 1080));
    // The image is centred at 720 - 100 = 620 and spans 570 to 670. Half filled, it stops at 620,
    // so 595 and 645 are the middles of the two halves.
    EXPECT_TRUE(near(img.at(645, 1080), clear, 8)) << "unfilled " << show(img.at(645, 1080));
    // World (1.5, 4) lands at 360 + 202.5 and 780 - 540. The quad turned by 180 degrees mirrors it
    // at x 157.
    EXPECT_TRUE(near(img.at(563, 240), cyan, 8)) << "a quad facing the camera " << show(img.at(563, 240));
    EXPECT_TRUE(near(img.at(157, 240), clear, 8)) << "a quad facing away is culled " << show(img.at(157, 240));

    // The cube: red, lit unevenly across its faces.
    int red = 0, darkest = 255, brightest = 0;
    // Every fourth pixel each way gives 40 x 40 = 1600 samples, of which more than 1000 must be
    // red.
    for (int y = 700; y < 860; y += 4)
        for (int x = 280; x < 440; x += 4) {
            Pixel p = img.at(x, y);
            // Tests the hue rather than one shade, since each face is lit differently. The clear
            // colour, with red 16, fails the first condition.
            if (p.r > 40 && p.g < p.r / 3 && p.b < p.r / 3) {
                ++red;
                darkest = std::min(darkest, p.r);
                brightest = std::max(brightest, p.r);
            }
        }
    EXPECT_GT(red, 1000) << "the cube covers the middle of the screen";
    // With no red sample at all this is 0 - 255, so the check fails rather than passing by
    // accident.
    EXPECT_GT(brightest - darkest, 30) << "faces turned to the light are brighter";

    // The label: white and yellow text pixels inside its box.
    int white = 0, yellow = 0;
    // Exactly the label's box: its centre is 150 above the bottom edge, row 1410, and it is 600 x
    // 120.
    for (int y = 1350; y < 1470; ++y)
        for (int x = 60; x < 660; ++x) {
            Pixel p = img.at(x, y);
            // Glyph edges blended with the background fall outside the tolerance and are not
            // counted. White and yellow differ by 255 in blue, so no pixel counts as both.
            if (near(p, {255, 255, 255}, 30)) ++white;
            if (near(p, {255, 255, 0}, 30)) ++yellow;
        }
    EXPECT_GT(white, 300) << "text";
    EXPECT_GT(yellow, 300) << "rich-text colour";
}

}  // namespace
}  // namespace bw
