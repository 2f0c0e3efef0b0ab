// The scene keeps world matrices, the hierarchy's active state and the lists of
// components to start and update instead of walking for them every frame. These
// tests change the hierarchy in every way that must reach those caches and check
// that what is read back, and which callbacks run in what order, is as if nothing
// were cached.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace bw;

namespace {

std::vector<std::string>* g_log = nullptr;
std::string g_id;  // the next Recorder's id, set before it is added (awake and onEnable run in addComponent)

// Logs its callbacks; `onUpdate` / `onStart` run extra work inside them.
struct Recorder : Component {
    std::string id = g_id;
    std::function<void()> onUpdate, onStart;
    void onEnable() override { g_log->push_back(id + ":enable"); }
    void onDisable() override { g_log->push_back(id + ":disable"); }
    void start() override {
        g_log->push_back(id + ":start");
        if (onStart) onStart();
    }
    void update(float) override {
        g_log->push_back(id + ":update");
        if (onUpdate) onUpdate();
    }
    void onDestroy() override { g_log->push_back(id + ":destroy"); }
};

class SceneCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        g_log = &log;
        EngineOptions o;
        o.startTimeMs = 1000000;
        engine = std::make_unique<Engine>(o);
    }
    void TearDown() override {
        engine.reset();
        g_log = nullptr;
        Log::setStderr(true);
    }
    Recorder* rec(GameObject* o, const std::string& id) {
        g_id = id;
        return o->addComponent<Recorder>();
    }
    // One frame's callbacks.
    std::vector<std::string> frame() {
        log.clear();
        engine->step();
        return log;
    }
    std::vector<std::string> log;
    std::unique_ptr<Engine> engine;
};

using Events = std::vector<std::string>;

void expectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
    EXPECT_NEAR(got.z, want.z, 1e-4);
}

