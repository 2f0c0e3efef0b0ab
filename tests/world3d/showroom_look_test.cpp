// A showroom model as the player sees it on the stand, in a real window: the
// sticker, the wheel material and the plate text the dressing puts on show on
// screen. Needs a display (run under Xvfb where there is none); skipped otherwise.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/UiComponents.h"

namespace bw {
namespace {

struct Rgb {
    int r, g, b;
};

class Shot {
public:
    explicit Shot(const std::string& file) {
        SDL_Surface* raw = IMG_Load(file.c_str());
        if (raw) s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
    }
    ~Shot() { SDL_FreeSurface(s_); }
    bool ok() const { return s_ != nullptr; }
    Rgb at(int x, int y) const {
        auto* p = static_cast<const unsigned char*>(s_->pixels) + y * s_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // Pixels in a box that `pred` picks.
    template <class P>
    int count(int x0, int y0, int x1, int y1, P pred) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pred(at(x, y))) ++n;
        return n;
    }

private:
    SDL_Surface* s_ = nullptr;
};

// The stand as the showroom turns it for a new car (yaw -140), seen from a little above.
const char* kStage = R"({"name": "stage", "children": [
    {"name": "cam", "pos": [0, 3.2, -9], "rot": [14, 0, 0], "components": [{"type": "Camera", "fov": 40, "clearColor": "#202028"}]},
    {"name": "sun", "rot": [50, 20, 0], "components": [{"type": "Light", "intensity": 0.8, "ambient": 0.5}]},
    {"name": "carPoint", "rot": [0, -140, 0]}]})";

TEST(ShowroomLook, StickerWheelsAndPlateShowOnTheStand) {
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
    Engine engine(opts, std::move(backend));
    GameObject* stage = instantiateJson(Json::parse(kStage), nullptr, "stage");
    ASSERT_NE(stage, nullptr);
    LogCapture log;
    GameObject* car = instantiate("Prefabs/MainCar/Car8", stage->find("carPoint"));
    ASSERT_NE(car, nullptr);
    GameObject* body = car->find("carParent/BC_Car");
    ASSERT_NE(body, nullptr);
    // Dressed as the showroom dresses it: a checked sticker, the gold wheels, a plate.
    body->find("tiehua")->getComponent<MeshRenderer>()->texture = "Textures/sticker/tiehua3";
    GameObject* wheels = body->find("wheel");
    for (int i = 0; i < wheels->childCount(); ++i)
        ASSERT_TRUE(wheels->child(i)->getComponent<MeshRenderer>()->setMaterial("Materials/Wheel/Wheel_Main5"));
    for (const char* plate : {"Car_license_B/chepaihao_hou", "Car_license_B/chepaihao_qian"})
        body->find(plate)->getComponent<TextMesh>()->setText("BW 808");
    auto isWhite = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    auto isBlack = [](Rgb p) { return p.r < 50 && p.g < 50 && p.b < 50; };
    auto isGold = [](Rgb p) { return p.r > 150 && p.g > 110 && p.b < 90 && p.r > p.b + 80; };
    auto shoot = [&](const char* name) {
        for (int i = 0; i < 2; ++i) engine.step();
        std::string file = std::string(BW_BINARY_DIR) + "/" + name + ".png";
        EXPECT_TRUE(engine.saveScreenshot(file));
        return std::make_unique<Shot>(file);
    };

    auto front = shoot("showroom_front");
    ASSERT_TRUE(front->ok());
    // The checked sticker on the roof: black and white squares side by side.
    EXPECT_GT(front->count(150, 660, 650, 740, isWhite), 300) << "white squares of the sticker";
    EXPECT_GT(front->count(150, 660, 650, 740, isBlack), 300) << "black squares of the sticker";
    // The gold rims on the wheel faces of the near side.
    EXPECT_GT(front->count(0, 700, 720, 1200, isGold), 2000) << "gold wheel faces";

    // Turned to show its tail: the rear plate, a white board with dark letters.
    stage->find("carPoint")->transform().setLocalEulerAngles({0, 0, 0});
    auto rear = shoot("showroom_rear");
    ASSERT_TRUE(rear->ok());
    int letters = rear->count(275, 1070, 445, 1112, isBlack);
    EXPECT_GT(letters, 150) << "the plate's text";
    EXPECT_GT(rear->count(275, 1070, 445, 1112, isWhite), letters) << "on its white board";
    for (const std::string& line : log.lines()) ADD_FAILURE() << "logged: " << line;
}

}  // namespace
}  // namespace bw
