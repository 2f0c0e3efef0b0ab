/*
 * Feeds pointer events to a small showroom scene and checks the hit test of the pointer against a
 * UI area, the yaw that a drag gives the world object, and the swing played on entering and
 * leaving the shop. Results are read back from the transforms of the world and its camera after a
 * set number of frames. Frame counts are therefore part of each expectation: a drag is measured
 * from one frame to the next, and a swing needs enough frames to finish.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "support/TestGame.h"
#include "util/CommonUtil.h"
#include "util/RotateControl.h"

using namespace bw;

namespace {

// Yaw in (-180, 180], so small turns either way read naturally.
float yawOf(const GameObject* o) {
    // For example 350 reads as -10, while 180 stays 180.
    float y = o->transform().localEulerAngles().y;
    return y > 180 ? y - 360 : y;
}

// A 720 x 1560 screen (one layout unit per pixel) with a touch area of
// 200 x 400 units at the canvas centre: pixels x 260..460, y 580..980.
class ShowroomTest : public ::testing::Test {
protected:
    ShowroomTest() {
        GameObject* canvas = GameObject::create("Canvas");
        canvas->addComponent<Canvas>();
        area = GameObject::create("player_touch_content", canvas);
        area->addComponent<Rect>()->size = {200, 400};
        world = GameObject::create("world");
        camera = GameObject::create("Camera", world);
        // This is the pose the camera must be back in once the shop has been left.
        camera->transform().setLocalPosition({0, -0.62f, 13.49f});
        rotate = world->addComponent<RotateControl>();
        rotate->player_touch_content = Ref<GameObject>(area);
    }
    // Each call takes one frame, so successive calls give one movement per frame. The default y is
    // the middle of the screen, within the area's height, so x alone decides inside or outside.
    void pointer(PointerEvent::Kind kind, float x, float y = 780) {
        g.engine().inputState().push({kind, {x, y}});
        g.frames(1);
    }
    test::TestGame g;
    GameObject *area, *world, *camera;
    RotateControl* rotate;
};

}  // namespace

TEST_F(ShowroomTest, PointerHitTestIncludesTheEdges) {
    // No area at all counts as not inside.
    EXPECT_FALSE(CommonUtil::mousePosIsInContent(nullptr));
    struct Case {
        float x, y;
        bool inside;
    };
    // Two opposite corners lie inside; one pixel past an edge is outside.
    const Case cases[] = {
        {360, 780, true},  {260, 580, true},  {460, 980, true},  {461, 780, false},
        {360, 981, false}, {259, 700, false}, {300, 579, false},
    };
    for (const auto& c : cases) {
        pointer(PointerEvent::Move, c.x, c.y);
        EXPECT_EQ(CommonUtil::mousePosIsInContent(area), c.inside) << c.x << "," << c.y;
    }
    pointer(PointerEvent::Move, 400, 800);
    // UI positions are measured from the canvas centre at pixel (360, 780), so (400, 800) becomes
    // (40, 20).
    Vec2 p = CommonUtil::getCurMousePosToUI();
    EXPECT_FLOAT_EQ(p.x, 40);
    EXPECT_FLOAT_EQ(p.y, 20);
}

TEST_F(ShowroomTest, DragTurnsOnlyByTheMovementInsideTheArea) {
    EXPECT_EQ(RotateControl::s_instance(), rotate);
    pointer(PointerEvent::Down, 100);  // outside
    pointer(PointerEvent::Move, 200);
    pointer(PointerEvent::Move, 250);
    EXPECT_NEAR(yawOf(world), 0, 1e-3);
    pointer(PointerEvent::Move, 270);  // first frame inside: 20 px since the last frame
    pointer(PointerEvent::Move, 320);
    // 70 px at 0.5 x 60 degrees per pixel-second over 1/60 s frames.
    EXPECT_NEAR(yawOf(world), 35, 1e-2);
    // Moving 20 px back takes off 10 degrees, from 35 to 25.
    pointer(PointerEvent::Move, 300);
    EXPECT_NEAR(yawOf(world), 25, 1e-2);
    pointer(PointerEvent::Up, 300);
    // If this 100 px move counted, it would add 50 degrees.
    pointer(PointerEvent::Move, 400);  // not pressed: no turn
    EXPECT_NEAR(yawOf(world), 25, 1e-2);
}

TEST_F(ShowroomTest, DragOutsideTheAreaNeverTurns) {
    pointer(PointerEvent::Down, 600);
    // Five moves, 100 px in all, to the right of the area's edge at 460.
    for (float x = 620; x < 720; x += 20) pointer(PointerEvent::Move, x);
    pointer(PointerEvent::Up, 700);
    EXPECT_NEAR(yawOf(world), 0, 1e-3);
}

TEST_F(ShowroomTest, GarageSwingRunsOnceWhenOpenedTwice) {
    rotate->enterShop();
    g.frames(30);
    float halfWay = yawOf(world);
    EXPECT_GT(halfWay, 5);
    EXPECT_LT(halfWay, 40);
    // Only 33 frames are left after this call, and the 63 in total must be enough for the first
    // swing to end at 45 degrees.
    rotate->enterShop();  // the tab is opened again mid-swing: nothing restarts
    g.frames(33);
    EXPECT_NEAR(yawOf(world), 45, 1e-3);
    Vec3 c = camera->transform().localPosition();
    EXPECT_NEAR(c.y, 0, 1e-4);
    EXPECT_NEAR(c.z, 9.62f, 1e-4);

    rotate->exitShop();
    g.frames(63);
    // A second exit after the swing back must leave the scene at rest.
    rotate->exitShop();
    g.frames(5);
    EXPECT_NEAR(yawOf(world), 0, 1e-3);
    c = camera->transform().localPosition();
    EXPECT_NEAR(c.y, -0.62f, 1e-4);
    EXPECT_NEAR(c.z, 13.49f, 1e-4);
}

TEST_F(ShowroomTest, LeavingTheGarageUnopenedLeavesTheShowroomAlone) {
    // A yaw other than 0 would show up a swing back to 0. The 70 frames outlast the 63 in which a
    // full swing ends.
    world->transform().setLocalEulerAngles({0, 10, 0});
    rotate->exitShop();
    g.frames(70);
    EXPECT_NEAR(yawOf(world), 10, 1e-3);
    EXPECT_NEAR(camera->transform().localPosition().z, 13.49f, 1e-4);
}