TEST_F(SceneCacheTest, AChangeAboveReachesAWorldPositionReadBefore) {
    struct Case {
        const char* name;
        std::function<void(GameObject& grand, GameObject& parent)> change;
        Vec3 child;  // the child's world position afterwards
    };
    // Child at local (1, 0, 0) under parent at (0, 0, 10) under grand at the origin.
    const std::vector<Case> cases = {
        {"parent local position",
         [](GameObject&, GameObject& p) {
             p.transform().setLocalPosition({5, 0, 0});
         },
         {6, 0, 0}},
        {"grand world position",
         [](GameObject& g, GameObject&) {
             g.transform().setPosition({0, 3, 0});
         },
         {1, 3, 10}},
        {"grand yaw by Euler angles",
         [](GameObject& g, GameObject&) {
             g.transform().setLocalEulerAngles({0, 90, 0});
         },
         {10, 0, -1}},
        {"parent local rotation",
         [](GameObject&, GameObject& p) {
             p.transform().setLocalRotation(Quat::euler({0, 180, 0}));
         },
         {-1, 0, 10}},
        {"parent world rotation",
         [](GameObject&, GameObject& p) {
             p.transform().setRotation(Quat::euler({0, -90, 0}));
         },
         {0, 0, 11}},
        {"parent turned locally",
         [](GameObject&, GameObject& p) {
             p.transform().rotate({0, 1, 0}, 90);
         },
         {0, 0, 9}},
        {"grand turned in world space",
         [](GameObject& g, GameObject&) {
             g.transform().rotate({0, 1, 0}, 180, true);
         },
         {-1, 0, -10}},
        {"grand scale",
         [](GameObject& g, GameObject&) {
             g.transform().setLocalScale({2, 2, 2});
         },
         {2, 0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* grand = GameObject::create("grand");
        auto* parent = GameObject::create("parent", grand);
        parent->transform().setLocalPosition({0, 0, 10});
        auto* child = GameObject::create("child", parent);
        child->transform().setLocalPosition({1, 0, 0});
        expectNear(child->transform().position(), {1, 0, 10});  // now cached
        (void)child->transform().rotation();
        c.change(*grand, *parent);
        expectNear(child->transform().position(), c.child);
        Vec3 viaMatrix = child->transform().localToWorld().transformPoint({0, 0, 0});
        expectNear(viaMatrix, c.child);
        GameObject::destroy(grand);
        engine->step();
    }
}

TEST_F(SceneCacheTest, WorldRotationAndForwardFollowAParentsTurn) {
    auto* parent = GameObject::create("parent");
    auto* child = GameObject::create("child", parent);
    child->transform().setLocalEulerAngles({0, 90, 0});
    expectNear(child->transform().forward(), {1, 0, 0});
    parent->transform().setLocalEulerAngles({0, 90, 0});
    expectNear(child->transform().forward(), {0, 0, -1});
    EXPECT_NEAR(child->transform().eulerAngles().y, 180, 1e-3);
}

TEST_F(SceneCacheTest, ReparentingMovesTheWorldPositionAndTheActiveState) {
    auto* off = GameObject::create("off");
    off->transform().setLocalPosition({100, 0, 0});
    off->setActive(false);
    auto* on = GameObject::create("on");
    on->transform().setLocalPosition({0, 50, 0});
    auto* mover = GameObject::create("mover", on);
    mover->transform().setLocalPosition({1, 1, 1});
    auto* leaf = GameObject::create("leaf", mover);
    Recorder* r = rec(leaf, "leaf");
    EXPECT_EQ(frame(), (Events{"leaf:start", "leaf:update"}));
    expectNear(leaf->transform().position(), {1, 51, 1});

    mover->setParent(off);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_FALSE(r->isActiveAndEnabled());
    EXPECT_EQ(log.back(), "leaf:disable");
    expectNear(leaf->transform().position(), {101, 1, 1});
    EXPECT_EQ(frame(), Events{});

    mover->setParent(nullptr, true);  // back to the root, keeping where it is
    EXPECT_TRUE(leaf->activeInHierarchy());
    expectNear(leaf->transform().position(), {101, 1, 1});
    EXPECT_EQ(log.back(), "leaf:enable");
    EXPECT_EQ(frame(), (Events{"leaf:update"}));
}

TEST_F(SceneCacheTest, DeactivatingAnAncestorStopsTheSubtreeUntilItIsBack) {
    auto* root = GameObject::create("root");
    auto* mid = GameObject::create("mid", root);
    auto* low = GameObject::create("low", mid);
    auto* shut = GameObject::create("shut", mid);
    shut->setActive(false);
    rec(low, "low");
    rec(shut, "shut");
    EXPECT_EQ(frame(), (Events{"low:start", "low:update"}));

    log.clear();
    root->setActive(false);
    EXPECT_EQ(log, (Events{"low:disable"}));
    EXPECT_FALSE(low->activeInHierarchy());
    EXPECT_TRUE(low->activeSelf());
    EXPECT_EQ(frame(), Events{});

    log.clear();
    root->setActive(true);
    EXPECT_EQ(log, (Events{"low:enable"}));
    EXPECT_TRUE(low->activeInHierarchy());
    EXPECT_FALSE(shut->activeInHierarchy());  // its own flag still holds it off
    EXPECT_EQ(frame(), (Events{"low:update"}));

    shut->setActive(true);
    EXPECT_EQ(frame(), (Events{"shut:start", "low:update", "shut:update"}));
}

TEST_F(SceneCacheTest, UpdatesKeepTheOrderComponentsWereAddedInAcrossToggles) {
    auto* a = GameObject::create("a");
    auto* b = GameObject::create("b");
    Recorder* first = rec(b, "1");
    rec(a, "2");
    Recorder* third = rec(b, "3");
    engine->step();
    first->setEnabled(false);
    b->setActive(false);
    b->setActive(true);
    third->setEnabled(false);
    third->setEnabled(true);
    EXPECT_EQ(frame(), (Events{"2:update", "3:update"}));
    first->setEnabled(true);
    EXPECT_EQ(frame(), (Events{"1:update", "2:update", "3:update"}));
}

TEST_F(SceneCacheTest, ChangesDuringAnUpdatePassActAsTheWalkWouldSeeThem) {
    // Order added: early, switcher, late, victim. The switcher, during its update, turns
    // off `early` (already updated) and `late` (not yet), turns on `parked` (added before
    // the switcher but only now active) and destroys the victim's object.
    auto* hold = GameObject::create("hold");
    auto* parkedObj = GameObject::create("parked");
    auto* victimObj = GameObject::create("victim");
    Recorder* parked = rec(parkedObj, "parked");
    Recorder* early = rec(hold, "early");
    Recorder* switcher = rec(hold, "switcher");
    Recorder* late = rec(hold, "late");
    rec(victimObj, "victim");
    engine->step();
    parkedObj->setActive(false);
    bool switched = false;
    switcher->onUpdate = [&] {
        if (switched) return;
        switched = true;
        early->setEnabled(false);
        late->setEnabled(false);
        parkedObj->setActive(true);
        GameObject::destroy(victimObj);
    };
    EXPECT_EQ(frame(), (Events{"early:update", "switcher:update", "early:disable", "late:disable", "parked:enable",
                               "victim:disable", "victim:destroy"}));
    EXPECT_EQ(frame(), (Events{"parked:update", "switcher:update"}));
    EXPECT_EQ(engine->scene().componentCount(), 4u);
    (void)parked;
}

TEST_F(SceneCacheTest, StartsFollowTheOrderAndWhatAStartSwitchesOn) {
    // `trigger` starts first and switches on one component added before it and one
    // added after: only the later one starts in the same pass, as a walk would find it.
    auto* o = GameObject::create("o");
    auto* beforeObj = GameObject::create("before");
    auto* afterObj = GameObject::create("after");
    Recorder* before = rec(beforeObj, "before");
    beforeObj->setActive(false);
    Recorder* trigger = rec(o, "trigger");
    rec(afterObj, "after");
    afterObj->setActive(false);
    trigger->onStart = [&] {
        beforeObj->setActive(true);
        afterObj->setActive(true);
        g_log->push_back("spawned");
        rec(o, "spawned");  // added during the pass: starts next frame
    };
    (void)before;
    EXPECT_EQ(frame(), (Events{"trigger:start", "before:enable", "after:enable", "spawned", "spawned:enable",
                               "after:start", "trigger:update", "after:update"}));
    EXPECT_EQ(frame(), (Events{"before:start", "spawned:start", "before:update", "trigger:update", "after:update",
                               "spawned:update"}));
}

TEST_F(SceneCacheTest, ManyDestroyedComponentsLeaveTheRestInOrder) {
    // Enough comings and goings that the lists are compacted along the way.
    auto* keep = GameObject::create("keep");
    rec(keep, "k1");
    for (int round = 0; round < 5; ++round) {
        std::vector<GameObject*> burst;
        for (int i = 0; i < 100; ++i) {
            burst.push_back(GameObject::create("burst"));
            rec(burst.back(), "b");
        }
        engine->step();
        for (auto* b : burst) GameObject::destroy(b);
        engine->step();
    }
    rec(keep, "k2");
    engine->step();
    EXPECT_EQ(frame(), (Events{"k1:update", "k2:update"}));
    EXPECT_EQ(engine->scene().componentCount(), 2u);
}

}  // namespace
