// The airplane of the laser section as the player sees it from behind the car,
// in a real window: the hovering airplane ahead, laser model 1 firing down the
// left lane of the road and model 2 down the right, the middle lane left free. Needs a display (run under
// Xvfb where there is none); skipped otherwise.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "gameplay/RunComponents.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/ContactSystem.h"
#include "platform/render/SdlBackend.h"
#include "platform/ui/UiComponents.h"

namespace bw {
namespace {

// The run's camera as it stands behind the car, with the airplane shot's rise.
const char* kStage = R"({"name": "stage", "children": [
    {"name": "cam", "pos": [0, 3.8, -10], "rot": [8, 0, 0], "components": [{"type": "Camera", "fov": 60, "clearColor": "#101830"}]},
    {"name": "sun", "rot": [50, 20, 0], "components": [{"type": "Light", "intensity": 0.8, "ambient": 0.5}]},
    {"name": "road", "pos": [0, -0.05, 40], "scale": [1.1, 1, 10], "components": [{"type": "MeshRenderer", "mesh": "plane", "color": "#262A38"}]}]})";

int countPixels(SDL_Surface* s, int x0, int x1, int y0, int y1, bool (*pred)(const unsigned char*)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pred(static_cast<const unsigned char*>(s->pixels) + y * s->pitch + x * 4)) ++n;
    return n;
}

TEST(SetPiecesLook, TheAirplaneHoversAheadAndItsLasersFireDownTheirLanes) {
    Log::setStderr(false);
    EngineOptions opts;
    opts.headless = false;
    opts.width = 720;
    opts.height = 1560;
    opts.assetsDir = std::string(BW_SOURCE_DIR) + "/assets";
    std::string err;
    auto backend = makeWindowBackend(opts, &err);
    if (!backend) GTEST_SKIP() << "no display: " << err;
    registerEngineComponents();
    registerAnimatorComponents();
    registerRunComponents();
    Engine engine(opts, std::move(backend));
    installPhysics(engine);
    GameObject* stage = instantiateJson(Json::parse(kStage), nullptr, "stage");
    ASSERT_NE(stage, nullptr);
    LogCapture log;
    GameObject* airplane = instantiate("Prefabs/JiGuan/Airplane", stage);
    ASSERT_NE(airplane, nullptr);
    GameObject* laser1 = instantiate("Prefabs/JiGuan/Laster_1", airplane);
    GameObject* laser2 = instantiate("Prefabs/JiGuan/Laster_2", airplane);
    ASSERT_TRUE(laser1 && laser2);
    airplane->find("plane")->getComponent<Animator>()->play("Air_Idle");
    laser1->getComponent<Animator>()->play("Laster_L_1");
    laser2->getComponent<Animator>()->play("Laster_R_1");
    // A window steps by real frame time: on until both beams fire (0.6 s into their shots).
    GameObject* beam1 = laser1->find("shot/beam");
    GameObject* beam2 = laser2->find("shot/beam");
    for (int i = 0; i < 600 && !(beam1->activeSelf() && beam2->activeSelf()); ++i) engine.step();
    ASSERT_TRUE(beam1->activeSelf() && beam2->activeSelf());
    engine.step();  // drawn
    std::string file = std::string(BW_BINARY_DIR) + "/set_pieces_airplane.png";
    ASSERT_TRUE(engine.saveScreenshot(file));

    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_NE(raw, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    auto isRed = [](const unsigned char* p) { return p[0] > 200 && p[1] < 120 && p[2] < 140; };
    auto isCyan = [](const unsigned char* p) { return p[0] < 150 && p[1] > 180 && p[2] > 200; };
    auto isHull = [](const unsigned char* p) { return p[0] > 150 && p[1] > 150 && p[2] > 160 && p[0] < 235; };
    // The beams lie across the road just ahead of the car, in the lower half of the screen.
    EXPECT_GT(countPixels(shot, 0, 330, 780, 1560, isRed), 400) << "model 1 over the left lane";
    EXPECT_LT(countPixels(shot, 390, 720, 780, 1560, isRed), 100) << "and not over the right";
    EXPECT_GT(countPixels(shot, 390, 720, 780, 1560, isCyan), 200) << "model 2 over the right lane";
    // The airplane's light wings above the road, ahead.
    EXPECT_GT(countPixels(shot, 0, 720, 200, 780, isHull), 500) << "the airplane";
    SDL_FreeSurface(shot);
    for (const std::string& line : log.lines()) ADD_FAILURE() << "logged: " << line;
}

}  // namespace
}  // namespace bw
