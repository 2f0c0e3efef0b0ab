// The looks of world meshes in a real window: a mesh's main texture (a PNG by
// resource path, a see-through decal over a solid mesh), material assets
// (their colour, texture and emission, a template's own fields winning), and
// world texts on quads, and the sky behind it all. Needs a display (run under Xvfb where there is none);
// skipped otherwise. Material parsing is checked without one.
//
// The camera looks from (0, 0, -10) along +z with a 60 degree view at
// 720 x 1560: a point (x, y, 0) lands near pixel (360 + 135 x, 780 - 135 y).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "ScratchDir.h"
#include "Screenshot.h"
#include "platform/assets/Material.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/SkyBackdrop.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/UiComponents.h"

namespace bw {
namespace {

using test::near;
using test::Pixel;
using test::Screenshot;
using test::show;

// kClear repeats the clearColor that scene() gives its camera; change both together.
const Pixel kClear{0x10, 0x20, 0x40}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kYellow{255, 255, 0},
    kMagenta{255, 0, 255};

// A 16 x 16 picture in two halves, left and right; alpha 0 leaves a half see-through.
void writeHalves(const std::string& file, SDL_Color left, SDL_Color right) {
    // Creates the folders above the file; one that already exists is no error, so several files
    // can share a folder.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect l{0, 0, 8, 16}, r{8, 0, 8, 16};
    // SDL_FillRect stores the value without blending, so an alpha of 0 really ends up in the
    // picture.
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

void writeText(const std::string& file, const char* text) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // function returns.
    std::ofstream(file) << text;
}

// Pixels of a colour in a box of the screenshot.
int count(const Screenshot& img, int x0, int y0, int x1, int y1, Pixel want, int tolerance = 40) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (near(img.at(x, y), want, tolerance)) ++n;
    return n;
}

// Each test gets a fixture of its own, so a fresh scratch folder, window and engine. The usual
// course is scene() once, then changes to the objects, then shoot() for each picture wanted.
class WorldLook : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        EngineOptions opts;
        opts.headless = false;
        opts.width = 720;
        opts.height = 1560;
        std::string err;
        auto backend = makeWindowBackend(opts, &err);
        // A skip in SetUp keeps the test body from running, so the tests can use the engine
        // without checking it for null.
        if (!backend) GTEST_SKIP() << "no display: " << err;
        const std::string& a = assets.path();
        // All pictures and materials are written before the engine exists, and the scenes refer to
        // them by path under the assets folder without the extension.
        writeHalves(a + "/Textures/split.png", {255, 0, 0, 255}, {0, 0, 255, 255});
        writeHalves(a + "/Textures/decal.png", {255, 255, 0, 255}, {0, 0, 0, 0});
        writeText(a + "/Materials/magenta.json", R"({"color": "#FF00FF", "emission": 1})");
        writeText(a + "/Materials/splitLook.json",
                  R"({"color": "#FF00FF", "texture": "Textures/split", "emission": 1})");
        opts.assetsDir = a;
        registerEngineComponents();
        // The engine takes over the backend; the local pointer is empty afterwards.
        engine = std::make_unique<Engine>(opts, std::move(backend));
    }
    // Adds a camera and a light to the test's own objects and returns the root, through which a
    // test can reach its objects, "cam" included. The JSON passed in must be an object; its
    // "children" array is extended, not replaced.
    GameObject* scene(const char* json) {
        Json j = Json::parse(json);
        j["children"].push_back(Json::parse(
            R"({"name": "cam", "pos": [0, 0, -10], "components": [{"type": "Camera", "fov": 60, "clearColor": "#102040"}]})"));
        // Only ambient light, at full strength: no direction makes one quad darker than another,
        // so the tests can compare with plain colours.
        j["children"].push_back(
            Json::parse(R"({"name": "sun", "components": [{"type": "Light", "intensity": 0, "ambient": 1}]})"));
        return instantiateJson(j, nullptr, "scene");
    }
    // Steps the engine so that changes made since the last call are drawn, then saves and reads
    // the frame. Returns null when saving fails, which is why callers test the pointer before
    // ok(). Each call overwrites the same file, and a test may still read an earlier Screenshot
    // after a later call, so a Screenshot must keep its own pixels.
    std::unique_ptr<Screenshot> shoot() {
        for (int i = 0; i < 2; ++i) engine->step();
        std::string file = assets.path() + "/shot.png";
        if (!engine->saveScreenshot(file)) return nullptr;
        return std::make_unique<Screenshot>(file);
    }

    // Members are destroyed in reverse order: the engine goes first, then the folder it reads
    // from. Keep them in this order.
    test::ScratchDir assets;
    std::unique_ptr<Engine> engine;
};

// Five quads, each two units or 270 pixels wide, checked at the middle of a half or of the whole.
// The backing lies 0.1 farther from the camera than the decal, so the two never compete for the
// same depth.
TEST_F(WorldLook, MainTexturesAndDecals) {
    scene(R"({"name": "root", "children": [
        {"name": "textured", "pos": [-1.5, 3, 0], "scale": [2, 2, 1],
         "components": [{"type": "MeshRenderer", "mesh": "quad", "texture": "Textures/split", "emission": 1}]},
        {"name": "backing", "pos": [1.5, 3, 0.1], "scale": [2, 2, 1],
         "components": [{"type": "MeshRenderer", "mesh": "quad", "color": "#00FF00", "emission": 1}]},
        {"name": "decal", "pos": [1.5, 3, 0], "scale": [2, 2, 1],
         "components": [{"type": "MeshRenderer", "mesh": "quad", "texture": "Textures/decal", "emission": 1}]},
        {"name": "missing", "pos": [0, -2, 0], "scale": [2, 2, 1],
         "components": [{"type": "MeshRenderer", "mesh": "quad", "color": "#00FF00", "texture": "Textures/none", "emission": 1}]},
        {"name": "byMaterial", "pos": [0, -5, 0], "scale": [2, 2, 1],
         "components": [{"type": "MeshRenderer", "mesh": "quad", "texture": "Materials/splitLook", "emission": 1}]}]})");
    auto img = shoot();
    ASSERT_TRUE(img && img->ok());
    // The quad is centred at x 157.5 and spans 22.5 to 292.5, so its halves have their middles at
    // 90 and 225.
    EXPECT_TRUE(near(img->at(90, 375), kRed)) << "the picture's left half " << show(img->at(90, 375));
    EXPECT_TRUE(near(img->at(225, 375), kBlue)) << "its right half " << show(img->at(225, 375));
    EXPECT_TRUE(near(img->at(495, 375), kYellow)) << "the decal's opaque half " << show(img->at(495, 375));
    // This half of the decal has alpha 0, so the green backing at the same place has to come
    // through.
    EXPECT_TRUE(near(img->at(630, 375), kGreen)) << "the mesh behind shows through " << show(img->at(630, 375));
    EXPECT_TRUE(near(img->at(360, 1050), kGreen))
        << "a missing picture leaves the plain colour " << show(img->at(360, 1050));
    // World y -5 is row 1455. The quad's lower edge runs off the screen at 1560, but the sampled
    // row is well inside.
    EXPECT_TRUE(near(img->at(292, 1455), kRed) && near(img->at(427, 1455), kBlue))
        << "a material named as a picture stands for its texture " << show(img->at(292, 1455));
}

TEST_F(WorldLook, MaterialsGiveColourTextureAndEmission) {
    GameObject* root = scene(R"({"name": "root", "children": [
        {"name": "plain", "pos": [-1.5, 0, 0], "scale": [2, 2, 1],
         "components": [{"type": "MeshRenderer", "mesh": "quad", "material": "Materials/magenta"}]},
        {"name": "own", "pos": [1.5, 0, 0], "scale": [2, 2, 1],
         "components": [{"type": "MeshRenderer", "mesh": "quad", "material": "Materials/splitLook", "color": "#FFFFFF"}]},
        {"name": "later", "pos": [0, -3, 0], "scale": [2, 2, 1],
         "components": [{"type": "MeshRenderer", "mesh": "quad", "color": "#00FF00", "emission": 1}]}]})");
    // This quad starts out green by its template. A material set in code replaces that colour,
    // which the magenta expected at row 1185 shows.
    auto* later = root->find("later")->getComponent<MeshRenderer>();
    ASSERT_TRUE(later->setMaterial("Materials/magenta"));
    EXPECT_EQ(later->material, "Materials/magenta");
    {
        // The braces limit the capture to the failing call, so messages from the frames drawn
        // later do not count.
        LogCapture log;
        // Comes after the successful call on purpose: a failure must return false and leave the
        // magenta material in place, which the last pixel check relies on.
        EXPECT_FALSE(later->setMaterial("Materials/none"));
        EXPECT_FALSE(log.lines().empty()) << "a missing material is logged";
    }
    auto img = shoot();
    ASSERT_TRUE(img && img->ok());
    EXPECT_TRUE(near(img->at(157, 780), kMagenta)) << "the material's colour, unlit " << show(img->at(157, 780));
    // The quad spans 427.5 to 697.5, so 495 and 630 lie in the red and the blue half of the
    // picture.
    EXPECT_TRUE(near(img->at(495, 780), kRed))
        << "the material's texture under the template's white " << show(img->at(495, 780));
    EXPECT_TRUE(near(img->at(630, 780), kBlue)) << show(img->at(630, 780));
    EXPECT_TRUE(near(img->at(360, 1185), kMagenta))
        << "a material put on in code, kept after a missing one " << show(img->at(360, 1185));
}

