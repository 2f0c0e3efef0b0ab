// The ghost car in a run: which samples it replays and when, where it stands,
// what its contacts do, and when a run gets one at all.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "car/CarRun.h"
#include "gameplay/GameLayerLinks.h"
#include "gameplay/GhostCarScript.h"
#include "gameplay/GhostPathFile.h"
#include "gameplay/GhostTriggerEventRelay.h"
#include "net/DownScript.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "profile/GameData.h"
#include "profile/GameTempData.h"

using namespace bw;
using bw::test::CarRun;
using bw::test::CarRunOptions;

namespace {

// Builds the ghost by hand under the level, without the file that a real run reads. Returns null
// when the template cannot be built, and init filters the samples, so the list in the component
// can be shorter than the one passed in.
GhostCarScript* makeGhost(CarRun& r, const std::vector<GhostPathData>& samples) {
    GameObject* o = instantiate(GhostCarScript::kTemplate, r.level()->gameObject());
    if (!o) return nullptr;
    auto* g = o->addComponent<GhostCarScript>();
    g->init(1, samples);
    return g;
}

// The sideways position is on the inner carParent, while the ghost's own object carries the
// movement along the road and keeps x at 0.
float lateral(const GhostCarScript* g) { return g->carParent->transform().localPosition().x; }
std::string ghostState(const GhostCarScript* g) { return g->animator ? g->animator->currentState() : ""; }

// Looks at direct children only and skips those already destroyed.
int countChildren(const GameObject* o, const std::string& name) {
    int n = 0;
    for (const auto& c : o->children()) n += c->name() == name && !c->isDestroyed();
    return n;
}

TEST(GhostTemplate, IsASeeThroughCarWithItsVolumeRulesAndRolls) {
    CarRun r;
    // Opened after the run is built, so only messages from building the ghost are caught, and each
    // of them fails the test.
    LogCapture log;
    GameObject* o = instantiate(GhostCarScript::kTemplate, r.level()->gameObject());
    ASSERT_NE(o, nullptr);
    for (const std::string& line : log.lines()) ADD_FAILURE() << "logged while building: " << line;
    GhostCarScript* g = o->addComponent<GhostCarScript>();
    ASSERT_TRUE(g->carParent && g->trans_car && g->animator);
    // Pins the nesting: root, then one child, then the animated car.
    EXPECT_EQ(o->child(0)->child(0), g->trans_car.get());
    auto* volume = g->carParent->getComponent<BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger && volume->body);
    EXPECT_NE(g->trans_car->getComponent<GhostTriggerEventRelay>(), nullptr);
    // The replay and ramp tests below expect these states by name: the first for a rotate sample,
    // the others for Jump_L, Jump_R and Jump_M.
    for (const char* s : {"yuandixuanzhuan", "Car_fangun_left", "Car_fangun_right", "Car_zhidaofangun"})
        EXPECT_TRUE(g->animator->hasState(s)) << s;
    int meshes = 0;
    // Walks the tree with an explicit stack, the root included, so a solid mesh at any depth is
    // found.
    std::vector<GameObject*> open{o};
    while (!open.empty()) {
        GameObject* n = open.back();
        open.pop_back();
        if (auto* m = n->getComponent<MeshRenderer>()) {
            ++meshes;
            EXPECT_LT(m->color.a, 1.0f) << n->name() << " is see-through";
        }
        for (const auto& c : n->children()) open.push_back(c.get());
    }
    EXPECT_GT(meshes, 10) << "the shape of a car";
}

