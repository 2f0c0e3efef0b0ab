// The cars' glass: every run car, showroom model and the ghost has a cabin of
// glass in the tinted-sky look, and the player's paint goes on the frame round
// the glass, never on the glass itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "car/CarRun.h"
#include "config/CarEntity.h"
#include "config/PaintEntity.h"
#include "gameplay/CarComponents.h"
#include "gameplay/GhostCarScript.h"
#include "platform/assets/Material.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "profile/GameData.h"

using namespace bw;
using bw::test::CarRun;
using bw::test::CarRunOptions;

namespace {

// Searching backwards from position 0 can match only at the start, so this is a prefix test and
// accepts every material whose path begins this way.
bool isGlass(const MeshRenderer& m) { return m.material.rfind("Materials/car/glass", 0) == 0; }

// Every mesh under a node, the node's own included.
void meshesUnder(GameObject* o, std::vector<MeshRenderer*>& out) {
    // A path that is not found arrives here as null and adds nothing, so a missing cabin shows up
    // as an empty list.
    if (!o) return;
    // A node comes before its children, which fixes the order that front() relies on in the ghost
    // test.
    if (auto* m = o->getComponent<MeshRenderer>()) out.push_back(m);
    for (const auto& ch : o->children()) meshesUnder(ch.get(), out);
}

std::vector<MeshRenderer*> glassUnder(GameObject* o) {
    std::vector<MeshRenderer*> all, glass;
    meshesUnder(o, all);
    for (MeshRenderer* m : all)
        if (isGlass(*m)) glass.push_back(m);
    return glass;
}

// Builds the models without a run, so the car components have to be registered and the car table
// loaded first. With 30 cars in two families it checks 60 models.
TEST(CarGlass, EveryModelHasACabinOfOpaqueSkyGlassOutsideThePaintedBody) {
    bw::test::TestGame tg;
    registerCarComponents();
    CarEntity::getInstance().init();
    // Guards the loops below, which would pass without checking anything if the table were empty.
    ASSERT_EQ(CarEntity::getInstance().dataList.size(), 30u);
    for (const char* family : {"Prefabs/Car/Car", "Prefabs/MainCar/Car"})
        for (const CarData& row : CarEntity::getInstance().dataList) {
            std::string path = family + std::to_string(row.id);
            SCOPED_TRACE(path);
            GameObject* car = instantiate(path);
            ASSERT_NE(car, nullptr);
            std::vector<MeshRenderer*> glass = glassUnder(car->find("carParent/BC_Car/cabin"));
            EXPECT_FALSE(glass.empty()) << "no glass in the cabin";
            for (MeshRenderer* g : glass) {
                auto look = Material::load(g->material);
                // Has to stop the test: the next lines dereference the colour and the texture, and
                // a material may lack either.
                ASSERT_TRUE(look && look->color && look->texture) << g->material;
                EXPECT_EQ(g->color, *look->color) << g->gameObject()->name() << " keeps the glass tint";
                EXPECT_EQ(g->texture, *look->texture) << g->gameObject()->name();
                EXPECT_TRUE(Resources::get().exists(g->texture, ".png")) << g->texture;
                EXPECT_EQ(g->color.a, 1.0f) << "glass is drawn with the solid car";
            }
            // The dressing paints every mesh under these, so glass there would be painted over.
            for (const char* painted : {"carParent/BC_Car/body", "carParent/BC_Car/body_Low"})
                EXPECT_TRUE(glassUnder(car->find(painted)).empty()) << painted;
            // The frame lets the destruction go through before the next model is built, so the
            // models do not pile up.
            GameObject::destroy(car);
            tg.frames(1);
        }
}

// Changes the stored paint of car 5, has the level set the car up again, and then compares the
// panes with their material and the frame with the paint.
TEST(CarGlass, ThePaintGoesOnTheFrameRoundTheGlassInEitherGraphicsSetting) {
    for (int graphic : {2, 1}) {
        SCOPED_TRACE("graphics " + std::to_string(graphic));
        CarRunOptions o;
        o.graphic = graphic;
        o.carId = 5;
        CarRun r(o);
        LocalCarData changed = *GameData::getLocalCarData(5);
        const PaintData* second = PaintEntity::getInstance().getDataById(18);
        // Paint 18 must belong to car 5, otherwise the colours compared below would say nothing
        // about this car.
        ASSERT_TRUE(second && second->carId == 5);
        changed.paint = 18;
        // Stored before setCar, which has to find the new paint when it dresses the car.
        GameData::changeLocalCarData(changed);
        r.level()->setCar(Consts::CurShopShowTab::Car, 5);
        r.frames(2);

        GameObject* body = r.car()->trans_car.get();
        // The table holds channels from 0 to 255 and the mesh colour uses 0 to 1, so 51 becomes
        // 0.2. The alpha is 1.
        Color paint{second->r / 255.0f, second->g / 255.0f, second->b / 255.0f, 1};
        GameObject* cabin = body->find("cabin");
        ASSERT_NE(cabin, nullptr);
        EXPECT_TRUE(cabin->activeInHierarchy()) << "the glass stays in low graphics";
        for (const char* pane : {"glass", "windscreen", "rearWindow"}) {
            auto* m = cabin->find(pane) ? cabin->find(pane)->getComponent<MeshRenderer>() : nullptr;
            ASSERT_NE(m, nullptr) << pane;
            EXPECT_NE(m->color, paint) << pane << " is not painted";
            // Being different from the paint is not enough: the pane must still have exactly the
            // colour of its own material.
            EXPECT_EQ(m->color, *Material::load(m->material)->color) << pane;
        }
        // The painted part depends on the setting: low graphics shows body_Low, high graphics
        // shows body, so each is checked on a mesh of its own.
        const char* frame = graphic == 1 ? "body_Low/roof" : "body/pillarA1";
        EXPECT_EQ(body->find(frame)->getComponent<MeshRenderer>()->color, paint) << frame;
    }
}

TEST(CarGlass, TheGhostsWindowsAreADeeperTintThanItsBody) {
    CarRun r;
    GameObject* ghost = instantiate(GhostCarScript::kTemplate, r.level()->gameObject());
    ASSERT_NE(ghost, nullptr);
    std::vector<MeshRenderer*> cabin, body;
    meshesUnder(ghost->find("carParent/BC_Car/cabin"), cabin);
    meshesUnder(ghost->find("carParent/BC_Car/body"), body);
    // Both lists must have entries: an empty cabin would skip the loop, and front() on an empty
    // body is undefined.
    ASSERT_FALSE(cabin.empty());
    ASSERT_FALSE(body.empty());
    for (MeshRenderer* g : cabin) {
        EXPECT_LT(g->color.a, 1.0f) << g->gameObject()->name() << " is see-through";
        // Deeper means two things here: a higher alpha than the body, though still below 1, and a
        // darker colour, measured as a smaller sum of red, green and blue. The body's first mesh
        // stands for the whole body.
        EXPECT_GT(g->color.a, body.front()->color.a) << "the windows show against the body";
        EXPECT_LT(g->color.r + g->color.g + g->color.b,
                  body.front()->color.r + body.front()->color.g + body.front()->color.b);
    }
}

}  // namespace
