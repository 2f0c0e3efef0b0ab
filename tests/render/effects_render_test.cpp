// Particles, trails, road meshes, material floats and scroll-list clipping in
// a real window, checked on the saved screenshot. Needs a display (run under
// Xvfb where there is none); skipped otherwise.
//
// Every scene looks from (0, 0, -10) along +z with a 60 degree view at
// 720 x 1560: a point (x, y, 0) lands near pixel (360 + 135 x, 780 - 135 y).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ScratchDir.h"
#include "Screenshot.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/fx/FxComponents.h"
#include "platform/path/PathComponents.h"
#include "platform/path/RoadMesh.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/SdlBackend.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"

namespace bw {
namespace {

using test::near;
using test::Pixel;
using test::Screenshot;
using test::show;

// Builds small scenes from JSON, runs a few frames in a real window, saves a screenshot and
// compares chosen pixels with colours worked out by hand. The fixture opens the window, writes the
// one texture and registers the components before a scene can name them; scene() adds the shared
// camera and shoot() returns the picture. This constant equals that camera's clear colour, so a
// pixel matching it means that nothing was drawn there. Some tests also read the renderer's
// counters, for work that a picture cannot show.
const Pixel kClear{0x10, 0x20, 0x40};

class EffectsRender : public ::testing::Test {
protected:
    // The order matters: without a window the test is skipped before anything else is made, and
    // the component types are registered before instantiateJson has to create them by name.
    void SetUp() override {
        Log::setStderr(false);
        EngineOptions opts;
        opts.headless = false;
        opts.width = 720;
        opts.height = 1560;
        std::string err;
        auto backend = makeWindowBackend(opts, &err);
        if (!backend) GTEST_SKIP() << "no display: " << err;
        writeStripes();
        opts.assetsDir = assets.path();
        registerEngineComponents();
        registerFxComponents();
        registerPathComponents();
        registerAnimatorComponents();
        // The engine takes over the backend, which is why world() later reaches it through the
        // engine.
        engine = std::make_unique<Engine>(opts, std::move(backend));
    }
    // An 8 x 8 picture: the top half magenta, the bottom half yellow.
    void writeStripes() {
        std::filesystem::create_directories(assets.path() + "/Textures");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect top{0, 0, 8, 4}, bottom{0, 4, 8, 4};
        SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 0, 255, 255));
        SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, 255, 255, 0, 255));
        IMG_SavePNG(s, (assets.path() + "/Textures/stripes.png").c_str());
        SDL_FreeSurface(s);
    }
    // Appends the camera to the scene's own children, so a test describes only what it wants to
    // see. Returns the root, from which tests find objects by name or path.
    GameObject* scene(const char* json) {
        Json j = Json::parse(json);
        j["children"].push_back(Json::parse(
            R"({"name": "cam", "pos": [0, 0, -10], "components": [{"type": "Camera", "fov": 60, "clearColor": "#102040"}]})"));
        return instantiateJson(j, nullptr, "scene");
    }
    // Null when the file could not be saved. A picture can also fail to load, so callers check
    // both the pointer and ok() before reading pixels.
    std::unique_ptr<Screenshot> shoot() {
        std::string file = assets.path() + "/shot.png";
        if (!engine->saveScreenshot(file)) return nullptr;
        return std::make_unique<Screenshot>(file);
    }
    // The cast is to a reference, so a backend of another type throws instead of giving null.
    WorldRenderer& world() { return dynamic_cast<SdlBackend&>(engine->backend()).renderer().world(); }

    // Declared before the engine, so it is destroyed after it and the assets folder outlives its
    // user.
    test::ScratchDir assets;
    std::unique_ptr<Engine> engine;
};

TEST_F(EffectsRender, ParticlesTrailsAndTexturedRoadsShow) {
    GameObject* root = scene(R"({"name": "root", "children": [
        {"name": "sun", "components": [{"type": "Light", "intensity": 0, "ambient": 1}]},
        {"name": "road", "pos": [0, -3, 0], "components": [
            {"type": "BezierPath", "points": [[0, 0, 0], [0, 0, 25], [0, 0, 50]]},
            {"type": "RoadMesh", "width": 4, "thickness": 0, "tileLength": 2},
            {"type": "MeshRenderer", "texture": "Textures/stripes"}]},
        {"name": "sparks", "pos": [-1.2, 2, 0], "components": [{"type": "ParticleSystem", "duration": 100, "loop": false,
            "rate": 0, "bursts": [[0, 20]], "lifetime": 100, "startSpeed": 0, "coneAngle": 0, "startSize": 1.5,
            "endSize": 1.5, "startColor": "#00FF00FF", "endColor": "#00FF00FF", "maxParticles": 20}]},
        {"name": "streak", "pos": [0.5, 2, 0], "components": [{"type": "Trail", "time": 100, "minVertexDistance": 0.05,
            "startWidth": 0.5, "endWidth": 0.5, "startColor": "#FFFF00FF", "endColor": "#FFFF00FF"}]}]})");
    GameObject* streak = root->find("streak");
    // The first step runs with the streak at x = 0.5, then it moves 0.2 at a time up to 2.3. Each
    // move exceeds the 0.05 minimum distance, so the trail gains points all along.
    for (int i = 0; i < 10; ++i) {
        engine->step();
        streak->transform().setLocalPosition({0.5f + 0.2f * static_cast<float>(i), 2, 0});
    }
    // The loop ends on a move, so one more frame is needed to take in the last position.
    engine->step();
    auto img = shoot();
    ASSERT_TRUE(img && img->ok());
    // The sparks sit at (-1.2, 2): 360 - 162 = 198 and 780 - 270 = 510.
    EXPECT_TRUE(near(img->at(198, 510), {0, 255, 0}, 30)) << "particle centre " << show(img->at(198, 510));
    // A dot of size 1.5 has a radius of about 101 pixels. This point is 90 left and 90 up, inside
    // the square but about 127 from the centre.
    EXPECT_TRUE(near(img->at(108, 420), kClear, 8))
        << "the dot is round: its square's corner is clear " << show(img->at(108, 420));
    // The particles alone make 20 quads, so more than 20 needs the trail as well.
    EXPECT_GT(world().lastFxQuadCount(), 20u) << "twenty particles and the trail's segments";
    // Pixel 549 is x = 1.4, the middle of the trail. Its half width is 0.25, about 34 pixels, so
    // the next check, 70 pixels higher, is clear; the head at x = 2.3 ends near pixel 670.
    EXPECT_TRUE(near(img->at(549, 510), {255, 255, 0}, 30)) << "trail " << show(img->at(549, 510));
    EXPECT_TRUE(near(img->at(549, 440), kClear, 8)) << "beside the trail " << show(img->at(549, 440));
    EXPECT_TRUE(near(img->at(700, 510), kClear, 8)) << "past the trail's head " << show(img->at(700, 510));

    // Down the road's middle the stripes alternate with distance.
    int magenta = 0, yellow = 0;
    // The road lies 3 below the camera's axis and starts at depth 10, so its near edge is at about
    // row 1185 and the scan stops just short of it. Its far end, at depth 60, is near row 847; the
    // rows above that count for neither colour.
    for (int y = 800; y < 1180; ++y) {
        Pixel p = img->at(360, y);
        magenta += near(p, {255, 0, 255}, 40);
        yellow += near(p, {255, 255, 0}, 40);
    }
    EXPECT_GT(magenta, 20);
    EXPECT_GT(yellow, 20);
    // Row 1150 meets the road at a depth of about 11, where pixel 540 is x = 1.5 and pixel 700 is
    // x = 2.8; the half width is 2.
    EXPECT_FALSE(near(img->at(540, 1150), kClear, 8)) << "inside the road's width";
    EXPECT_TRUE(near(img->at(700, 1150), kClear, 8)) << "outside the road " << show(img->at(700, 1150));

    // A rebuilt road is uploaded again.
    size_t uploads = world().roadUploadCount();
    auto* road = root->find("road")->getComponent<RoadMesh>();
    road->width = 1;
    road->rebuild();
    engine->step();
    // Exactly one more: the changed mesh is sent once. With a width of 1 the half width is 0.5, so
    // pixel 540 is now off the road while the middle is still on it.
    EXPECT_EQ(world().roadUploadCount(), uploads + 1);
    img = shoot();
    ASSERT_TRUE(img && img->ok());
    EXPECT_TRUE(near(img->at(540, 1150), kClear, 8)) << "the narrower road " << show(img->at(540, 1150));
    EXPECT_FALSE(near(img->at(360, 1150), kClear, 8));
}

