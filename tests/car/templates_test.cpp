// The run car templates: one per catalogue car, each with every part the car
// and its contacts look up, each its own shape; and the dressing of a car in
// the player's paint, plate and graphics setting.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "car/CarRun.h"
#include "config/CarEntity.h"
#include "config/PaintEntity.h"
#include "gameplay/CarComponents.h"
#include "gameplay/TriggerEventRelay.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "profile/GameData.h"

using namespace bw;
using bw::test::CarRun;
using bw::test::CarRunOptions;

namespace {

// Paths are relative to BC_Car, and a slash goes down one level. Parts under Fever are found
// although Fever itself starts inactive.
const char* const kParts[] = {
    "body",
    "body_Low",
    "cabin",
    "spoiler",
    "lights",
    "wheel",
    "tiehua",
    "Shadow",
    "carReflect",
    "carShadowReflect",
    "carShadow",
    "carMusic",
    "carDamage/carDamage1",
    "carDamage/carDamage2",
    "Car_license_B/chepaihao_hou",
    "Car_license_B/chepaihao_qian",
    "tuowei/tuoweiL",
    "tuowei/tuoweiR",
    "Fever",
    "Fever/EF_huichen3",
    "Fever/tuoweiL",
    "Fever/tuoweiR",
    "Fever/Car_fire",
    "Fever/Car_fire2",
    "Fever/Car_fire3",
    "Fever/Car_fire4",
    "EF_shache",
};
// The clip tests play these same names, so a renamed state has to change there as well.
const char* const kStates[] = {"yuandixuanzhuan", "Car_hit",          "Car_die",          "Car_rebirth",
                               "Car_fangun_left", "Car_fangun_right", "Car_zhidaofangun", "Car_end"};

// What a car looks like: every visible mesh with its place and size.
void shapeOf(const GameObject* o, const std::string& path, std::ostringstream& out) {
    // An inactive node hides its whole subtree, so the low body, Fever and EF_shache add nothing
    // to the shape. Two cars that differ only in those count as the same.
    if (!o->activeSelf()) return;
    if (auto* m = o->getComponent<MeshRenderer>()) {
        // Only mesh, place and size are recorded. Cars that differ just in colour, texture or
        // rotation would be reported as duplicates.
        Vec3 p = o->transform().localPosition(), s = o->transform().localScale();
        out << path << ':' << static_cast<int>(m->mesh) << ' ' << p.x << ',' << p.y << ',' << p.z << ' ' << s.x << ','
            << s.y << ',' << s.z << ';';
    }
    // The path grows with each level and is part of the text, so the same mesh under another name
    // also makes a different shape.
    for (const auto& ch : o->children()) shapeOf(ch.get(), path + "/" + ch->name(), out);
}

class CarTemplates : public ::testing::Test {
protected:
    // Members are built before a constructor's body runs, so the test game already exists when the
    // components are registered, and both are ready before a test instantiates a template.
    CarTemplates() { registerCarComponents(); }
    bw::test::TestGame tg_;
};

TEST_F(CarTemplates, EveryCatalogueCarHasARunTemplateWithEveryNamedPart) {
    CarEntity::getInstance().init();
    const auto& cars = CarEntity::getInstance().dataList;
    // A fixed count: adding a car to the catalogue means raising it here and supplying a template
    // named after the new id.
    ASSERT_EQ(cars.size(), 30u);
    std::set<std::string> shapes;
    for (const CarData& row : cars) {
        SCOPED_TRACE("car " + std::to_string(row.id));
        // Made anew for each car, before its template is built, so the lines it holds belong to
        // this car.
        LogCapture log;
        GameObject* car = instantiate("Prefabs/Car/Car" + std::to_string(row.id));
        ASSERT_NE(car, nullptr);
        // Each logged line counts as a failure, whatever its level, even when the car was built.
        for (const std::string& line : log.lines()) ADD_FAILURE() << "logged while building: " << line;
        GameObject* parent = car->find("carParent");
        GameObject* body = car->find("carParent/BC_Car");
        ASSERT_TRUE(parent && body);
        // The position in the tree matters as well as the name: a node inserted ahead of carParent
        // or BC_Car would break this although find would still succeed.
        EXPECT_EQ(car->child(0)->child(0), body) << "the animator is the first child of the first child";

        auto* volume = parent->getComponent<BoxCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger && volume->body) << "the car carries the moving trigger volume";
        EXPECT_NE(parent->getComponent<TriggerEvent>(), nullptr);
        EXPECT_NE(body->getComponent<TriggerEventRelay>(), nullptr);
        auto* animator = body->getComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        for (const char* s : kStates) EXPECT_TRUE(animator->hasState(s)) << s;

        for (const char* part : kParts) EXPECT_NE(body->find(part), nullptr) << part;
        EXPECT_EQ(body->find("wheel")->childCount(), 4);
        EXPECT_FALSE(body->find("body_Low")->activeSelf());
        EXPECT_FALSE(body->find("Fever")->activeSelf());
        EXPECT_FALSE(body->find("EF_shache")->activeSelf());
        // Low graphics must leave at least one trail on each side: with three children, 3 - 2 = 1,
        // the count that the dressing test expects.
        for (const char* side : {"tuowei/tuoweiL", "tuowei/tuoweiR"})
            EXPECT_GE(body->find(side)->childCount(), 3) << side << ": low graphics drops the first two";
        for (const char* plate : {"Car_license_B/chepaihao_hou", "Car_license_B/chepaihao_qian"})
            EXPECT_NE(body->find(plate)->getComponent<TextMesh>(), nullptr) << plate;

        std::ostringstream shape;
        shapeOf(body, "", shape);
        // insert reports false when the set already holds the text, so each car is compared with
        // all those before it.
        EXPECT_TRUE(shapes.insert(shape.str()).second) << "the same shape as an earlier car";
        GameObject::destroy(car);
        tg_.frames(1);
    }
}