// Three texts stand at different heights so that each can be counted in its own band of rows: one
// over a black board, one squeezed into a width, one turned away.
TEST_F(WorldLook, WorldTextsShowOnTheirFrontOnly) {
    GameObject* root = scene(R"({"name": "root", "children": [
        {"name": "board", "pos": [0, 2, 0.05], "scale": [5, 1.6, 1],
         "components": [{"type": "MeshRenderer", "mesh": "quad", "color": "#000000", "emission": 1}]},
        {"name": "plate", "pos": [0, 2, 0],
         "components": [{"type": "TextMesh", "text": "BW 88", "fontSize": 64, "height": 1, "color": "#FFFFFF", "emission": 1}]},
        {"name": "narrow", "pos": [0, -1, 0],
         "components": [{"type": "TextMesh", "text": "WIDE WIDE WIDE", "height": 1, "maxWidth": 2, "color": "#FFFF00", "emission": 1}]},
        {"name": "back", "pos": [0, -4, 0], "rot": [0, 180, 0],
         "components": [{"type": "TextMesh", "text": "BW 88", "fontSize": 64, "height": 1, "color": "#FFFFFF", "emission": 1}]}]})");
    auto img = shoot();
    ASSERT_TRUE(img && img->ok());
    // The box lies wholly within the board, about 24 to 696 by 404 to 619, so behind the glyphs
    // there is only black.
    EXPECT_GT(count(*img, 60, 440, 660, 600, {255, 255, 255}), 1500) << "the text is drawn on the board";
    EXPECT_TRUE(near(img->at(20, 520), kClear, 8)) << "nothing beyond the board";
    // A maxWidth of 2 is 270 pixels, from 225 to 495. The outer boxes stop 10 pixels short of that
    // on either side, leaving room for soft edges.
    int inside = count(*img, 225, 860, 495, 1000, kYellow),
        outside = count(*img, 0, 860, 215, 1000, kYellow) + count(*img, 505, 860, 720, 1000, kYellow);
    EXPECT_GT(inside, 200) << "a long text is shrunk into its width";
    EXPECT_EQ(outside, 0);
    // Turned by 180 degrees at y -4, the text would cover about rows 1252 to 1387, all inside this
    // band.
    EXPECT_EQ(count(*img, 0, 1240, 720, 1400, {255, 255, 255}), 0) << "a text seen from behind is not drawn";

    // Changes the text after it has been drawn, so what was made for the old text must not linger.
    // The black board stays, and any white left would be counted.
    root->find("plate")->getComponent<TextMesh>()->setText("");
    auto empty = shoot();
    ASSERT_TRUE(empty && empty->ok());
    EXPECT_EQ(count(*empty, 60, 440, 660, 600, {255, 255, 255}), 0) << "an emptied text draws nothing";
}

