// The level with the game's own car: built and dressed through the car's
// rules, and stood at the road position of the run clock every frame.
#include <gtest/gtest.h>

#include "gameplay/CarScript.h"
#include "platform/render/MeshRenderer.h"
#include "profile/GameData.h"
#include "RunFixture.h"

using namespace bw;
using bw::test::El;
using bw::test::RunFixture;

namespace {

TEST(RunLinks, TheCarIsMadeDressedAndKeptAtTheRoadPositionOfTheClock) {
    RunFixture f;
    f.writeMap({{1, 9000, 4}, {1, 20000, 4}});
    GameLayer* gl = f.build();
    gl->setCar(Consts::CurShopShowTab::Car, 1);
    ASSERT_TRUE(gl->obj_car);
    EXPECT_EQ(gl->obj_car->parent(), gl->gameObject());
    CarScript* car = gl->obj_car->getComponent<CarScript>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->carId, 1);
    f.tg().frames(1);
    EXPECT_EQ(CarScript::s_instance(), car);

    // Paint 2 of car 1 is (255, 122, 198).
    gl->setCar(Consts::CurShopShowTab::Paint, 2);
    GameObject* chassis = gl->obj_car->find("carParent/BC_Car/body/chassis");
    ASSERT_NE(chassis, nullptr);
    MeshRenderer* paint = chassis->getComponent<MeshRenderer>();
    ASSERT_NE(paint, nullptr);
    EXPECT_NEAR(paint->color.r, 1.0f, 1e-3);
    EXPECT_NEAR(paint->color.g, 122.0f / 255.0f, 1e-3);
    EXPECT_NEAR(paint->color.b, 198.0f / 255.0f, 1e-3);

    gl->startGame();
    f.tg().frames(45);
    const float z = gl->passTime * gl->block_juli_beishu;
    EXPECT_NEAR(gl->obj_car->transform().position().z, z, 1e-3);
    EXPECT_NEAR(gl->mainCameraPoint->transform().position().z, z, 1e-3) << "the camera rig follows the car";

    // A new car replaces the old one.
    Ref<GameObject> old = gl->obj_car;
    gl->setCar(Consts::CurShopShowTab::Car, 2);
    f.tg().frames(1);
    EXPECT_FALSE(old);
    ASSERT_TRUE(gl->obj_car);
    EXPECT_EQ(gl->obj_car->getComponent<CarScript>()->carId, 2);
}

}  // namespace