TEST(CarDressing, TheCarWearsThePlayersPaintAndPlate) {
    // Setting 2 uses the full body and setting 1 the low one; both go through the same paint and
    // plate checks.
    for (int graphic : {2, 1}) {
        SCOPED_TRACE("graphics " + std::to_string(graphic));
        CarRunOptions o;
        o.graphic = graphic;
        o.carId = 5;
        CarRun r(o);
        // The player's second paint of car 5 and a plate, then the car made again.
        LocalCarData changed = *GameData::getLocalCarData(5);
        // The paint table is checked first, so that a renumbered paint fails here and not as a
        // puzzling colour mismatch further down.
        const PaintData* second = PaintEntity::getInstance().getDataById(18);
        ASSERT_TRUE(second && second->carId == 5);
        changed.paint = 18;
        GameData::changeLocalCarData(changed);
        GameData::setLicensePlate("BW 2024");
        // The saved paint and plate must be changed before this call, since the new car is dressed
        // from them.
        r.level()->setCar(Consts::CurShopShowTab::Car, 5);
        r.frames(2);

        GameObject* body = r.car()->trans_car.get();
        // Table channels run from 0 to 255 and colours from 0 to 1, so 51 becomes 0.2. Alpha is
        // fixed at 1.
        Color want{second->r / 255.0f, second->g / 255.0f, second->b / 255.0f, 1};
        // Only the body in use is looked at, since the other is inactive under this setting.
        const char* painted = graphic == 1 ? "body_Low/chassis" : "body/chassis";
        EXPECT_EQ(body->find(painted)->getComponent<MeshRenderer>()->color, want);
        EXPECT_EQ(body->find("carDamage/carDamage1")->getComponent<MeshRenderer>()->color, want);
        EXPECT_EQ(body->find("carShadowReflect")->getComponent<MeshRenderer>()->color, want);
        for (const char* plate : {"Car_license_B/chepaihao_hou", "Car_license_B/chepaihao_qian"})
            EXPECT_EQ(body->find(plate)->getComponent<TextMesh>()->text(), "BW 2024");

        bool low = graphic == 1;
        EXPECT_EQ(body->find("body")->activeSelf(), !low);
        EXPECT_EQ(body->find("body_Low")->activeSelf(), low);
        EXPECT_EQ(body->find("carDamage")->activeSelf(), !low);
        EXPECT_EQ(body->find("carReflect")->activeSelf(), !low);
        // These effects are removed from the tree at low graphics, while the bodies, damage and
        // reflection are only switched off. A lookup of them therefore gives null, which callers
        // have to allow for.
        EXPECT_EQ(body->find("Fever/Car_fire") != nullptr, !low) << "fever fire is dropped";
        EXPECT_EQ(body->find("Fever/EF_huichen3") != nullptr, !low);
        EXPECT_EQ(body->find("tuowei/tuoweiL")->childCount(), low ? 1 : 3);
        EXPECT_EQ(body->find("tuowei/tuoweiR")->childCount(), low ? 1 : 3);
    }
}