// The lead is 0.2 s. Of the six samples, those at 0.0 and 0.2 are dropped and 0.21 just stays,
// which leaves four. The two at 0.4 test equal times, and the one at 5.0 is not due before the
// loop ends at 1.0 s.
TEST(GhostReplay, SamplesAtOrBeforeTheLeadNeverPlayAndTheRestPlayOneAFrameAhead) {
    CarRun r;
    GhostCarScript* g = makeGhost(r, {{0.0f, 3.0f, ""},
                                      {0.2f, -3.0f, ""},
                                      {0.21f, 1.5f, ""},
                                      {0.4f, 2.0f, GhostPathData::kRotate},
                                      {0.4f, -1.0f, ""},
                                      {5.0f, 0.5f, ""}});
    ASSERT_NE(g, nullptr);
    // Checked before any frame has run, so the dropping happens in init and not during the replay.
    EXPECT_EQ(g->ghostPathDataList.size(), 4u);
    r.frames(5);
    EXPECT_FLOAT_EQ(lateral(g), 0) << "nothing plays before the run starts";

    r.start();
    const float dt = 1.0f / 60;
    std::vector<float> seen;
    int rotateFrames = 0;
    while (r.level()->passTime < 1.0f) {
        r.frames(1);
        float x = lateral(g);
        // Records a position only when it changes. The first frame must already show 1.5: that
        // sample is due at 0.21 - 0.2 = 0.01 s, less than one frame of about 0.017 s.
        if (seen.empty() || seen.back() != x) seen.push_back(x);
        rotateFrames += x == 2.0f;
        // 0.2 s ahead of the player on the straight road (80 units a second): the
        // clock may move before or after the ghost within a frame.
        Vec3 at = g->gameObject()->transform().position();
        // For example, at 0.5 s on the clock the ghost belongs at (0.5 + 0.2) x 80 = 56. One frame
        // is worth 80 / 60, about 1.33 units, which is the slack allowed below that.
        float ahead = (r.level()->passTime + 0.2f) * 80;
        EXPECT_FLOAT_EQ(at.x, 0);
        EXPECT_FLOAT_EQ(at.y, 0);
        EXPECT_GE(at.z, ahead - dt * 80 - 1e-3f);
        EXPECT_LE(at.z, ahead + 1e-3f);
        if (x == 2.0f) EXPECT_EQ(ghostState(g), "yuandixuanzhuan") << "the spin plays with its sample";
    }
    EXPECT_EQ(seen, (std::vector<float>{1.5f, 2.0f, -1.0f}));
    EXPECT_EQ(rotateFrames, 1) << "one sample a frame: the next one of the same time follows a frame later";
    // Played samples are removed from the front, so what remains is what is still to come.
    ASSERT_EQ(g->ghostPathDataList.size(), 1u);
    EXPECT_FLOAT_EQ(g->ghostPathDataList.front().t, 5.0f);
}

// The ghost runs 0.2 s ahead, so it passes the block at 1.3 s and the ramp at 1.8 s on the clock.
// The checks at 1.4 s and 1.9 s fall after the ghost but before the player, who arrives at 1.5 s
// and 2.0 s, so any effect seen then would be the ghost's.
TEST(GhostContacts, RampsRollTheGhostItSmashesNothingAndTheFinishSendsItOn) {
    struct Case {
        const char* tag;
        const char* roll;
    };
    for (const Case c :
         {Case{"Jump_L", "Car_fangun_left"}, Case{"Jump_R", "Car_fangun_right"}, Case{"Jump_M", "Car_zhidaofangun"}}) {
        SCOPED_TRACE(c.tag);
        CarRun r;
        // No samples: the ghost just drives down the middle, where the ramp and the block stand.
        GhostCarScript* g = makeGhost(r, {});
        ASSERT_NE(g, nullptr);
        r.roadTrigger(c.tag, 2.0f);
        GameObject* block = r.spawn(BlockType::Standard, 1.5f, 0);
        ASSERT_NE(block, nullptr);
        Ref<GameObject> blockRef(block);
        r.start();
        r.runTo(1.4f);  // the ghost went through the block's place; the player is not there yet
        EXPECT_TRUE(blockRef && blockRef->activeSelf()) << "the ghost smashes nothing";
        EXPECT_EQ(r.level()->score, 0);
        EXPECT_FLOAT_EQ(r.level()->comboCD, 0) << "no hit is being counted";
        r.runTo(1.9f);
        EXPECT_EQ(ghostState(g), c.roll);
        EXPECT_NE(r.carState(), c.roll) << "the player's car has not reached the ramp";
    }

    CarRun r;
    GhostCarScript* g = makeGhost(r, {});
    r.roadTrigger("EndFlag", 3.0f);
    r.start();
    ASSERT_TRUE(r.tg().runUntil([&] { return g->isArriveEndFlag; }, 400));
    // The flag is at 3.0 s, so the ghost should reach it at about 2.8 s.
    EXPECT_LT(r.level()->passTime, 2.9f) << "a fifth of a second before the player";
    float z0 = g->gameObject()->transform().position().z;
    // With the clock held still, the ghost still coasts on: 80 units a second for 3.5 s.
    r.level()->gamePause();
    r.frames(60);
    // 60 frames are one second, 80 units. The tolerance of 1.5 is a little more than one frame of
    // travel.
    EXPECT_NEAR(g->gameObject()->transform().position().z - z0, 80, 1.5f);
    r.frames(240);
    // Five seconds have passed in all, but the ghost moves for only 3.5 of them: 3.5 x 80 = 280,
    // not 400.
    EXPECT_NEAR(g->gameObject()->transform().position().z - z0, 280, 1.5f);
}

