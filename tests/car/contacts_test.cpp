// What each contact does: the car drives into real element templates and
// road triggers on a straight road, and the engine's contacts report them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "car/CarRun.h"
#include "frame/Seam.h"
#include "gameplay/AirPlane.h"
#include "gameplay/CarScriptLinks.h"
#include "gameplay/GameLayerLinks.h"
#include "gameplay/ObjectPool.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

using namespace bw;
using bw::test::CarRun;
using bw::test::CarRunOptions;

namespace {

// Searches depth-first, the object itself before its children, and returns the first collider
// found. It returns null for a null object or a tree without one, and the checks below dereference
// the result directly, so they rely on the placed object having a collider.
Collider* colliderIn(GameObject* o) {
    if (!o) return nullptr;
    if (auto* c = o->getComponent<Collider>()) return c;
    for (const auto& ch : o->children())
        if (auto* c = colliderIn(ch.get())) return c;
    return nullptr;
}

std::string stateOf(const Ref<Animator>& a) { return a ? a->currentState() : ""; }

// One row of the table: place runs before the drive and returns the object to watch, check runs
// after the car has passed it. Both get the run as an argument, so a row holds no state of its
// own.
struct ContactCase {
    const char* name;
    std::function<GameObject*(CarRun&)> place;        // puts the element or trigger on the road at 1.0 s
    std::function<void(CarRun&, GameObject*)> check;  // the object is null once it was destroyed
    // Last member with a default, so a row that leaves it out runs without fever.
    bool fever = false;
};

// The 0 keeps the element in the middle of the road, where the car drives by without steering.
GameObject* spawnAt1(CarRun& r, BlockType type, const std::string& other = "") { return r.spawn(type, 1.0f, 0, other); }

// Rows do not depend on their order, because the test builds a new run for each of them.
const ContactCase kCases[] = {
    {"Block", [](CarRun& r) { return spawnAt1(r, BlockType::Standard); },
     [](CarRun& r, GameObject* block) {
         // A smashed block is deactivated, not destroyed, so the pointer is still good here. Coins
         // and stars are destroyed instead, and their checks receive null.
         EXPECT_FALSE(block->activeSelf()) << "back to the pool";
         EXPECT_FALSE(colliderIn(block)->enabled());
         EXPECT_EQ(r.level()->score, 10);
         // Index 3 is the perfect grade. One block adds 10 to the score, one perfect and 0.02 of
         // fever progress.
         EXPECT_EQ(r.level()->grades[3], 1);
         EXPECT_FLOAT_EQ(r.level()->feverProgress, 0.02f);
     }},
    {"BlockMove", [](CarRun& r) { return spawnAt1(r, BlockType::Move, "100000"); },
     [](CarRun& r, GameObject* block) {
         EXPECT_FALSE(block->activeSelf());
         EXPECT_EQ(r.level()->score, 10);
     }},
    {"Coin", [](CarRun& r) { return spawnAt1(r, BlockType::Coin); },
     [](CarRun& r, GameObject* coin) {
         EXPECT_EQ(coin, nullptr) << "collected";
         // One coin counts twice: 10 in gold and 15 in score.
         EXPECT_EQ(r.level()->gold, 10);
         EXPECT_EQ(r.level()->score, 15);
     }},
    {"Coin in fever", [](CarRun& r) { return spawnAt1(r, BlockType::Coin); },
     [](CarRun& r, GameObject*) {
         EXPECT_EQ(r.level()->gold, 10);
         // Fever doubles the score, 2 x 15 = 30, but not the gold, which stays at 10 as in the row
         // above.
         EXPECT_EQ(r.level()->score, 30);
     },
     true},
    {"Star", [](CarRun& r) { return spawnAt1(r, BlockType::Star); },
     [](CarRun& r, GameObject* star) {
         EXPECT_EQ(star, nullptr) << "collected";
         EXPECT_EQ(r.level()->star, 1);
         // A star is worth 100 points, and the fever row below expects twice that, 200.
         EXPECT_EQ(r.level()->score, 100);
     }},
    {"Star in fever", [](CarRun& r) { return spawnAt1(r, BlockType::Star); },
     [](CarRun& r, GameObject*) { EXPECT_EQ(r.level()->score, 200); }, true},
    {"DaBaiChui", [](CarRun& r) { return spawnAt1(r, BlockType::DaBaiChui, "2"); },
     [](CarRun& r, GameObject* hammer) {
         // The run starts with 2 hit points, so 1 left means exactly one was taken.
         EXPECT_EQ(r.car()->curBlood, 1);
         // The hammer is remembered as the item that hit the car. The ShiZiJia row below costs a
         // hit point too but leaves this null, so code reading hitSelfItem after damage must
         // accept null.
         EXPECT_EQ(r.car()->hitSelfItem.get(), hammer->getComponent<GameItemScript>());
         EXPECT_TRUE(colliderIn(hammer)->enabled()) << "hazards keep their colliders";
     }},
    {"ShiZiJia", [](CarRun& r) { return spawnAt1(r, BlockType::ShiZiJia, "100000"); },
     [](CarRun& r, GameObject*) {
         EXPECT_EQ(r.car()->curBlood, 1);
         EXPECT_EQ(r.car()->hitSelfItem.get(), nullptr);
     }},
    {"DiCi", [](CarRun& r) { return spawnAt1(r, BlockType::DiCi); },
     [](CarRun& r, GameObject* spikes) {
         EXPECT_EQ(r.car()->curBlood, 1);
         // The spikes stay solid after the hit, so what limits repeated damage cannot be the
         // collider being switched off.
         EXPECT_TRUE(colliderIn(spikes)->enabled());
     }},
    {"Laser", [](CarRun& r) { return r.roadTrigger("Laser", 1.0f); },
     [](CarRun& r, GameObject*) {
         EXPECT_EQ(r.car()->curBlood, 1);
         // At least one, since the number of vibrations per hit is not part of the rule being
         // tested.
         EXPECT_GE(r.vibrations(), 1);
     }},
    {"Jump_L", [](CarRun& r) { return spawnAt1(r, BlockType::Jump, "L"); },
     [](CarRun& r, GameObject*) {
         // The check runs 0.2 s after the contact, while the roll is still the current state of
         // both the car and the camera.
         EXPECT_EQ(r.carState(), "Car_fangun_left");
         EXPECT_EQ(r.cameraState(), "Camera_LR_Roll");
         // The ramp locks double taps during the roll; the lock is still on 0.2 s after take-off.
         EXPECT_FALSE(r.car()->isCanDoubleClick);
     }},
    {"Jump_R", [](CarRun& r) { return spawnAt1(r, BlockType::Jump, "R"); },
     [](CarRun& r, GameObject*) {
         EXPECT_EQ(r.carState(), "Car_fangun_right");
         EXPECT_EQ(r.cameraState(), "Camera_LR_Roll");
     }},
    {"Jump_M", [](CarRun& r) { return spawnAt1(r, BlockType::Jump, "M"); },
     [](CarRun& r, GameObject*) {
         EXPECT_EQ(r.carState(), "Car_zhidaofangun");
         EXPECT_EQ(r.cameraState(), "Camera_zhidaofangun");
         EXPECT_TRUE(r.heard("fly"));
     }},
    {"pingzhang", [](CarRun& r) { return spawnAt1(r, BlockType::PingZhang, "2"); },
     [](CarRun& r, GameObject* glass) {
         EXPECT_FALSE(glass->find("plane")->activeSelf());
         // Only the direction is checked: 0.2 s after the contact the floor may still be moving.
         EXPECT_GT(glass->find("diban")->transform().localPosition().z, 0) << "the floor slides away";
         EXPECT_TRUE(r.heard("glass"));
     }},
    {"OpenDoor", [](CarRun& r) { return r.roadTrigger("OpenDoor", 1.0f); },
     [](CarRun& r, GameObject* door) {
         // Without an element the door is only switched off: the object survives, its collider is
         // disabled and no points are given. The next row hands the trigger an element, and there
         // the door is destroyed.
         EXPECT_FALSE(colliderIn(door)->enabled());
         EXPECT_GE(r.vibrations(), 1) << "vibration even without an element";
         EXPECT_EQ(r.level()->score, 0);
     }},
    {"OpenDoor carrying its element",
     [](CarRun& r) { return r.roadTrigger("OpenDoor", 1.0f, 0, bw::test::element(BlockType::OpenDoor, 1.0f)); },
     [](CarRun&, GameObject* door) { EXPECT_EQ(door, nullptr) << "the burst removes the door"; }},
    {"SuiDaoStart", [](CarRun& r) { return r.roadTrigger("SuiDaoStart", 1.0f); },
     [](CarRun& r, GameObject*) { EXPECT_EQ(stateOf(r.level()->cameraSuiDaoAnimator), "Enter_suidao"); }},
    {"SuiDaoEnd", [](CarRun& r) { return r.roadTrigger("SuiDaoEnd", 1.0f); },
     [](CarRun& r, GameObject*) { EXPECT_EQ(stateOf(r.level()->cameraSuiDaoAnimator), "Leave_suidao"); }},
    {"SuiDaoEffect", [](CarRun& r) { return r.roadTrigger("SuiDaoEffect", 1.0f); },
     [](CarRun&, GameObject* t) { EXPECT_FALSE(colliderIn(t)->enabled()); }},
    {"Police", [](CarRun& r) { return r.roadTrigger("Police", 1.0f); },
     [](CarRun& r, GameObject* t) {
         EXPECT_EQ(stateOf(r.level()->cameraPoliceAnimator), "Start");
         EXPECT_TRUE(r.level()->mainCamera->find("CarPoliceLight_Camera")->activeSelf());
         // Begin is only the first stage of the sound. The change to Mid comes much later and has
         // its own test below.
         EXPECT_EQ(r.car()->policeSoundType, CarScript::PoliceSoundType::Begin);
         // Unlike SuiDaoEffect and OpenDoor, this contact leaves its own collider alone.
         EXPECT_TRUE(colliderIn(t)->enabled()) << "the police trigger stays on";
     }},
    {"Portal", [](CarRun& r) { return r.roadTrigger("Portal", 1.0f); },
     [](CarRun& r, GameObject* t) {
         // The portal switches off its whole object, not just the collider. The airplane that may
         // follow is covered by the last test.
         EXPECT_FALSE(t->activeSelf());
         EXPECT_EQ(stateOf(r.level()->cameraSuiDaoAnimator), "Airplane_start");
         EXPECT_TRUE(r.heard("warning"));
     }},
    {"EndFlag", [](CarRun& r) { return r.roadTrigger("EndFlag", 1.0f); },
     [](CarRun& r, GameObject*) {
         EXPECT_TRUE(r.level()->isArriveEndFlag);
         // The car and the camera are stopped by separate flags, so both are checked.
         EXPECT_FALSE(r.car()->isCanMove);
         EXPECT_FALSE(r.car()->cameraCanMove);
         EXPECT_TRUE(r.car()->isSmallPoliceSound);
         EXPECT_EQ(r.cameraState(), "End");
         EXPECT_EQ(r.carState(), "Car_end");
         EXPECT_TRUE(r.car()->trans_car->find("EF_shache")->activeSelf());
     }},
    {"an unknown tag", [](CarRun& r) { return r.roadTrigger("Tree", 1.0f); },
     [](CarRun& r, GameObject* t) {
         // The control row: a tag without a rule leaves the collider on, causes no vibration and
         // keeps both starting hit points.
         EXPECT_TRUE(colliderIn(t)->enabled());
         EXPECT_EQ(r.vibrations(), 0);
         EXPECT_EQ(r.car()->curBlood, 2);
     }},
};

// Drives one fresh run per row: start, optional fever, place, drive past, check. SCOPED_TRACE puts
// the row's name on a failure, which would otherwise only show a line shared by many rows.
TEST(CarContacts, EachTagHasItsEffect) {
    for (const ContactCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Built inside the loop so that score, hit points and animation states of one row cannot
        // leak into the next.
        CarRun r;  // 2 hit points
        r.start();
        // Fever is forced by hand, since a single block brings only 0.02 of the progress that is
        // set to 1 here.
        if (c.fever) {
            r.level()->isFever = true;
            r.level()->feverProgress = 1;
        }
        GameObject* placed = c.place(r);
        // Stops the test here, because the checks would dereference a null object.
        ASSERT_NE(placed, nullptr);
        // The reference has to be taken before the drive: a raw pointer would dangle once the
        // contact destroys the object, while this one turns null, which is what the collected
        // checks look for.
        Ref<GameObject> keep(placed);
        // The object stands at 1.0 s, so 1.2 s leaves 0.2 s, four times the row window, for the
        // judgement to be finished.
        r.runTo(1.2f);  // past it, and past the 0.05 s row window
        c.check(r, keep.get());
    }
}

// Score and combo count blocks, grades count rows: two blocks give 2 x 10 = 20 points and a combo
// of 2, but a single perfect.
TEST(CarContacts, TwoBlocksOfARowInOneFrameAreJudgedTogether) {
    CarRun r;
    r.start();
    r.spawn(BlockType::Standard, 1.0f, -0.5f);
    r.spawn(BlockType::Standard, 1.0f, 0.5f);
    // The blocks are spawned singly, so their song data has to be told that the row holds two.
    // Children without a script or without song data are skipped, as there is no row count to set
    // on them.
    for (auto& item : r.level()->block_array->children())
        if (auto* s = item->getComponent<GameItemScript>(); s && s->gameItemData.has())
            s->gameItemData.songData->rowCount = 2;
    r.runTo(1.2f);
    EXPECT_EQ(r.level()->score, 20);
    EXPECT_EQ(r.level()->grades[3], 1) << "one perfect judgement for the row";
    EXPECT_EQ(r.level()->comboTotal, 2);
}

// The hammer at 1.0 s takes the hit points from 2 to 1. The laser at 2.5 s is 1.5 s later and
// costs nothing; the one at 3.2 s is 2.2 s later and takes the last point. As 3.2 is only 0.7 s
// after the first laser, this also shows that a hit without cost does not restart the two seconds.
TEST(CarContacts, AHammerAndALaserWithinTwoSecondsCostOneHitPoint) {
    CarRun r;
    r.start();
    r.spawn(BlockType::DaBaiChui, 1.0f, 0, "2");
    r.roadTrigger("Laser", 2.5f);
    r.runTo(2.7f);
    EXPECT_EQ(r.car()->curBlood, 1);
    r.roadTrigger("Laser", 3.2f);
    // Ends on either condition, so the wait does not depend on the clock still reaching 3.4 s once
    // the last hit point is gone.
    r.tg().runUntil([&] { return r.level()->passTime >= 3.4f || r.car()->curBlood == 0; }, 60);
    EXPECT_EQ(r.car()->curBlood, 0) << "2.2 s after the hammer";
}

// The trigger stands at 0.5 s, so the change is due at about 10.0 s. The state is read at 9.9 s
// and again 30 frames, half a second, later.
TEST(CarContacts, ThePoliceLoopStartsAfterNineAndAHalfSecondsUnlessThePlayerPaused) {
    for (bool pause : {false, true}) {
        CarRun r;
        r.start();
        r.roadTrigger("Police", 0.5f);
        r.runTo(0.6f);
        ASSERT_EQ(r.car()->policeSoundType, CarScript::PoliceSoundType::Begin);
        r.runTo(9.9f);
        EXPECT_EQ(r.car()->policeSoundType, CarScript::PoliceSoundType::Begin) << "not yet";
        // Paused about 0.1 s before the change is due, so that it falls inside the pause.
        if (pause) r.level()->gamePause();
        r.frames(30);
        // Expected in both rounds: the pause does not hold back the change of stage, only the
        // sound that belongs to it.
        EXPECT_EQ(r.car()->policeSoundType, CarScript::PoliceSoundType::Mid);
        EXPECT_EQ(CarScriptLinks::policeMidPlaying(), !pause) << "pause " << pause;
        if (pause) {
            r.level()->gameResume();
            EXPECT_TRUE(CarScriptLinks::policeMidPlaying()) << "the loop starts with the resume";
        }
    }
}

TEST(CarContacts, TheFinishClearsTheRoadHalfASecondLaterAndLandingsNoLongerShakeTheCamera) {
    CarRun r;
    r.start();
    // Far ahead and off to the side, so the car has not collected it by the finish and the road
    // has something left to clear.
    r.spawn(BlockType::Coin, 3.5f, 3.0f);
    GameObject* p = r.carParent();
    // Starts the car off centre, otherwise the slide to 0 would not show.
    p->transform().setLocalPosition({2.5f, 0, 0});
    r.roadTrigger("EndFlag", 1.0f);
    r.runTo(1.05f);
    ASSERT_TRUE(r.level()->isArriveEndFlag);
    r.frames(32);  // 0.5 s and a little
    EXPECT_EQ(r.level()->block_array->childCount(), 0);
    EXPECT_NEAR(p->transform().localPosition().x, 0, 1e-4) << "the car slides to the centre";
    // Calls the landing directly instead of driving over a ramp. It still vibrates, but the camera
    // must stay in its End state.
    r.rules()->luodi(1);
    EXPECT_EQ(r.cameraState(), "End");
    EXPECT_GE(r.vibrations(), 1);
}

TEST(CarContacts, SteeringStopsAtTheFinish) {
    CarRun r;
    r.start();
    r.roadTrigger("EndFlag", 0.5f);
    r.runTo(0.6f);
    r.frames(40);
    // Press, frame, move, frame: a drag of 100 that is seen over two separate frames. The car
    // starts at 0 and must still be there afterwards.
    r.press(300);
    r.frames(1);
    r.moveTo(400);
    r.frames(1);
    EXPECT_FLOAT_EQ(r.carParent()->transform().localPosition().x, 0);
}

}  // namespace