TEST_F(EffectsRender, OfALongRoadOnlyTheStretchInViewIsDrawn) {
    // 4 km of road with the camera halfway along: what lies behind it or past its far plane is left out.
    GameObject* root = scene(R"({"name": "root", "children": [
        {"name": "sun", "components": [{"type": "Light", "intensity": 0, "ambient": 1}]},
        {"name": "road", "pos": [0, -3, 0], "components": [
            {"type": "BezierPath", "points": [[0, 0, -2000], [0, 0, 0], [0, 0, 2000]]},
            {"type": "RoadMesh", "width": 4, "thickness": 0, "spacing": 0.5},
            {"type": "MeshRenderer", "color": "#FF8000", "emission": 1}]}]})");
    engine->step();
    auto img = shoot();
    ASSERT_TRUE(img && img->ok());
    EXPECT_TRUE(near(img->at(360, 1150), {255, 128, 0}, 8)) << "the road under the camera " << show(img->at(360, 1150));
    EXPECT_TRUE(near(img->at(360, 900), {255, 128, 0}, 8)) << "further along " << show(img->at(360, 900));
    EXPECT_TRUE(near(img->at(700, 1150), kClear, 8));
    // Whole chunks in the full mesh, rounded down, as a measure of what drawing everything would
    // take.
    size_t chunks = root->find("road")->getComponent<RoadMesh>()->mesh().triangleCount() / GpuMesh::kChunkTriangles;
    EXPECT_GT(world().lastChunkCount(), 0u);
    // The camera stands near the middle and looks forward, so nearly half the road lies behind it;
    // the far plane must remove more to get below half.
    EXPECT_LT(world().lastChunkCount(), chunks / 2) << "of " << chunks;
}