TEST(CarDressing, APaintPreviewRecoloursTheBodyOfTheSettingInUse) {
    CarRun r;
    GameObject* car = r.carObj();
    const PaintData* paint = PaintEntity::getInstance().getDataById(2);
    ASSERT_NE(paint, nullptr);
    Color want{paint->r / 255.0f, paint->g / 255.0f, paint->b / 255.0f, 1};
    ASSERT_TRUE(CarScript::applyPaint(car, 2, true));
    // With true as the last argument the low body takes the paint and the full body keeps its own.
    // The second check needs paint 2 to differ from the colour the car already wears.
    EXPECT_EQ(car->find("carParent/BC_Car/body_Low/roof")->getComponent<MeshRenderer>()->color, want);
    EXPECT_NE(car->find("carParent/BC_Car/body/roof")->getComponent<MeshRenderer>()->color, want);
    EXPECT_FALSE(CarScript::applyPaint(car, 99999, false)) << "an unknown paint";
}

TEST(CarWheels, SpinOncePerFifthOfASecondFromTheStart) {
    CarRun r;
    GameObject* wheel = r.car()->list_wheel.at(0).get();
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(r.car()->list_wheel.size(), 4u);
    Quat before = wheel->transform().localRotation();
    r.frames(3);
    // Wheels hold still until the run starts, so the rotation taken above is the rest pose that
    // the turn is measured from.
    EXPECT_EQ(wheel->transform().localRotation().x, before.x) << "still before the start";
    r.start();
    r.frames(3);
    // Turned about the car's x axis only, and a full turn every 12 frames.
    Quat turned = wheel->transform().localRotation();
    // Multiplying by the inverse of the rest rotation leaves just the turn, expressed in the axes
    // of the wheel's parent, however the wheel itself was set at rest.
    Quat delta = turned * before.inverse();
    EXPECT_NEAR(delta.y, 0, 1e-4);
    EXPECT_NEAR(delta.z, 0, 1e-4);
    // Three frames of twelve are a quarter turn, for which x is sin(45°), about 0.71. The bound of
    // 0.3 leaves room for a frame more or less.
    EXPECT_GT(std::fabs(delta.x), 0.3f);
    r.frames(12);
    Quat later = wheel->transform().localRotation();
    // The dot product of two unit quaternions is 1 or -1 when they stand for the same orientation,
    // as q and -q are the same rotation; hence the absolute value.
    EXPECT_NEAR(std::fabs(later.x * turned.x + later.y * turned.y + later.z * turned.z + later.w * turned.w), 1, 1e-3);
    EXPECT_EQ(r.car()->list_wheel_tween.size(), 4u);
}

}  // namespace