// Top and middle are both blue, so the sky high up is one colour, and the ridges are pure red to
// be told from the orange horizon.
TEST_F(WorldLook, TheSkyStaysBehindTheWorldAndAtInfinity) {
    GameObject* root = scene(R"({"name": "root", "children": [
        {"name": "sky", "components": [{"type": "SkyBackdrop", "top": "#0000FF", "middle": "#0000FF",
            "horizon": "#FF8000", "ground": "#004000", "ridgeHeight": 6, "ridgeColor": "#FF0000",
            "ridgeSeed": 2}]},
        {"name": "front", "pos": [2, 2, 0], "components": [{"type": "MeshRenderer", "mesh": "quad", "color": "#FFFFFF", "emission": 1}]}]})");
    auto img = shoot();
    ASSERT_TRUE(img && img->ok());
    // The camera looks level, so the horizon is row 780. Row 40 is 740 pixels above it, about 29
    // degrees up, and row 1520 is as far below.
    EXPECT_TRUE(near(img->at(360, 40), kBlue, 60)) << "high up: the top colour " << show(img->at(360, 40));
    EXPECT_TRUE(near(img->at(360, 1520), {0, 64, 0}, 30))
        << "below the horizon: the ground " << show(img->at(360, 1520));
    EXPECT_TRUE(near(img->at(630, 510), {255, 255, 255}, 8))
        << "a mesh is drawn over the sky " << show(img->at(630, 510));
    // Just above the horizon the ridge row stands, red at its peaks, here and there.
    int ridge = count(*img, 0, 700, 720, 779, kRed, 60);
    // The box holds 720 x 79 = 56880 pixels. The two limits together ask for an outline with gaps,
    // neither an empty row nor a filled one.
    EXPECT_GT(ridge, 500) << "the ridges";
    EXPECT_LT(ridge, 720 * 79) << "not a solid band";

    // Far away the sky looks the same: it moves with the camera.
    root->find("cam")->transform().setLocalPosition({500, 0, 900});
    // The white quad is now behind the camera, and column 100 never showed it, so only sky is
    // compared. Rows 700 and 760 cross the ridge band, where an outline that had shifted would
    // show.
    auto far = shoot();
    ASSERT_TRUE(far && far->ok());
    for (int y : {40, 700, 760, 1520})
        EXPECT_TRUE(near(far->at(100, y), img->at(100, y), 3))
            << y << ": " << show(far->at(100, y)) << " vs " << show(img->at(100, y));
}