// A portal on a song whose airplane was preloaded brings the airplane in
// under the level's scenery and switches the road's black tunnel off.
TEST(CarContacts, APortalBringsInThePreloadedAirplane) {
    // Captures from before the run is built, so the count at the end covers the whole run.
    LogCapture log;
    CarRun r;
    // The template and the tunnel are both put in place before start, so the run begins with the
    // airplane already loaded.
    ObjectPool::getInstance().airPlane_template = Resources::get().loadTemplate("Prefabs/JiGuan/Airplane");
    // The inner call makes LowClose under the road and the outer one hangs BlackTunnel below it,
    // giving the path LowClose/BlackTunnel.
    GameObject* tunnel = GameObject::create("BlackTunnel", GameObject::create("LowClose", r.level()->obj_road.get()));
    r.start();
    Ref<GameObject> first(r.roadTrigger("Portal", 1.0f));
    r.roadTrigger("Portal", 2.0f);
    // Stops 0.1 s short of the first portal to show that having the template is not enough to
    // bring the airplane in.
    r.runTo(0.9f);
    EXPECT_FALSE(AirPlane::isPresent()) << "not before the portal";
    // Past both portals, at 1.0 s and 2.0 s, so the count below includes what the second one does.
    r.runTo(2.5f);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->activeSelf());
    ASSERT_TRUE(AirPlane::isPresent());
    GameObject* plane = AirPlane::s_instance()->airPlane.get();
    EXPECT_EQ(plane->parent(), r.level()->gameObject()) << "no scene in this level: under the level";
    EXPECT_EQ(plane->getComponentInChildren<Animator>()->currentState(), "Air_Start");
    EXPECT_FALSE(tunnel->activeSelf());
    int planes = 0;
    // Adds 1 for each direct child that matches. Destroyed objects are left out, as they may still
    // be in the list.
    for (const auto& c : r.level()->gameObject()->children()) planes += c->name() == "Airplane" && !c->isDestroyed();
    EXPECT_EQ(planes, 1) << "a second portal brings no second airplane";
    EXPECT_EQ(log.count("not built: AirPlane"), 0);
}