TEST_F(EffectsRender, AnimatedFloatsDriveEmissionAndAlpha) {
    // No light reaches the quads, so only emission shows their colour.
    scene(R"({"name": "root", "children": [
        {"name": "dark", "components": [{"type": "Light", "intensity": 0, "ambient": 0}]},
        {"name": "glowing", "pos": [-1.5, 0, 0], "components": [{"type": "MeshRenderer", "mesh": "quad", "color": "#FF0000"},
            {"type": "AnimatorFloats", "floats": {"_Emission": 1}}]},
        {"name": "plain", "pos": [0, 0, 0], "components": [{"type": "MeshRenderer", "mesh": "quad", "color": "#FF0000"}]},
        {"name": "faded", "pos": [1.5, 0, 0], "components": [{"type": "MeshRenderer", "mesh": "quad", "color": "#FF0000"},
            {"type": "AnimatorFloats", "floats": {"_Emission": 1, "_Alpha": 0.5}}]}]})");
    engine->step();
    engine->step();
    auto img = shoot();
    ASSERT_TRUE(img && img->ok());
    EXPECT_TRUE(near(img->at(157, 780), {255, 0, 0}, 8)) << show(img->at(157, 780));
    // Black and not the clear colour: the quad is drawn, but with neither light nor emission it
    // has no colour of its own.
    EXPECT_TRUE(near(img->at(360, 780), {0, 0, 0}, 8)) << show(img->at(360, 780));
    // Half of each: red (255 + 16) / 2 is about 135, green 32 / 2 = 16, blue 64 / 2 = 32.
    EXPECT_TRUE(near(img->at(563, 780), {135, 16, 32}, 10))
        << "half red over the clear colour " << show(img->at(563, 780));
}

