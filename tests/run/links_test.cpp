// The level with the game's own car: built and dressed through the car's
// rules, and stood at the road position of the run clock every frame.
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "gameplay/CarScript.h"
#include "gameplay/GameItemScript.h"
#include "platform/path/BezierPath.h"
#include "platform/render/MeshRenderer.h"
#include "profile/GameData.h"

using namespace bw;
using bw::test::El;
using bw::test::RunFixture;

namespace {

// Builds a level without starting it, sets it up, then starts it and compares objects with the
// road position worked out from the clock or the song time. The first test relies on that gap to
// fit and paint a car before the start, and swaps the car while the run is on. The second supplies
// a curved road before the build, so that positions must come from the path and cannot be a plain
// time multiplied along z.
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
    // Colour channels run from 0 to 1, so 122 becomes about 0.478 and 198 about 0.776.
    EXPECT_NEAR(paint->color.r, 1.0f, 1e-3);
    EXPECT_NEAR(paint->color.g, 122.0f / 255.0f, 1e-3);
    EXPECT_NEAR(paint->color.b, 198.0f / 255.0f, 1e-3);

    gl->startGame();
    f.tg().frames(45);
    // Uses the clock as it stands after the frames, not 45 / 60 s, so the check holds whichever
    // frame the clock began on. At 80 units a second, 0.75 s would be 60 units.
    const float z = gl->passTime * gl->block_juli_beishu;
    EXPECT_NEAR(gl->obj_car->transform().position().z, z, 1e-3);
    EXPECT_NEAR(gl->mainCameraPoint->transform().position().z, z, 1e-3) << "the camera rig follows the car";

    // A new car replaces the old one.
    Ref<GameObject> old = gl->obj_car;
    gl->setCar(Consts::CurShopShowTab::Car, 2);
    f.tg().frames(1);
    // The reference does not keep the car alive: it turns false once the object is gone, which is
    // checked after a frame has passed.
    EXPECT_FALSE(old);
    ASSERT_TRUE(gl->obj_car);
    EXPECT_EQ(gl->obj_car->getComponent<CarScript>()->carId, 2);
}

TEST(RunLinks, ElementsAndTheFinishStandOnTheSongsOwnRoad) {
    RunFixture f;
    f.writeRoad({{"name", "curvedRoad9001"},
                 {"components",
                  {{{"type", "BezierPath"}, {"points", {{0, 0, 0}, {40, 0, 150}, {-30, 6, 320}, {0, 0, 480}}}},
                   {{"type", "RoadMesh"}}}}});
    f.writeMap({{1, 2000, 1.5f}, {10, 3000, 2, 1}, {1, 5000}});
    GameLayer* gl = f.build();
    ASSERT_TRUE(gl->obj_road);
    auto* path = gl->obj_road->getComponent<BezierPath>();
    ASSERT_NE(path, nullptr);
    const float length = path->length();
    // The ends are 480 apart in a straight line, so a road that bends between them has to be
    // longer.
    ASSERT_GT(length, 480.0f);
    // The whole road stands for the song: time t lies at t / songAllTime of its length.
    auto distance = [&](float t) { return t / gl->songAllTime * length; };
    auto expectAt = [](Vec3 got, Vec3 want, const char* what) {
        EXPECT_NEAR((got - want).length(), 0.0f, 1e-2) << what;
    };

    GameObject* flag = nullptr;
    // The flag is already among the blocks after the build, before the run starts.
    for (const auto& c : gl->block_array->children())
        if (c->name() == "EndFlag") flag = c.get();
    ASSERT_NE(flag, nullptr);
    // The finish belongs to the time songAllTime, which is the full length of the path.
    expectAt(flag->transform().position(), path->pointAt(length), "finish flag");

    gl->startGame();
    f.tg().frames(1);
    auto blocks = f.live(BlockType::Standard);
    auto coins = f.live(BlockType::Coin);
    ASSERT_EQ(blocks.size(), 1u);
    ASSERT_EQ(coins.size(), 1u);
    GameObject* block = blocks[0];
    expectAt(block->transform().position(), path->pointAt(distance(2.0f)), "block");
    // Turning +z by the path's rotation gives the road's direction at that point. The dot product
    // of two unit vectors is 1 when they agree, and 1e-3 below that is about 2.6 degrees.
    Vec3 along = path->rotationAt(distance(2.0f)).rotate({0, 0, 1});
    EXPECT_NEAR(dot(block->transform().forward(), along), 1.0f, 1e-3) << "the block faces along the road";
    // On a bend, sideways means the block's own right axis and not world x.
    expectAt(block->child(0)->transform().position(), block->transform().position() + block->transform().right() * 1.5f,
             "the block body across the road");

    GameObject* coin = coins[0];
    Transform& t = coin->transform();
    Vec3 base = path->pointAt(distance(3.0f));
    Quat rot = t.rotation();
    // The map's height of 1 again stands at 2, here measured along the coin's tilted axes.
    expectAt(t.position(), base + rot.rotate({2, 2, 0}), "coin, offset in the road's own axes");
}

}  // namespace
