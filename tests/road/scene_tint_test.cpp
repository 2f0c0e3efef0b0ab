// A song's own hour in a shared scene (SceneTint on its road): the sky, fog,
// sun and road take the tint once, the fog and sun are not tinted again frame
// after frame, and a colour scheme that puts the scene's own sky and road back
// is tinted over on the next frame.
#include <gtest/gtest.h>

#include "RoadFixture.h"
#include "gameplay/SceneTint.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkyBackdrop.h"

using namespace bw;
using namespace bw::test;

namespace {

// These factors repeat the "tint" given in tintedRoad(), and the two must change together. They
// darken red, leave green and brighten blue, so a swapped channel shows: #402010 has red 0.251 and
// becomes 0.125, while its blue goes from 0.063 to 0.125.
const Color kTint{0.5f, 1.0f, 2.0f, 1};

struct Stage {
    GameObject* scene = nullptr;
    Camera* runCamera = nullptr;
    Camera* skyFog = nullptr;
    SkyBackdrop* sky = nullptr;
    Light* sun = nullptr;
};

// Builds the scene and the run camera and hands both to the level, before the tests run any frame.
// The run camera, the SkyFog camera and the sky's horizon start from the same #402010, so after
// tinting they must still agree with one another.
Stage stage(RoadFixture& f) {
    Stage s;
    s.scene = f.make(nlohmann::json::parse(R"({"name": "scene", "children": [
        {"name": "SkyFog", "components": [
            {"type": "Camera", "enabled": false, "clearColor": "#404040", "fog": true, "fogColor": "#402010"},
            {"type": "SkyBackdrop", "top": "#204080", "middle": "#406080", "horizon": "#402010", "ground": "#101010"}]},
        {"name": "Directional Light", "components": [{"type": "Light", "color": "#806040"}]}]})"));
    f.level().obj_scene = s.scene;
    GameObject* cam = f.make(nlohmann::json::parse(
        R"({"name": "MainCamera", "components": [{"type": "Camera", "clearColor": "#404040", "fogColor": "#402010"}]})"));
    f.level().mainCamera = cam;
    s.runCamera = cam->getComponent<Camera>();
    s.skyFog = s.scene->find("SkyFog")->getComponent<Camera>();
    s.sky = s.scene->find("SkyFog")->getComponent<SkyBackdrop>();
    s.sun = s.scene->find("Directional Light")->getComponent<Light>();
    return s;
}

// The tint and the light are mirrored factors on purpose: the sun's #806040 times the light keeps
// a strong red, while the tint would halve it, so using the wrong one on the sun fails the test.
GameObject* tintedRoad(RoadFixture& f) {
    return f.make(nlohmann::json::parse(R"({"name": "road", "components": [
        {"type": "MeshRenderer", "mesh": "cube", "color": "#808080"},
        {"type": "SceneTint", "tint": [0.5, 1, 2], "light": [2, 1, 0.5]}]})"));
}

// The tolerance is a little under one 8-bit step (1/255 is about 0.0039), which allows for float
// rounding but not for a colour one step off. Alpha is not compared.
void expectColor(Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 0.003f) << what;
    EXPECT_NEAR(got.g, want.g, 0.003f) << what;
    EXPECT_NEAR(got.b, want.b, 0.003f) << what;
}

Color hex(const char* text) {
    Color c;
    EXPECT_TRUE(Color::parseHex(text, c));
    return c;
}

}  // namespace

TEST(SceneTint, TintsTheSkyFogSunAndRoadOnceAndNotAgainEachFrame) {
    RoadFixture f;
    Stage s = stage(f);
    GameObject* road = tintedRoad(f);
    // Several frames are needed to see a repeated tint: red 0.251 halved once is 0.125, but halved
    // on each of five frames it would be about 0.008.
    f.frames(5);
    expectColor(s.runCamera->fogColor, SceneTint::times(hex("#402010"), kTint), "the run camera's fog");
    expectColor(s.runCamera->clearColor, SceneTint::times(hex("#404040"), kTint), "its clear colour");
    expectColor(s.skyFog->fogColor, SceneTint::times(hex("#402010"), kTint), "the scene's fog");
    // Red is 0.502 x 2 = 1.004 here, so the expected value also relies on times() capping a
    // channel at 1.
    expectColor(s.sun->color, SceneTint::times(hex("#806040"), {2, 1, 0.5f, 1}), "the sun");
    expectColor(s.sky->look.top, SceneTint::times(hex("#204080"), kTint), "the sky's top");
    expectColor(s.sky->look.horizon, SceneTint::times(hex("#402010"), kTint), "its horizon, the fog's colour");
    expectColor(road->getComponent<MeshRenderer>()->color, SceneTint::times(hex("#808080"), kTint), "the road");
}

TEST(SceneTint, AColourSchemeThatPutsTheSceneBackIsTintedOver) {
    RoadFixture f;
    Stage s = stage(f);
    GameObject* road = tintedRoad(f);
    f.frames(2);
    MeshRenderer* mr = road->getComponent<MeshRenderer>();
    // The wanted colours are copied from the objects after their first tint, so the rest of the
    // test checks for the same result again, whatever the factors are.
    const Color tintedRoad = mr->color;
    const SkyLook tintedSky = s.sky->look;
    // What a barrier's scheme does: the scene's own road colour and sky come back.
    mr->color = hex("#808080");
    // Only the top goes back to the scene's colour; the horizon and the other bands stay tinted.
    // Comparing the whole look afterwards therefore also fails if those bands are tinted a second
    // time along with the top.
    s.sky->look.top = hex("#204080");
    f.frames(1);
    expectColor(mr->color, tintedRoad, "the road is tinted again");
    EXPECT_TRUE(s.sky->look == tintedSky) << "and so is the sky";
    f.frames(3);
    expectColor(mr->color, tintedRoad, "and not tinted twice");
}

TEST(SceneTint, ColoursStayInRange) {
    // The rows cover a plain product that keeps its alpha of 0.3, a product past the top (0.8 x
    // 1.5 = 1.2 becomes 1), and a zero tint that gives black but leaves alpha at 1.
    struct Case {
        Color c, by, want;
    } cases[] = {
        {{0.5f, 0.5f, 0.5f, 0.3f}, {2, 1, 0.5f, 1}, {1, 0.5f, 0.25f, 0.3f}},
        {{0.8f, 0.9f, 1, 1}, {1.5f, 1.5f, 1.5f, 1}, {1, 1, 1, 1}},
        {{0.2f, 0.4f, 0.6f, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Color got = SceneTint::times(c.c, c.by);
        EXPECT_TRUE(got == c.want) << got.r << " " << got.g << " " << got.b << " " << got.a;
    }
}
