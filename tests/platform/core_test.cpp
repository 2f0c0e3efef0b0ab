/*
 * Checks the engine's object lifecycle, name lookup, delayed calls, time, input and parenting by
 * stepping a headless engine one frame at a time. Probe components append "id:callback" strings to
 * a list owned by the fixture, and tests compare that list with the order they expect. The list
 * and the next probe's id pass through globals, so the fixture has to set both before a component
 * is added. Frames last 0.02 s, which makes times exact enough to count in steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace bw;

namespace {

std::vector<std::string>* g_events = nullptr;
// Read once, while a Probe is being constructed, so it must be set before addComponent; changing
// it later leaves existing probes alone.
std::string g_nextId;

struct Probe : Component {
    std::string id = g_nextId;
    void awake() override { g_events->push_back(id + ":awake"); }
    void onEnable() override { g_events->push_back(id + ":enable"); }
    void onDisable() override { g_events->push_back(id + ":disable"); }
    void start() override { g_events->push_back(id + ":start"); }
    void update(float) override { g_events->push_back(id + ":update"); }
    void onDestroy() override { g_events->push_back(id + ":destroy"); }
};

// Adds another probe from inside update, once.
struct Spawner : Component {
    // Without this flag a new probe would be added on each frame, not just the first.
    bool done = false;
    void update(float) override {
        if (done) return;
        done = true;
        g_nextId = "late";
        gameObject()->addComponent<Probe>();
    }
};

class EngineTest : public ::testing::Test {
protected:
    // g_events has to point at the list before any probe exists, since the callbacks push through
    // it unchecked.
    void SetUp() override {
        Log::setStderr(false);
        g_events = &events;
        EngineOptions o;
        o.fps = 50;
        o.startTimeMs = 1000000;
        engine = std::make_unique<Engine>(o);
    }
    // The engine goes first: callbacks that run while it is torn down still write through
    // g_events, which must not be null yet.
    void TearDown() override {
        engine.reset();
        g_events = nullptr;
        Log::setStderr(true);
    }
    Probe* probe(GameObject* o, const std::string& id) {
        g_nextId = id;
        return o->addComponent<Probe>();
    }
    std::vector<std::string> events;
    std::unique_ptr<Engine> engine;
};

TEST_F(EngineTest, LifecycleOrderAndStartBeforeFirstUpdate) {
    auto* o = GameObject::create("o");
    probe(o, "a");
    engine->step();
    engine->step();
    std::vector<std::string> want = {"a:awake", "a:enable", "a:start", "a:update", "a:update"};
    EXPECT_EQ(events, want);
}

TEST_F(EngineTest, ComponentAddedDuringUpdateStartsNextFrame) {
    auto* o = GameObject::create("o");
    o->addComponent<Spawner>();
    engine->step();  // spawner adds "late" during update
    // The probe was added while updates were already running, so its start has to wait for the
    // next step.
    EXPECT_EQ(std::count(events.begin(), events.end(), "late:start"), 0);
    engine->step();
    ASSERT_GE(events.size(), 2u);
    auto s = std::find(events.begin(), events.end(), "late:start");
    auto u = std::find(events.begin(), events.end(), "late:update");
    // Guards the comparison below, which says nothing about order if start was never logged.
    ASSERT_NE(s, events.end());
    EXPECT_LT(s, u);
}

TEST_F(EngineTest, InactiveHierarchyGetsNoUpdatesAndTogglesEnable) {
    auto* parent = GameObject::create("p");
    auto* child = GameObject::create("c", parent);
    auto* p = probe(child, "c");
    engine->step();
    events.clear();
    parent->setActive(false);
    engine->step();
    EXPECT_EQ(events, (std::vector<std::string>{"c:disable"}));
    EXPECT_FALSE(p->isActiveAndEnabled());
    events.clear();
    parent->setActive(true);
    engine->step();
    // No second "c:start" here: start runs once in a component's life, while enable follows each
    // toggle.
    EXPECT_EQ(events, (std::vector<std::string>{"c:enable", "c:update"}));
}

TEST_F(EngineTest, DestroyIsDeferredToEndOfFrameAndRefsEmpty) {
    auto* o = GameObject::create("o");
    auto* child = GameObject::create("child", o);
    auto* p = probe(child, "c");
    Ref<GameObject> ro(o);
    Ref<Probe> rp(p);
    GameObject::destroy(o);
    EXPECT_TRUE(ro);  // still there until the frame ends
    EXPECT_TRUE(o->isDestroyed());
    engine->step();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rp);
    EXPECT_NE(std::find(events.begin(), events.end(), "c:destroy"), events.end());
    // Destroyed before its first step, the child's probe goes straight to destroy without ever
    // updating.
    EXPECT_EQ(std::find(events.begin(), events.end(), "c:update"), events.end());
    EXPECT_EQ(GameObject::findGlobal("o"), nullptr);
}

TEST_F(EngineTest, FindWalksChildNamesAndGlobalRoots) {
    auto* a = GameObject::create("a");
    auto* b = GameObject::create("b", a);
    auto* c = GameObject::create("c", b);
    // A relative path begins with the name of a child, so "a" itself is left out; the global
    // lookup below begins with the root's name.
    EXPECT_EQ(a->find("b/c"), c);
    EXPECT_EQ(a->find("b/x"), nullptr);
    EXPECT_EQ(GameObject::findGlobal("a/b/c"), c);
    EXPECT_EQ(GameObject::findGlobal("zz"), nullptr);
}

TEST_F(EngineTest, DelayedCallsRunInScaledTimeAndDieWithTheirComponent) {
    auto* o = GameObject::create("o");
    auto* p = o->addComponent<Probe>();
    int once = 0, rep = 0;
    p->invoke([&] { ++once; }, 0.1f);                 // 5 frames at 50 fps
    p->invokeRepeating([&] { ++rep; }, 0.0f, 0.04f);  // due at 0, 0.04, 0.08 s
    for (int i = 0; i < 4; ++i) engine->step();
    EXPECT_EQ(once, 0);
    engine->step();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(rep, 3);  // frames 1, 2 and 4
    // Scaled time now stands at 0.1 s, short of the next repeat at 0.12 s, so ten more frames must
    // add nothing.
    Time::setTimeScale(0);
    for (int i = 0; i < 10; ++i) engine->step();
    EXPECT_EQ(rep, 3);
    Time::setTimeScale(1);
    GameObject::destroy(o);
    engine->step();  // the object lives until this frame ends
    // Taken after the step, not before: that frame brings scaled time to 0.12 s, so one more
    // repeat may still run before the object goes.
    int atDestroy = rep;
    for (int i = 0; i < 10; ++i) engine->step();
    EXPECT_EQ(rep, atDestroy);
}

TEST_F(EngineTest, CancelInvokeDropsPendingCalls) {
    auto* p = GameObject::create("o")->addComponent<Probe>();
    int n = 0;
    // Even with no delay the call waits for a step, which leaves room to cancel it.
    p->invoke([&] { ++n; }, 0.0f);
    EXPECT_TRUE(p->isInvoking());
    p->cancelInvoke();
    engine->step();
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(p->isInvoking());
}

TEST_F(EngineTest, HeadlessTimeIsFixedStepAndClockFollowsSimulation) {
    for (int i = 0; i < 50; ++i) engine->step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
    EXPECT_NEAR(Time::time(), 1.0, 1e-4);
    EXPECT_EQ(Time::frameCount(), 50);
    // 50 frames of 20 ms move the clock 1000 ms past the start time given in SetUp.
    EXPECT_EQ(Clock::nowMs(), 1000000 + 1000);
    Time::setTimeScale(0.5f);
    engine->step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
}

// Press and release both arrive before a single step, yet are reported on separate frames, so code
// polling once per frame sees each of them.
TEST_F(EngineTest, QuickTapIsNeverLost) {
    engine->inputState().tap({10, 20});
    engine->step();
    EXPECT_TRUE(Input::getMouseButtonDown());
    EXPECT_FALSE(Input::getMouseButtonUp());
    engine->step();
    EXPECT_TRUE(Input::getMouseButtonUp());
    EXPECT_FALSE(Input::getMouseButton());
    EXPECT_EQ(Input::mousePosition(), (Vec2{10, 20}));
}

TEST_F(EngineTest, SetParentKeepsWorldPositionAndRefusesCycles) {
    auto* a = GameObject::create("a");
    a->transform().setLocalPosition({10, 0, 0});
    auto* b = GameObject::create("b");
    b->transform().setLocalPosition({1, 2, 3});
    b->setParent(a, true);
    // Keeping the world position rewrites the local one: 1 - 10 = -9 under a parent at x = 10.
    EXPECT_NEAR(b->transform().localPosition().x, -9, 1e-5);
    EXPECT_NEAR(b->transform().position().x, 1, 1e-5);
    LogCapture log;
    // b is already a child of a, so this would close a loop; the call must leave a at the root and
    // log why.
    a->setParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(log.contains("own descendant"));
}

}  // namespace