TEST(GhostContacts, ALandingRingsOnlyWithHighGraphicsAndNeitherShakesNorFreesThePlayersTaps) {
    for (int graphic : {2, 1}) {
        SCOPED_TRACE("graphics " + std::to_string(graphic));
        CarRunOptions o;
        o.graphic = graphic;
        CarRun r(o);
        GhostCarScript* g = makeGhost(r, {});
        ASSERT_NE(g, nullptr);
        r.start();
        // Locked beforehand, so that an event which freed the player's taps would show as true at
        // the end.
        r.car()->isCanDoubleClick = false;
        int vibrations = r.vibrations();
        auto* relay = g->trans_car->getComponent<GhostTriggerEventRelay>();
        ASSERT_NE(relay, nullptr);
        // Sends the events straight to the relay, without waiting for a roll to play them. The
        // three together must leave one ring in high graphics and none in low.
        for (const char* e : {"luodi", "vibrate", "fangunLuoDi"}) relay->onAnimationEvent(e, 1);
        EXPECT_EQ(countChildren(g->trans_car.get(), "EF_chongjibo"), graphic > 1 ? 1 : 0);
        EXPECT_EQ(r.vibrations(), vibrations);
        EXPECT_FALSE(r.car()->isCanDoubleClick);
    }
}

// The run's start loads the song's ghost file: only with ghost recording on, and
// a file that is not a sound list of samples leaves the run without a ghost.
TEST(GhostLoading, TheRunStartsWithTheStoredGhostOnlyWhenItIsOnAndTheFileIsSound) {
    // Three samples, of which the one at 0.2 is dropped by the lead. That is why the sound case
    // expects 2.
    const std::string good = R"([{"t":0.2,"x":1,"a":""},{"t":1.5,"x":-2.5,"a":""},{"t":1.5,"x":-2.5,"a":"rotate"}])";
    struct Case {
        const char* what;
        bool on;
        const char* text;  // null: no file
        int wantSamples;   // -1: no ghost
        bool wantLogged;
    };
    const Case cases[] = {
        {"off", false, good.c_str(), -1, false},
        {"no file", true, nullptr, -1, false},
        {"sound", true, good.c_str(), 2, false},
        {"cut short", true, R"([{"t":1,"x":0,"a":""},{"t":1.5,)", -1, true},
        {"not a number", true, R"([{"t":NaN,"x":0,"a":""}])", -1, true},
        {"not a list", true, R"({"t":1,"x":0,"a":""})", -1, true},
        {"a field missing", true, R"([{"t":1,"x":0}])", -1, true},
        {"time going back", true, R"([{"t":2,"x":0,"a":""},{"t":1,"x":0,"a":""}])", -1, true},
        {"negative time", true, R"([{"t":-1,"x":0,"a":""}])", -1, true},
        {"beyond a float", true, R"([{"t":1e300,"x":0,"a":""}])", -1, true},
        {"far off the road", true, R"([{"t":1,"x":40,"a":""}])", -1, true},
        {"unknown action", true, R"([{"t":1,"x":0,"a":"fly"}])", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CarRun r;
        GameObject::create("down")->addComponent<DownScript>();
        r.frames(1);
        // Set in every case, on or off, so the value of the case before cannot carry over.
        GameData::setIsRecordPath(c.on);
        const std::string file = GhostPathFile::path(r.level()->songID);
        ASSERT_FALSE(file.empty());
        // The stream is a temporary, closed at the end of this statement, so the text is fully
        // written before start reads it.
        if (c.text) std::ofstream(file) << c.text;
        LogCapture log;
        r.start();
        GhostCarScript* g = GhostCarScript::s_instance();
        if (c.wantSamples < 0) {
            EXPECT_EQ(g, nullptr);
        } else {
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(static_cast<int>(g->ghostPathDataList.size()), c.wantSamples);
            EXPECT_EQ(g->gameObject()->parent(), r.level()->gameObject());
            EXPECT_EQ(g->carId, GameData::getUsingCar());
        }
        // Only a file that is present and bad is logged; recording switched off and a missing file
        // are normal and stay silent.
        EXPECT_EQ(log.contains("ghost file ignored"), c.wantLogged);
        r.frames(10);
        EXPECT_EQ(r.level()->gameState, Consts::GameState::Gaming) << "the run goes on";
        // Ten frames are about 0.17 s, so the clock must have passed 0.1 s.
        EXPECT_GT(r.level()->passTime, 0.1f);
    }
}

// At the first 1.5 the samples at 2.0 and 3.0 lie ahead of the clock and go, while 1.0 stays. The
// second 1.5 does not remove its equal, and 2.5 is then simply added.
TEST(GhostSamples, ARewoundClockDropsTheSamplesOfTheStretchDrivenAgain) {
    CarRun r;
    r.start();
    r.car()->isRecordPath = true;
    // The list is static and outlives a run, so it is emptied before counting.
    GameTempData::ghostPathDataList().clear();
    for (float t : {1.0f, 2.0f, 3.0f, 1.5f, 1.5f, 2.5f}) {
        r.jumpTo(t);
        r.car()->rotateCar();
        // Freed by hand so that a lock left by one turn cannot hold back the next.
        r.car()->isCanDoubleClick = true;
    }
    std::vector<float> times;
    for (const GhostPathData& s : GameTempData::ghostPathDataList()) times.push_back(s.t);
    EXPECT_EQ(times, (std::vector<float>{1.0f, 1.5f, 1.5f, 2.5f}));
}

}  // namespace