// Works on the shape functions alone, without an engine or window, so it runs where there is no
// display.
TEST(SkyBackdropShape, RidgesCloseRoundTheHorizonAndTheGradientHitsItsColours) {
    SkyLook look;
    look.ridgeHeight = 8;
    look.ridgeSharp = 0.7f;
    look.ridgeHeight2 = 4;
    // Row 0 takes its height from ridgeHeight and row 1 from ridgeHeight2.
    for (int row : {0, 1}) {
        EXPECT_NEAR(SkyBackdrop::ridgeAt(look, row, 0), SkyBackdrop::ridgeAt(look, row, 360), 1e-3) << row;
        for (float yaw = 0; yaw < 360; yaw += 7) {
            float h = SkyBackdrop::ridgeAt(look, row, yaw);
            EXPECT_GT(h, 0);
            // A ridge may rise a fifth above its set height: up to 9.6 for row 0 and 4.8 for row
            // 1, with a little slack for rounding.
            EXPECT_LE(h, (row ? 4 : 8) * 1.2f + 1e-3);
        }
    }
    EXPECT_EQ(SkyBackdrop::ridgeAt(SkyLook{}, 0, 30), 0) << "no height, no ridge";
    // Set only after the loop, which checks ridges without blocks. Twelve blocks are 30 degrees
    // each, so 31 and 59 both fall in the one from 30 to 60.
    look.ridgeBlocks = 12;
    EXPECT_EQ(SkyBackdrop::ridgeAt(look, 1, 31), SkyBackdrop::ridgeAt(look, 1, 59)) << "one block, one height";
    // A negative yaw wraps: -10 + 360 = 350.
    EXPECT_EQ(SkyBackdrop::ridgeAt(look, 1, -10), SkyBackdrop::ridgeAt(look, 1, 350)) << "round the circle";
    // The angle is the height above the horizon in degrees: 0 is the horizon, 90 straight up, and
    // below zero lies the ground.
    EXPECT_EQ(SkyBackdrop::gradientAt(look, 0), look.horizon);
    EXPECT_EQ(SkyBackdrop::gradientAt(look, 90), look.top);
    EXPECT_EQ(SkyBackdrop::gradientAt(look, -60), look.ground);
    SkyLook plain;
    EXPECT_GT(SkyBackdrop::build(look, 10).size(), SkyBackdrop::build(plain, 10).size()) << "ridges add triangles";
    // The result is a plain list of triangles, three vertices each, so its length must divide by
    // three.
    EXPECT_EQ(SkyBackdrop::build(look, 10).size() % 3, 0u);
}

