// The run's camera keeps the whole car in the picture wherever the player
// steers it: the car's box, projected through the camera as the player sees it
// on a 720 x 1560 portrait screen, lies inside the frame with room to spare on
// every lane, in every scene and in the camera shots the road plays, and the
// HUD's fever meter never sits on it. A flick from edge to edge carries the
// camera along smoothly without ever losing the car.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "car/CarRun.h"
#include "frame/Seam.h"
#include "gameplay/CameraFollowScript.h"
#include "gameplay/RunView.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"

using namespace bw;
using bw::test::CarRun;

namespace {

constexpr float kAspect = 720.0f / 1560.0f;
// Share of the half-screen each side that the car must keep clear of the edge.
constexpr float kMargin = 0.05f;

// Where something stands on the screen, in normalised device coordinates (-1..1, y up).
struct ScreenBox {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    bool allInFront = true;
    bool inside(float margin) const {
        return allInFront && minX >= -1 + margin && maxX <= 1 - margin && minY >= -1 + margin && maxY <= 1 - margin;
    }
};

std::string describe(const ScreenBox& b) {
    return "x " + std::to_string(b.minX) + ".." + std::to_string(b.maxX) + ", y " + std::to_string(b.minY) + ".." +
           std::to_string(b.maxY) + (b.allInFront ? "" : ", partly behind the camera");
}

Camera* runCamera(CarRun& r) {
    GameObject* cam = r.level() ? r.level()->mainCamera.get() : nullptr;
    return cam ? cam->getComponent<Camera>() : nullptr;
}

// The eight corners of the car's box through the camera's view and projection.
ScreenBox projectCar(CarRun& r) {
    ScreenBox out;
    Camera* cam = runCamera(r);
    GameObject* body = r.carParent();
    Collider* volume = body ? body->getComponent<Collider>() : nullptr;
    if (!cam || !volume) {
        out.allInFront = false;
        return out;
    }
    const Mat4 vp = cam->projectionMatrix(kAspect) * cam->viewMatrix();
    const Obb& box = volume->worldBox();
    for (int i = 0; i < 8; ++i) {
        const float h[3] = {box.half.x, box.half.y, box.half.z};
        Vec3 p = box.center;
        for (int a = 0; a < 3; ++a) p = p + box.axis[a] * (((i >> a) & 1) ? h[a] : -h[a]);
        const float* m = vp.m;
        float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        if (w <= 0) {
            out.allInFront = false;
            continue;
        }
        out.minX = std::min(out.minX, x / w), out.maxX = std::max(out.maxX, x / w);
        out.minY = std::min(out.minY, y / w), out.maxY = std::max(out.maxY, y / w);
    }
    return out;
}

// The run as the player starts it: the camera's start shot plays to its end,
// which starts the run; the scene of `sceneId` stands around the road.
void startInScene(CarRun& r, int sceneId) {
    GameLayer* g = r.level();
    g->obj_scene = instantiate("Prefabs/Scenes/scene" + std::to_string(sceneId), g->gameObject());
    g->applySceneSky();
    g->playCameraAni("Start");
    r.tg().runUntil([g] { return g->gameState == Consts::GameState::Gaming; }, 600);
}

// Holds the car at `x` (the tilt's drift stopped) until the camera has settled.
void holdCarAt(CarRun& r, float x) {
    CarScript* car = r.car();
    car->tween_move_x.kill();
    car->tween_rotate_y.kill();
    GameObject* body = r.carParent();
    Vec3 local = body->transform().localPosition();
    for (int i = 0; i < 90; ++i) {
        body->transform().setLocalPosition({x, local.y, local.z});
        r.frames(1);
    }
}

// The camera shots the roads play on the tunnel node, each held at its end pose.
struct RoadShot {
    const char* state;  // "" = the plain run shot
    int frames;
};
const RoadShot kShots[] = {{"", 0}, {"Enter_suidao", 45}, {"Airplane_start", 100}};

TEST(CameraFollow, TheWholeCarStaysInTheFrameOnEveryLaneSceneAndShot) {
    for (int sceneId = 1; sceneId <= 4; ++sceneId) {
        CarRun r;
        ASSERT_NE(r.car(), nullptr);
        startInScene(r, sceneId);
        ASSERT_EQ(r.level()->gameState, Consts::GameState::Gaming) << "scene " << sceneId;
        for (const RoadShot& shot : kShots) {
            if (*shot.state) {
                r.level()->cameraSuiDaoAnimator->play(shot.state);
                r.frames(shot.frames);
            }
            for (float lane : {-4.0f, -2.5f, 0.0f, 2.5f, 4.0f}) {
                holdCarAt(r, lane);
                ScreenBox b = projectCar(r);
                EXPECT_TRUE(b.inside(kMargin))
                    << "scene " << sceneId << ", shot '" << shot.state << "', lane " << lane << ": " << describe(b);
            }
        }
    }
}

TEST(CameraFollow, TheCameraTakesAboutTwoThirdsOfTheCarsOffsetAndKeepsTheRoadInView) {
    CarRun r;
    startInScene(r, 1);
    for (float lane : {-4.0f, -2.5f, 0.0f, 2.5f, 4.0f}) {
        holdCarAt(r, lane);
        EXPECT_NEAR(r.level()->cameraFollow->offset(), lane * 2.0f / 3.0f, 0.02f) << lane;
        // Both edges of the 10-unit road (its kerbs included) are in the picture 25 units
        // ahead of the car, well before the elements there reach it.
        Camera* cam = runCamera(r);
        const Mat4 vp = cam->projectionMatrix(kAspect) * cam->viewMatrix();
        GameObject* carObj = r.carObj();
        for (float edge : {-5.7f, 5.7f}) {
            Vec3 p = carObj->transform().localToWorld().transformPoint({edge, 0, 25});
            const float* m = vp.m;
            float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
            float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
            ASSERT_GT(w, 0);
            EXPECT_LE(std::fabs(x / w), 1.0f) << "lane " << lane << ", road edge " << edge;
        }
    }
    // At the centre the authored shot stands as it is.
    holdCarAt(r, 0);
    Vec3 rest = r.level()->cameraFollow->gameObject()->transform().localPosition();
    EXPECT_NEAR(rest.x, 0, 1e-4);
    EXPECT_NEAR(rest.y, 0, 1e-4);
    EXPECT_NEAR(rest.z, 0, 1e-4);
}

TEST(CameraFollow, TheFeverMeterNeverCoversTheCar) {
    CarRun r;
    GameObject* canvas = GameObject::create("Canvas", nullptr);
    canvas->addComponent<Canvas>();
    canvas->addComponent<Rect>()->stretch = true;
    seam<RunView>().openHud();
    GameObject* meter = nullptr;
    for (const auto& hud : canvas->children())
        if (GameObject* found = hud->find("trans_fever_bg")) {
            // Shown full size, as the tap that starts the run shows it.
            hud->transform().setLocalScale({1, 1, 1});
            meter = found;
        }
    ASSERT_NE(meter, nullptr);
    startInScene(r, 1);
    const Vec2 half = Canvas::layoutSize() * 0.5f;
    const Affine2 toCanvas = Rect::canvasMatrixOf(meter);
    const Vec2 size = Rect::sizeOf(meter);
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
            Vec2 p = toCanvas.apply({sx * size.x, sy * size.y});
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    // Out to where the drift after a flick can carry the car past the edge lane.
    for (float lane : {-4.9f, -4.0f, -2.5f, 0.0f, 2.5f, 4.0f, 4.9f}) {
        holdCarAt(r, lane);
        ScreenBox b = projectCar(r);
        ASSERT_TRUE(b.allInFront);
        bool apart = b.maxX * half.x < lo.x || b.minX * half.x > hi.x || b.maxY * half.y < lo.y ||
                     b.minY * half.y > hi.y;
        EXPECT_TRUE(apart) << "lane " << lane << ": car " << describe(b) << "; meter x " << lo.x / half.x << ".."
                           << hi.x / half.x << ", y " << lo.y / half.y << ".." << hi.y / half.y;
    }
}

// A finger flicking the car from one edge of the road to the other and back,
// `px` pixels a frame: the camera never jumps, never outruns the car and never
// loses it, and settles at its share of the car's offset.
TEST(CameraFollow, AFlickFromEdgeToEdgeIsFollowedSmoothlyWithoutLosingTheCar) {
    struct Case {
        int fps;
        float px;
    };
    // A steady finger at 60 and at 30 frames per second, and a flick far faster than a lane change needs.
    for (const Case c : {Case{60, 40}, Case{30, 80}, Case{60, 110}}) {
        bw::test::CarRunOptions o;
        o.fps = c.fps;
        CarRun r(o);
        startInScene(r, 1);
        holdCarAt(r, -4);
        CameraFollowScript* follow = r.level()->cameraFollow.get();
        GameObject* body = r.carParent();
        float x = 360;
        r.press(x);
        r.frames(1);
        float camBefore = follow->offset(), carBefore = body->transform().localPosition().x;
        float largestStep = 0, largestCarStep = 0;
        auto frame = [&](float dx) {
            x += dx;
            r.moveTo(x);
            r.frames(1);
            float cam = follow->offset(), car = body->transform().localPosition().x;
            largestStep = std::max(largestStep, std::fabs(cam - camBefore));
            largestCarStep = std::max(largestCarStep, std::fabs(car - carBefore));
            camBefore = cam, carBefore = car;
            ScreenBox b = projectCar(r);
            EXPECT_TRUE(b.inside(kMargin))
                << c.fps << " fps, " << c.px << " px: car at " << car << ", camera at " << cam << ": " << describe(b);
        };
        const int across = static_cast<int>(std::ceil(8.0f / (c.px * 0.9f / c.fps))) + 2;
        for (int i = 0; i < across; ++i) frame(c.px);
        for (int i = 0; i < across; ++i) frame(-c.px);
        for (int i = 0; i < across; ++i) frame(c.px);
        r.release();
        for (int i = 0; i < c.fps; ++i) frame(0);
        // The world never lurches: the camera is never faster than the car itself.
        EXPECT_LE(largestStep, largestCarStep + 1e-4f) << c.fps << " fps, " << c.px << " px";
        // At rest it stands at its share of the car's offset, but never further behind it
        // than it may trail (the drift after the last flick leaves the car past the edge lane).
        const float carX = body->transform().localPosition().x;
        const float lag = CameraFollowScript::kMaxLag;
        EXPECT_NEAR(follow->offset(), std::clamp(carX * 2.0f / 3.0f, carX - lag, carX + lag), 0.05f)
            << c.fps << " fps, " << c.px << " px";
    }
}

}  // namespace