TEST_F(EffectsRender, ScrollListsClipWhatTheyHold) {
    // A 200 x 200 viewport centred at pixel (360, 1280) holding a 600-high picture,
    // and a blue image beside it that no clip may touch.
    scene(R"({"name": "root", "children": [{"name": "ui", "components": [{"type": "Canvas"}], "children": [
        {"name": "list", "pos": [0, -500, 0], "components": [{"type": "Rect", "size": [200, 200]}, {"type": "ScrollList"}],
         "children": [{"name": "Content", "components": [{"type": "Rect", "size": [200, 600]},
                                                          {"type": "Image", "color": "#00FF00"}]}]},
        {"name": "beside", "pos": [250, -500, 0], "components": [{"type": "Rect", "size": [100, 100]},
                                                                 {"type": "Image", "color": "#0000FF"}]}]}]})");
    engine->step();
    engine->step();
    auto img = shoot();
    ASSERT_TRUE(img && img->ok());
    EXPECT_TRUE(near(img->at(360, 1280), {0, 255, 0}, 8)) << show(img->at(360, 1280));
    // The viewport covers rows 1180 to 1380. Centred on it, the 600-high picture would run from
    // 980 to 1580, so without clipping it could show at these two points.
    EXPECT_TRUE(near(img->at(360, 1150), kClear, 8)) << "above the viewport " << show(img->at(360, 1150));
    EXPECT_TRUE(near(img->at(360, 1420), kClear, 8)) << "below the viewport " << show(img->at(360, 1420));
    // The image comes after the list and lies wholly outside the viewport, so a clip left switched
    // on would hide it.
    EXPECT_TRUE(near(img->at(610, 1280), {0, 0, 255}, 8)) << show(img->at(610, 1280));
}

TEST_F(EffectsRender, TextWrapsInsideItsRectAndSitsWhereAligned) {
    // A 300 x 600 box: pixels x 210..510, y 480..1080.
    GameObject* root =
        scene(R"({"name": "root", "children": [{"name": "ui", "components": [{"type": "Canvas"}], "children": [
        {"name": "label", "components": [{"type": "Rect", "size": [300, 600]},
            {"type": "Text", "text": "Beat way racing on every single road", "fontSize": 40, "wrap": true,
             "verticalAlign": "top"}]}]}]})");
    auto* text = root->find("ui/label")->getComponent<Text>();
    // The first and last rows holding near-white pixels, and how many such pixels lie left or
    // right of the box. A first row of -1 means none was found.
    struct Rows {
        int first = -1, last = -1, outside = 0;
    };
    auto whiteRows = [&]() {
        engine->step();
        auto img = shoot();
        Rows r;
        if (!img || !img->ok()) return r;
        // Scans a margin around the box, so text that spills over is seen too. Rows are visited
        // from the top, so the first hit fixes the start and the latest one the end.
        for (int y = 400; y < 1160; ++y)
            for (int x = 100; x < 620; ++x)
                if (near(img->at(x, y), {255, 255, 255}, 60)) {
                    if (x < 210 || x > 510) ++r.outside;
                    if (r.first < 0) r.first = y;
                    r.last = y;
                }
        return r;
    };
    Rows top = whiteRows();
    EXPECT_GE(top.first, 480);
    EXPECT_LT(top.first, 520) << "the block starts at the top of the box";
    // At font size 40 a single line cannot span 120 rows.
    EXPECT_GT(top.last - top.first, 120) << "the words wrap onto several lines";
    EXPECT_EQ(top.outside, 0) << "no line runs past the box's sides";
    text->verticalAlign = Text::VerticalAlign::Bottom;
    Rows bottom = whiteRows();
    EXPECT_LE(bottom.last, 1080);
    EXPECT_GT(bottom.last, 1030) << "the block ends at the bottom of the box";
    // The same height as before: the alignment moves the block without wrapping it differently.
    EXPECT_EQ(bottom.last - bottom.first, top.last - top.first);
    text->setText("");
    EXPECT_EQ(whiteRows().first, -1) << "an emptied text shows nothing";
}

}  // namespace
}  // namespace bw
