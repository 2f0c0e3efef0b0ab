// The showroom models: one per catalogue car, each with every node the
// showroom dresses and none of the run's machinery; and the item pictures
// and materials the dressing names, for every sticker and wheel of the tables.
#include <gtest/gtest.h>

#include <functional>

#include "config/CarEntity.h"
#include "config/StickerEntity.h"
#include "config/WheelEntity.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Material.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/Trail.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "support/TestGame.h"

using namespace bw;

namespace {

// Paths below carParent/BC_Car, with a slash stepping down to a child. Each is looked up by name,
// so a renamed node in a model fails here under its path.
const char* const kNodes[] = {"body",
                              "body_Low",
                              "Shadow",
                              "tiehua",
                              "wheel",
                              "carDamage/carDamage1",
                              "carDamage/carDamage2",
                              "Car_license_B/chepaihao_hou",
                              "Car_license_B/chepaihao_qian"};

// Whether any node under `o` carries a component `pred` picks.
bool anyComponent(const GameObject* o, const std::function<bool(const Component*)>& pred) {
    // Looks at the node itself first, then depth first through its children, and stops at the
    // first match. It does not ask whether a node is active, so parts that are switched off are
    // searched too.
    for (const auto& c : o->components())
        if (pred(c.get())) return true;
    for (const auto& ch : o->children())
        if (anyComponent(ch.get(), pred)) return true;
    return false;
}

// Also finds meshes under body_Low, which starts inactive.
bool anyMesh(const GameObject* o) {
    return anyComponent(o, [](const Component* c) { return dynamic_cast<const MeshRenderer*>(c) != nullptr; });
}

TEST(ShowroomModels, EveryCatalogueCarHasOneWithTheDressedNodesAndNoRunParts) {
    bw::test::TestGame tg;
    ASSERT_TRUE(tg.boot());
    CarEntity::getInstance().init();
    const auto& cars = CarEntity::getInstance().dataList;
    // Stops the test when the table did not load, since the loop below would pass over an empty
    // list without checking anything.
    ASSERT_EQ(cars.size(), 30u);
    for (const CarData& row : cars) {
        SCOPED_TRACE("car " + std::to_string(row.id));
        // Opened before the model is built and renewed for each car, so a logged line is reported
        // under the car that caused it.
        LogCapture log;
        GameObject* car = instantiate("Prefabs/MainCar/Car" + std::to_string(row.id));
        ASSERT_NE(car, nullptr);
        for (const std::string& line : log.lines()) ADD_FAILURE() << "logged while building: " << line;
        GameObject* body = car->find("carParent/BC_Car");
        ASSERT_NE(body, nullptr);
        for (const char* node : kNodes) EXPECT_NE(body->find(node), nullptr) << node;
        // The checks above record a failure and carry on, so a car lacking one of these three
        // nodes is left here before they are dereferenced.
        if (!body->find("body") || !body->find("body_Low") || !body->find("wheel")) continue;
        // A fresh model shows body and keeps body_Low switched off.
        EXPECT_TRUE(body->find("body")->activeSelf());
        EXPECT_FALSE(body->find("body_Low")->activeSelf());
        // The mesh may sit at any depth under each of the three nodes.
        EXPECT_TRUE(anyMesh(body->find("body")) && anyMesh(body->find("body_Low")) && anyMesh(body->find("Shadow")))
            << "paintable meshes under body, body_Low and Shadow";
        // Asked of the node itself, because a renderer on a child would not serve.
        auto* sticker = body->find("tiehua")->getComponent<MeshRenderer>();
        ASSERT_NE(sticker, nullptr) << "the sticker surface takes a main texture itself";
        // The count must be exactly four, but the loop runs over the children there are, so a
        // wrong count still gets each wheel checked.
        EXPECT_EQ(body->find("wheel")->childCount(), 4);
        for (int i = 0; i < body->find("wheel")->childCount(); ++i)
            EXPECT_NE(body->find("wheel")->child(i)->getComponent<MeshRenderer>(), nullptr) << "wheel " << i;
        for (const char* plate : {"Car_license_B/chepaihao_hou", "Car_license_B/chepaihao_qian"})
            EXPECT_NE(body->find(plate)->getComponent<TextMesh>(), nullptr) << plate;
        // Searched from the root of the model, so parts outside BC_Car count as well.
        EXPECT_FALSE(anyComponent(car, [](const Component* c) {
            return dynamic_cast<const BoxCollider*>(c) || dynamic_cast<const Animator*>(c) ||
                   dynamic_cast<const ParticleSystem*>(c) || dynamic_cast<const Trail*>(c);
        })) << "no contact volume, car animation or run effect on the stand";
        // Each car is destroyed and given a frame to go before the next one is built.
        GameObject::destroy(car);
        tg.frames(1);
    }
}

TEST(ShowroomModels, EveryStickerAndWheelHasItsPicturesAndMaterials) {
    bw::test::TestGame tg;
    ASSERT_TRUE(tg.boot());
    Resources& res = Resources::get();
    StickerEntity::getInstance().init();
    WheelEntity::getInstance().init();
    // An empty table would let the loops below pass without a single check.
    ASSERT_FALSE(StickerEntity::getInstance().dataList.empty());
    ASSERT_FALSE(WheelEntity::getInstance().dataList.empty());
    // The picture's name is built from the row's id: sticker 3 needs Textures/sticker/tiehua3.png.
    for (const auto& s : StickerEntity::getInstance().dataList)
        EXPECT_TRUE(res.exists("Textures/sticker/tiehua" + std::to_string(s.id), ".png")) << "sticker " << s.id;
    for (const auto& w : WheelEntity::getInstance().dataList) {
        std::string id = std::to_string(w.id);
        EXPECT_TRUE(res.exists("Textures/Wheel/Wheel_" + id, ".png")) << "the run car's wheel picture " << id;
        // Both folders use the same file names, so wheel 5 needs a Wheel_Main5 in each.
        for (const char* folder : {"Materials/Wheel/Wheel_Main", "Materials/Wheel_Low/Wheel_Main"}) {
            SCOPED_TRACE(folder + id);
            auto m = Material::load(folder + id);
            ASSERT_NE(m, nullptr);
            // The texture is optional in a material, so it must be present before it is
            // dereferenced below.
            ASSERT_TRUE(m->texture.has_value());
            // The path comes from the material and not from the wheel's id, so a material may name
            // any picture that exists.
            EXPECT_TRUE(res.exists(*m->texture, ".png")) << *m->texture;
        }
    }
}

}  // namespace
