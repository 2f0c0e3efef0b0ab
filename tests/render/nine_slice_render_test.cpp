// A bordered sprite stretched by an Image: sliced, its frame keeps its width; drawn
// simple, the frame stretches with the picture. A picture of its own shows by its path.
// Needs a display (Xvfb in CI).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScratchDir.h"
#include "Screenshot.h"
#include "WindowEngine.h"
#include "platform/assets/Template.h"
#include "platform/ui/UiComponents.h"

namespace bw {
namespace {

// A 32 x 32 sprite: an 8-pixel magenta frame round a yellow middle, with its border in the index.
void writeFramedAtlas(const std::string& dir) {
    std::filesystem::create_directories(dir + "/Atlas");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect all{0, 0, 32, 32}, middle{8, 8, 16, 16};
    SDL_FillRect(s, &all, SDL_MapRGBA(s->format, 255, 0, 255, 255));
    SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 255, 255, 0, 255));
    IMG_SavePNG(s, (dir + "/Atlas/frame.png").c_str());
    // A picture of its own, shown by resource path: plain cyan.
    std::filesystem::create_directories(dir + "/Images");
    SDL_FillRect(s, &all, SDL_MapRGBA(s->format, 0, 255, 255, 255));
    IMG_SavePNG(s, (dir + "/Images/cyan.png").c_str());
    SDL_FreeSurface(s);
    std::ofstream(dir + "/Atlas/frame.json")
        << R"({"sprites": [{"name": "box", "x": 0, "y": 0, "w": 32, "h": 32, "border": [8, 8, 8, 8]}]})";
}

// Two 320 x 200 images, centred at x = -180 (sliced by default) and x = +180 (simple),
// and a picture 400 units lower.
const char* kScene = R"({"name": "root", "children": [
    {"name": "cam", "components": [{"type": "Camera", "clearColor": "#000000"}]},
    {"name": "ui", "components": [{"type": "Canvas"}], "children": [
        {"name": "sliced", "pos": [-180, 0, 0], "components": [{"type": "Rect", "size": [320, 200]},
                                                               {"type": "Image", "sprite": "frame/box"}]},
        {"name": "simple", "pos": [180, 0, 0], "components": [{"type": "Rect", "size": [320, 200]},
                                                              {"type": "Image", "sprite": "frame/box", "imageType": "simple"}]},
        {"name": "picture", "pos": [0, -400, 0], "components": [{"type": "Rect", "size": [100, 100]},
                                                                {"type": "Image", "sprite": "Images/cyan"}]}]}]})";

TEST(NineSliceRender, ABorderedSpriteKeepsItsFrameWhenStretched) {
    test::ScratchDir assets;
    writeFramedAtlas(assets.path());
    std::string err;
    auto engine = test::openWindowEngine(assets.path(), &err);
    if (!engine) GTEST_SKIP() << "no display: " << err;
    registerEngineComponents();
    ASSERT_TRUE(instantiateJson(Json::parse(kScene), nullptr, "scene"));
    for (int i = 0; i < 3; ++i) engine->step();
    std::string shot = assets.path() + "/shots/slice.png";
    ASSERT_TRUE(engine->saveScreenshot(shot));
    test::Screenshot img(shot);
    ASSERT_TRUE(img.ok());
    const test::Pixel magenta{255, 0, 255}, yellow{255, 255, 0};
    // Screen x of each image's left edge: 360 - 180 - 160 = 20 and 360 + 180 - 160 = 380; mid-height y = 780.
    struct Probe {
        int x, y;
        test::Pixel want;
        const char* what;
    } probes[] = {
        {24, 780, magenta, "sliced: inside the 8-pixel frame"},
        {40, 780, yellow, "sliced: just past the frame"},
        {180, 684, magenta, "sliced: top frame"},
        {180, 700, yellow, "sliced: below the top frame"},
        {384, 780, magenta, "simple: inside the frame"},
        {420, 780, magenta, "simple: the frame stretched ten times"},
        {540, 780, yellow, "simple: the middle"},
        {360, 1180, {0, 255, 255}, "a picture shown by its path"},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(test::near(img.at(p.x, p.y), p.want, 24)) << p.what << ": " << test::show(img.at(p.x, p.y));
}

}  // namespace
}  // namespace bw
