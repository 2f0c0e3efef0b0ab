// The spiral roll and how its start finds its beat-map element, and the
// events of the car's own clips reaching the contact rules.
#include <gtest/gtest.h>

#include <cmath>

#include "car/CarRun.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

using namespace bw;
using bw::test::CarRun;
using bw::test::element;

namespace {

// Folds an angle of 0 to 360 into -180 to just under 180, so 350 reads as -10. Half a turn sits on
// the seam: 179 stays 179 but 181 becomes -179, which is why the half-way checks take the absolute
// value.
float roll(GameObject* o) {
    float z = o->transform().localEulerAngles().z;
    return z >= 180 ? z - 360 : z;
}

TEST(CarSpiral, AStartFindsTheSpiralElementItsTriggerCarries) {
    CarRun r;
    struct Case {
        const char* how;
        std::shared_ptr<SongData> carried;
        bool found;
    };
    const Case cases[] = {
        {"a spiral", element(BlockType::LuoXuanRoad, 6.25f, 0, "9000", 7), true},
        {"an element of another kind", element(BlockType::OpenDoor, 6.25f, 0, "", 8), false},
        {"nothing", nullptr, false},
    };
    for (const Case& c : cases) {
        GameObject* t = r.roadTrigger("LuoXuanStart", 50.0f, 0, c.carried);
        auto found = TriggerEvent::spiralElement(*t->getComponent<Collider>());
        EXPECT_EQ(found != nullptr, c.found) << c.how;
        if (c.found) {
            // The pointers themselves are compared, so an equal copy of the element would not
            // pass.
            EXPECT_EQ(found, c.carried) << c.how;
        }
        // The next case puts its trigger at the same spot, so this one is taken away first.
        GameObject::destroy(t);
    }
}

TEST(CarSpiral, TheCarAndTheCameraRollOnceUntilTheSpiralsEnd) {
    CarRun r;
    r.start();
    // The element sits at 1.0 s and carries "3000", which the checks below take as a roll ending
    // at 3.0 s: one turn in 2 s, or 180 degrees a second, so 2.0 s is half way.
    GameObject* t = r.roadTrigger("LuoXuanStart", 1.0f, 0, element(BlockType::LuoXuanRoad, 1.0f, 0, "3000"));
    r.runTo(1.02f);
    CarScript* car = r.car();
    ASSERT_TRUE(car->isStartLuoXuan);
    // The contact switches the trigger's collider off, so the same trigger cannot start a second
    // roll.
    EXPECT_FALSE(t->getComponent<Collider>()->enabled());
    GameObject* rig = r.level()->mainCameraPoint.get();
    r.runTo(2.0f);
    EXPECT_NEAR(std::fabs(roll(r.carParent())), 180, 8)
        << "half way round (the contact comes a frame or two before 1.0 s)";
    EXPECT_NEAR(std::fabs(roll(rig)), 180, 8);
    // Tilts are off while the car rolls.
    r.press(300);
    r.frames(1);
    // A step of 20 pixels is far more than the two that a tilt needs in normal driving, so a yaw
    // of 0 shows that the tilt was held back.
    r.moveTo(320);
    r.frames(1);
    EXPECT_NEAR(r.carParent()->transform().localEulerAngles().y, 0, 1e-3);
    r.runTo(3.05f);
    EXPECT_FALSE(car->isStartLuoXuan);
    // A full turn of 360 folds to 0, the same reading as no roll at all. It is the half-way checks
    // that prove the car turned.
    EXPECT_NEAR(roll(r.carParent()), 0, 0.5f) << "one whole turn";
}

TEST(CarSpiral, WithoutItsElementTheRollNeverStartsAndTiltsStayOff) {
    CarRun r;
    r.start();
    // No element is passed here. The contact alone raises the flag, but without an element there
    // is neither a roll nor an end to lower it again, so it is still up at 3.0 s.
    r.roadTrigger("LuoXuanStart", 0.5f);
    r.runTo(0.6f);
    EXPECT_TRUE(r.car()->isStartLuoXuan);
    r.runTo(3.0f);
    EXPECT_TRUE(r.car()->isStartLuoXuan);
    EXPECT_NEAR(roll(r.carParent()), 0, 1e-3);
}

// The car's clips raise their events on the body's animator; the relay there
// hands them to the contact rules exactly once.
TEST(CarClips, EventsOfTheCarsAnimationsReachTheContactRules) {
    struct Case {
        const char* state;
        const char* wantCamera;  // "": the camera is left as it was
        bool givesTapsBack;
        int vibrations;
    };
    const Case cases[] = {
        {"Car_fangun_left", "jingtou_zuoyouzhendong", true, 1},
        {"Car_fangun_right", "jingtou_zuoyouzhendong", true, 1},
        {"Car_zhidaofangun", "jingtou_zhendong", true, 1},
        {"yuandixuanzhuan", "", true, 1},
        {"Car_hit", "", false, 1},
        {"Car_die", "", false, 2},
        {"Car_end", "", false, 1},
    };
    for (const Case& c : cases) {
        // Each clip gets a run of its own, so the vibrations counted are those of one clip.
        CarRun r;
        r.start();
        const std::string cameraBefore = r.cameraState();
        // Cleared by hand first, so that finding it set afterwards can only be the work of the
        // clip's event.
        r.car()->isCanDoubleClick = false;
        r.car()->animator->play(c.state);
        // Long enough for the longest clip in the table; the hasEnded check below fails if a clip
        // outgrows it.
        r.frames(90);
        EXPECT_EQ(r.cameraState(), *c.wantCamera ? std::string(c.wantCamera) : cameraBefore) << c.state;
        EXPECT_EQ(r.car()->isCanDoubleClick, c.givesTapsBack) << c.state;
        EXPECT_EQ(r.vibrations(), c.vibrations) << c.state;
        EXPECT_TRUE(r.car()->animator->hasEnded()) << c.state;
        Vec3 rest = r.car()->trans_car->transform().localPosition();
        // Death is excepted because its clip may leave the body off the road; the revival has to
        // bring it back.
        if (std::string(c.state) != "Car_die") {
            EXPECT_NEAR(rest.y, 0, 1e-4) << c.state << " ends on the road";
        }
    }
}

TEST(CarClips, ARevivalBringsTheBodyBackFromWhereDeathLeftIt) {
    CarRun r;
    r.start();
    Animator* a = r.car()->animator.get();
    a->play("Car_die");
    r.frames(70);
    Vec3 dead = r.car()->trans_car->transform().localEulerAngles();
    EXPECT_GT(std::fabs(dead.y), 10) << "death leaves the body turned";
    // Nothing is reset between the two clips, so the revival clip itself has to undo the pose that
    // death left.
    a->play("Car_rebirth");
    r.frames(70);
    Transform& body = r.car()->trans_car->transform();
    EXPECT_NEAR(body.localPosition().y, 0, 1e-4);
    EXPECT_NEAR(body.localScale().x, 1, 1e-4);
    Vec3 e = body.localEulerAngles();
    // An upright body may read as 0.005 or as 359.995 degrees. Adding 1 before the remainder turns
    // these into 1.005 and 0.995, both close to 1, where a plain comparison with 0 would reject
    // the second.
    for (float v : {e.x, e.y, e.z}) EXPECT_NEAR(std::fmod(v + 1, 360.0f), 1, 0.01f);
}

}  // namespace
