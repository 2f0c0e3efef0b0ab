// The set pieces in a run: the airplane a portal brings in and its laser cues,
// the tunnel camera while the airplane is there, the road lights and the
// scenery rows, on the shipped level, airplane and laser templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "car/CarRun.h"
#include "gameplay/AirPlane.h"
#include "gameplay/CloudTubeScript.h"
#include "gameplay/MountainScript.h"
#include "gameplay/MountainScript2.h"
#include "gameplay/ObjectPool.h"
#include "gameplay/TubeScript.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/path/RoadMesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShaderColors.h"

using namespace bw;
using bw::test::CarRun;
using bw::test::CarRunOptions;
using bw::test::element;

namespace {

// The time goes in twice, in the song element and in the item built round it, so the two agree.
// The text in other carries the instruction: a laser's fields, "end", or a tube's state.
GameItemData cue(BlockType type, float time, const std::string& other) {
    return GameItemData{element(type, time, 0, other), type, time};
}

// The shipped laser model with one more state, so a cue naming it can be seen to play it.
TemplatePtr laserWithState(const std::string& resPath, const std::string& state) {
    // The state is added to a copy, which leaves the loaded template as it was. A missing template
    // or an empty state name hands back the load result unchanged, so null passes through.
    TemplatePtr shipped = Resources::get().loadTemplate(resPath);
    if (!shipped || state.empty()) return shipped;
    auto t = std::make_shared<Template>(*shipped);
    // The added clip has no tracks, so playing it moves nothing; only its name matters to the
    // test.
    for (Json& c : t->root["components"])
        if (c["type"] == "Animator") c["clips"].push_back({{"name", state}, {"length", 5}, {"tracks", Json::array()}});
    return t;
}

// The loading screen's preload for a song with a portal.
void preloadAirplane(const std::string& laser1State = "", const std::string& laser2State = "") {
    // The templates go into the shared pool rather than into a run. The tests call this once the
    // CarRun is built and before it starts.
    ObjectPool& pool = ObjectPool::getInstance();
    pool.airPlane_template = Resources::get().loadTemplate("Prefabs/JiGuan/Airplane");
    pool.laser1_template = laserWithState("Prefabs/JiGuan/Laster_1", laser1State);
    pool.laser2_template = laserWithState("Prefabs/JiGuan/Laster_2", laser2State);
}

// This is the level's set piece, which is there from the start and holds the cue list. The
// airplane itself is its airPlane member, filled when a portal brings one in, and isPresent is
// about that airplane.
AirPlane* airPlane() { return AirPlane::s_instance(); }

GameObject* laserUnderPlane(const std::string& model) {
    GameObject* plane = airPlane() ? airPlane()->airPlane.get() : nullptr;
    if (!plane) return nullptr;
    // A child already marked as destroyed may still be in the list, so it does not count as a
    // laser here.
    for (const auto& c : plane->children())
        if (c->name() == model && !c->isDestroyed()) return c.get();
    return nullptr;
}

struct LaserCase {
    const char* other;
    const char* model;  // the copy made under the airplane, or "" for none
    const char* state;
};

TEST(SetPieces, ALaserCuePicksTheModelByItsFirstFieldAndTheStateByTheOtherTwo) {
    // The first field picks the model and the other two are joined into the state, so "2_a_b"
    // plays Laster_a_b on Laster_2. "1_2" is a field short: it makes no laser and raises a toast
    // instead.
    const LaserCase cases[] = {
        {"1_2_3", "Laster_1", "Laster_2_3"},
        {"2_a_b", "Laster_2", "Laster_a_b"},
        {"1_2", "", ""},
    };
    for (const LaserCase& c : cases) {
        SCOPED_TRACE(c.other);
        LogCapture log;
        CarRun r;
        // Both models get the extra state, so choosing the wrong model shows up as a missing copy
        // under the airplane and not as a missing state.
        preloadAirplane(c.state, c.state);
        r.start();
        r.roadTrigger("Portal", 0.5f);
        ASSERT_NE(airPlane(), nullptr) << "the level carries the airplane set piece";
        airPlane()->list_point.push_back(cue(BlockType::Laser, 1.0f, c.other));
        // At 0.9 the airplane has arrived but the cue at 1.0 is not due, so a laser sound here
        // would mean it fired early.
        r.runTo(0.9f);
        ASSERT_TRUE(AirPlane::isPresent());
        EXPECT_FALSE(r.heard("laser"));
        r.runTo(1.05f);
        // The cue leaves the list even when it is malformed; otherwise it would come up again on
        // the next frame and block those behind it.
        EXPECT_TRUE(airPlane()->list_point.empty());
        if (*c.model) {
            GameObject* laser = laserUnderPlane(c.model);
            ASSERT_NE(laser, nullptr);
            EXPECT_EQ(laser->getComponent<Animator>()->currentState(), c.state);
            EXPECT_TRUE(r.heard("laser"));
            EXPECT_EQ(log.count("toast:"), 0);
        } else {
            EXPECT_EQ(laserUnderPlane("Laster_1"), nullptr);
            EXPECT_EQ(laserUnderPlane("Laster_2"), nullptr);
            EXPECT_TRUE(log.contains("toast: other错误:1_2  time=1")) << "the toast names the cue and its time";
            EXPECT_FALSE(r.heard("laser"));
        }
    }
}

TEST(SetPieces, CuesDueBeforeThePortalWaitAndThenFollowOneAFrame) {
    CarRun r;
    preloadAirplane();
    r.start();
    // Both cues are overdue long before the portal at 1.0, so when the airplane arrives they are
    // due together, and only the limit of one a frame keeps them apart.
    airPlane()->list_point.push_back(cue(BlockType::Laser, 0.2f, "1_L_1"));
    airPlane()->list_point.push_back(cue(BlockType::Laser, 0.3f, "2_R_2"));
    r.roadTrigger("Portal", 1.0f);
    r.runTo(0.9f);
    EXPECT_EQ(airPlane()->list_point.size(), 2u) << "no airplane yet";
    // This stops on the frame the airplane appears, so the single frames below can be counted from
    // its arrival.
    r.tg().runUntil([] { return AirPlane::isPresent(); }, 60);
    r.frames(1);
    EXPECT_EQ(airPlane()->list_point.size(), 1u);
    EXPECT_NE(laserUnderPlane("Laster_1"), nullptr);
    r.frames(1);
    EXPECT_TRUE(airPlane()->list_point.empty());
    EXPECT_NE(laserUnderPlane("Laster_2"), nullptr);
}

// What a player reads off the screen to dodge: the lanes of lasers burning and coming.
TEST(SetPieces, LaserThreatsAreTheLanesOfFiredAndComingCuesOnlyWhileTheAirplaneIsThere) {
    CarRun r;
    preloadAirplane();
    r.start();
    // Four cues give two threats. "1_L_1" is the left lane at -2.5 and "2_M_2" the middle at 0;
    // "end" is no laser and Q is no lane, so both are left out.
    airPlane()->list_point.push_back(cue(BlockType::Laser, 1.0f, "1_L_1"));
    airPlane()->list_point.push_back(cue(BlockType::Laser, 1.5f, "end"));
    airPlane()->list_point.push_back(cue(BlockType::Laser, 2.0f, "2_M_2"));
    airPlane()->list_point.push_back(cue(BlockType::Laser, 2.5f, "2_Q_1"));  // no such lane
    EXPECT_TRUE(airPlane()->threats(0).empty()) << "cues wait while the airplane is away";
    r.roadTrigger("Portal", 0.5f);
    r.runTo(0.6f);
    ASSERT_TRUE(AirPlane::isPresent());
    std::vector<LaserThreat> coming = airPlane()->threats(0.6f);
    ASSERT_EQ(coming.size(), 2u);
    EXPECT_FLOAT_EQ(coming[0].laneX, -2.5f);
    EXPECT_FLOAT_EQ(coming[0].from, 1.0f);
    EXPECT_FLOAT_EQ(coming[0].until, 1.0f + AirPlane::kLaserUnsafeSeconds);
    EXPECT_FLOAT_EQ(coming[1].laneX, 0.0f);
    r.runTo(1.2f);
    std::vector<LaserThreat> now = airPlane()->threats(1.2f);
    ASSERT_FALSE(now.empty());
    EXPECT_FLOAT_EQ(now[0].laneX, -2.5f) << "fired and still burning";
    // A fired laser counts from the frame that fired it, which can fall a little after the cue's
    // time, hence the tolerance. The coming cue above gives its time exactly.
    EXPECT_NEAR(now[0].from, 1.0f, 0.05f);
    // The run itself still stands at 1.2; only the time asked about is 10. By then the fired laser
    // has burned out, but the cue at 2.0 is still in the list, and an unfired cue is reported
    // however late the time asked about.
    EXPECT_TRUE(airPlane()->threats(10.0f).size() == 1u) << "only the cue still to come";
}

TEST(SetPieces, TheEndCueSendsTheAirplaneAwayAndLaterCuesWaitForGood) {
    CarRun r;
    preloadAirplane();
    r.start();
    r.roadTrigger("Portal", 0.5f);
    airPlane()->list_point.push_back(cue(BlockType::Laser, 1.0f, "end"));
    airPlane()->list_point.push_back(cue(BlockType::Laser, 5.0f, "1_L_1"));
    r.runTo(1.05f);
    // The reference is taken while the airplane exists and reads as null once the object is
    // destroyed, which a plain pointer could not show.
    Ref<GameObject> plane(airPlane()->airPlane);
    ASSERT_TRUE(plane);
    EXPECT_EQ(plane->getComponentInChildren<Animator>()->currentState(), "Air_End");
    // The one cue drives two animators, the airplane's own and the tunnel camera's.
    EXPECT_EQ(r.level()->cameraSuiDaoAnimator->currentState(), "Airplane_end");
    r.runTo(4.0f);  // the leaving animation raises its end event
    EXPECT_FALSE(plane) << "destroyed";
    EXPECT_FALSE(AirPlane::isPresent());
    r.runTo(5.2f);
    // The cue at 5.0 is overdue but has no airplane to fire from. The set piece outlives its
    // airplane, so its list can still be read.
    EXPECT_EQ(airPlane()->list_point.size(), 1u);
}

// In the first runs the loading screen preloads no airplane: a portal then
// plays its own effects and brings nothing in, without a gap in the log.
TEST(SetPieces, APortalWithoutAPreloadedAirplaneBringsNothingIn) {
    // The capture starts before the run is built, so messages from building the level are caught
    // as well.
    LogCapture log;
    CarRun r;
    r.start();
    Ref<GameObject> portal(r.roadTrigger("Portal", 1.0f));
    r.runTo(1.2f);
    ASSERT_TRUE(portal);
    // The portal has been used and is switched off, though not destroyed, as the reference above
    // shows.
    EXPECT_FALSE(portal->activeSelf());
    EXPECT_EQ(r.level()->cameraSuiDaoAnimator->currentState(), "Airplane_start");
    EXPECT_FALSE(AirPlane::isPresent());
    EXPECT_EQ(log.count("not built: AirPlane"), 0);
}

// One rule for the death, revival, pause and resume: the tunnel camera is
// frozen and restarted only while an airplane is on screen, not merely while
// the level has the set piece.
TEST(SetPieces, TheTunnelCameraFreezesAndRunsAgainOnlyWhileTheAirplaneIsThere) {
    // None destroys the set piece and has no portal. SetPieceOnly keeps it and passes a portal,
    // but with nothing preloaded no airplane comes. Present has both. The first two must behave
    // alike.
    enum class Plane { None, SetPieceOnly, Present };
    for (Plane p : {Plane::None, Plane::SetPieceOnly, Plane::Present}) {
        SCOPED_TRACE(static_cast<int>(p));
        CarRun r;
        if (p == Plane::Present) preloadAirplane();
        r.start();
        if (p != Plane::None) r.roadTrigger("Portal", 0.5f);
        if (p == Plane::None) GameObject::destroy(airPlane()->gameObject());
        r.runTo(1.0f);
        ASSERT_EQ(AirPlane::isPresent(), p == Plane::Present);
        Animator* camera = r.level()->cameraSuiDaoAnimator.get();
        camera->setSpeed(0.5f);  // a mark the rule leaves alone without an airplane
        // The mark 0.5 differs from both speeds the rule sets, 0 for frozen and 1 for running, so
        // any write to the camera shows.
        float frozen = p == Plane::Present ? 0.0f : 0.5f;
        float running = p == Plane::Present ? 1.0f : 0.5f;

        r.level()->gamePause();
        EXPECT_EQ(camera->speed(), frozen) << "pause";
        r.level()->gameResume();
        EXPECT_EQ(camera->speed(), running) << "resume";
        // The resume may have left the speed at 1. Setting the mark again makes the death, and
        // then the revival, prove themselves without help from the pause before them.
        camera->setSpeed(0.5f);
        // One point left makes the next hit fatal.
        r.car()->curBlood = 1;
        r.car()->damage(1, nullptr);
        ASSERT_EQ(r.car()->curBlood, 0);
        EXPECT_EQ(camera->speed(), frozen) << "death";
        r.car()->relive();
        EXPECT_EQ(camera->speed(), running) << "revival";
    }
}

// A road surface with the road lights, as the level puts them on its road.
CloudTubeScript* roadLights(CarRun& r, GameObject*& surface) {
    GameObject* road = GameObject::create("LitRoad", r.level()->gameObject());
    surface = GameObject::create("surface", road);
    surface->addComponent<MeshRenderer>();
    surface->addComponent<RoadMesh>();
    GameObject::create("lamp", road)->addComponent<MeshRenderer>();  // not a road: no lights
    // The script goes on last. The test below reads its materials without running a frame, so the
    // surface has to be under the road by the time the script is added.
    return road->addComponent<CloudTubeScript>();
}

TEST(SetPieces, ARoadLightLightsTheLeftRedAndTheRightBlueAndIsGoneHalfASecondLater) {
    CarRun r;
    r.start();
    GameObject* surface = nullptr;
    CloudTubeScript* lights = roadLights(r, surface);
    // The lamp has a renderer but no RoadMesh, so it must not be among the materials.
    ASSERT_EQ(lights->material_list.size(), 1u);
    GameObject* block = r.spawn(BlockType::Standard, 1.0f);
    ASSERT_NE(block, nullptr);
    // The text is put on after the spawn and is read when the block is hit. The part before & is
    // the left side and the part after it the right, each as red-green-blue-alpha.
    block->getComponent<GameItemScript>()->gameItemData.songData->roadLight = "1-0-0-1&0-0-1-1";
    r.tg().runUntil([&] { return surface->getComponent<ShaderColors>() != nullptr; }, 90);
    const ShaderColors* colors = surface->getComponent<ShaderColors>();
    ASSERT_NE(colors, nullptr) << "the hit showed the light";
    // The alpha is compared with itself, so this checks the hue alone; the fade changes the alpha
    // from the first frame on.
    EXPECT_EQ(colors->get("_ColorL"), (Color{1, 0, 0, colors->get("_ColorL").a}));
    EXPECT_EQ(colors->get("_ColorR"), (Color{0, 0, 1, colors->get("_ColorR").a}));
    EXPECT_GT(colors->get("_ColorL").a, 0.9f);
    // The whole fade lasts half a second, 30 frames. The hit's own frame and these 14 make about
    // 15, so half the alpha is left; 16 more complete it.
    r.frames(14);
    EXPECT_NEAR(colors->get("_ColorR").a, 0.5f, 0.05f) << "half faded after a quarter second";
    r.frames(16);
    EXPECT_NEAR(colors->get("_ColorL").a, 0.0f, 1e-5);
    EXPECT_NEAR(colors->get("_ColorR").a, 0.0f, 1e-5);
    EXPECT_EQ(r.level()->grades[3], 1) << "the hit itself still scores";
}

TEST(SetPieces, AMalformedRoadLightChangesNothing) {
    struct Case {
        const char* text;
        const char* line;
    };
    // The first three have the wrong number of fields or halves and are refused with a toast. The
    // last two have the right shape and fail only when a field is read as a number; nan must be
    // refused there just as x is.
    const Case cases[] = {
        {"1-0-0&0-0-1-1", "toast: 路灯Other配置错误:1-0-0&0-0-1-1"}, {"1-0-0-1", "toast: 路灯Other配置错误:1-0-0-1"},
        {"1-0-0-1&0-0-1-1&1-1-1-1", "toast: 路灯Other配置错误:"},    {"1-0-0-1&0-0-x-1", "CloudTubeScript.show异常："},
        {"1-0-0-1&0-0-1-nan", "CloudTubeScript.show异常："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        CarRun r;
        GameObject* surface = nullptr;
        CloudTubeScript* lights = roadLights(r, surface);
        lights->show(c.text);
        EXPECT_TRUE(log.contains(c.line));
        // The bad field in the last two cases is in the right half, after a valid left one, so
        // nothing may be applied until both halves are read.
        EXPECT_EQ(surface->getComponent<ShaderColors>(), nullptr) << "not half a light";
    }
}

TEST(SetPieces, MountainsRunAFixedStepAFrame) {
    struct Case {
        int fps;
        float unitsPerSecond;
    };
    // Both rates give the same step, 12 / 60 = 6 / 30 = 0.2 units a frame. The distance follows
    // the number of frames, so half the frame rate moves the mountains half as far in a second.
    for (Case c : {Case{60, 12}, Case{30, 6}}) {
        SCOPED_TRACE(c.fps);
        CarRunOptions o;
        o.fps = c.fps;
        CarRun r(o);
        GameObject* row = GameObject::create("MountainL", r.level()->gameObject());
        for (float z : {100.0f, 150.0f}) GameObject::create("peak", row)->transform().setPosition({-60, -6, z});
        auto* m = row->addComponent<MountainScript>();
        m->isToFront = true;
        // Ten frames before the start must leave the row exactly where it was placed.
        r.frames(10);
        EXPECT_EQ(row->child(0)->transform().position().z, 100) << "resting before the run starts";
        r.start();
        r.frames(c.fps);
        EXPECT_NEAR(row->child(0)->transform().position().z, 100 - c.unitsPerSecond, 1e-3);
        EXPECT_NEAR(row->child(1)->transform().position().z, 150 - c.unitsPerSecond, 1e-3);
        EXPECT_EQ(row->child(0)->transform().position().x, -60);
    }
}

TEST(SetPieces, APeakPastTheLimitComesRoundBeyondTheFarthestAndTheRestWait) {
    CarRun r;
    r.start();
    GameObject* limit = GameObject::create("MountainEnd", r.level()->gameObject());
    limit->transform().setPosition({0, 0, 20});
    GameObject* row = GameObject::create("MountainR", r.level()->gameObject());
    // The peaks are handled in child order. The first moves from 40 to 39.8. The second is at the
    // limit of 20, so it goes 50 beyond the farthest, to 110, and that ends the row's work for the
    // frame. The third therefore keeps its 60, and the fourth, at 10 and also past the limit, has
    // to wait its turn.
    for (float z : {40.0f, 20.0f, 60.0f, 10.0f}) GameObject::create("peak", row)->transform().setPosition({70, -6, z});
    auto* m = row->addComponent<MountainScript2>();
    m->isToFront = true;
    m->endPos = limit;
    r.frames(1);
    EXPECT_NEAR(row->child(0)->transform().position().z, 39.8f, 1e-3) << "moved";
    EXPECT_NEAR(row->child(1)->transform().position().z, 60 + 50, 1e-3) << "beyond the farthest";
    EXPECT_EQ(row->child(1)->transform().position().x, 70);
    EXPECT_EQ(row->child(2)->transform().position().z, 60) << "not moved in that frame";
    EXPECT_EQ(row->child(3)->transform().position().z, 10);

    r.car()->cameraCanMove = false;  // the finish
    Vec3 before = row->child(0)->transform().position();
    r.frames(5);
    EXPECT_EQ(row->child(0)->transform().position().z, before.z);
}

TEST(SetPieces, TubeCuesPlayTheirStatesOneAFrame) {
    CarRun r;
    GameObject* tube = GameObject::create("tube", r.level()->gameObject());
    auto* animator = tube->addComponent<Animator>();
    animator->addClip("Animations/Tube/Tube");
    // The cues must be in restItem before the script starts, because that is when it collects
    // them.
    r.level()->restItem.push_back(cue(BlockType::Tube, 0.5f, "rise"));
    r.level()->restItem.push_back(cue(BlockType::Tube, 0.5f, "drop"));
    auto* script = tube->addComponent<TubeScript>();
    r.frames(1);
    ASSERT_EQ(script->list.size(), 2u) << "collected when it starts";
    // With the level's list emptied, the states played below can come only from the script's own.
    r.level()->restItem.clear();
    r.start();
    // Both cues are due at 0.5. This stops on the frame that takes the first, so the second must
    // still be waiting and play on the very next frame.
    r.tg().runUntil([&] { return script->list.size() < 2; }, 60);
    EXPECT_EQ(animator->currentState(), "tube_rise");
    r.frames(1);
    EXPECT_EQ(animator->currentState(), "tube_drop");
    EXPECT_TRUE(script->list.empty());
}

}  // namespace