// Each field is optional, and an empty object is a valid material that sets nothing. A field of
// the wrong kind makes the whole parse fail.
TEST(MaterialAsset, ReadsWhatItHasAndRejectsWrongKinds) {
    struct Case {
        const char* json;
        bool ok;
        bool color, texture, emission;
    };
    // In the rows that must fail, the last three flags are never looked at. "#GG0000" is a string
    // as it should be, but not a readable colour.
    const Case cases[] = {
        {R"({})", true, false, false, false},
        {R"({"color": "#102030", "texture": "Textures/a", "emission": 0.5})", true, true, true, true},
        {R"({"texture": "Textures/a"})", true, false, true, false},
        {R"({"color": 7})", false, false, false, false},
        {R"({"color": "#GG0000"})", false, false, false, false},
        {R"({"texture": 3})", false, false, false, false},
        {R"({"emission": "bright"})", false, false, false, false},
        {R"([1, 2])", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new Material for each case, so that no field set by an earlier one can be mistaken for
        // this one's.
        Material m;
        std::string error;
        ASSERT_EQ(Material::parse(Json::parse(c.json), m, &error), c.ok);
        if (!c.ok) {
            // A failure has to say why; the fields are then left unchecked.
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(m.color.has_value(), c.color);
        EXPECT_EQ(m.texture.has_value(), c.texture);
        EXPECT_EQ(m.emission.has_value(), c.emission);
    }
    Material m;
    // The error pointer may be null, at least when the parse succeeds.
    ASSERT_TRUE(Material::parse(Json::parse(R"({"color": "#FF8000", "emission": 0.25})"), m, nullptr));
    // 0x80 is 128, so green is 128 / 255, about 0.502. Six digits give no alpha, which becomes 1.
    EXPECT_EQ(*m.color, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_FLOAT_EQ(*m.emission, 0.25f);
}

}  // namespace
}  // namespace bw
