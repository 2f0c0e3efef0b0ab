/*
 * Checks how contacts between box colliders are found and reported. Objects are placed by hand,
 * the engine is stepped, and Probe components record the tags they hear through onTriggerEnter. A
 * moving body is tested along its way since the last frame, so fast passes count, a pair that
 * stays together is reported once, and a teleport needs restartSweep(). Other tests change the
 * scene from inside callbacks, or move and resize still colliders between frames. Since a move
 * takes effect at the next step, the tests step once at the starting place before moving the car.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ContactSystem.h"

using namespace bw;

namespace {

// Records the tags of what touched its object, and runs an optional action.
struct Probe : Component {
    std::vector<std::string> hits;
    std::function<void(Collider&)> action;
    void onTriggerEnter(Collider& other) override {
        // The tag is stored as a string and before the action runs, so the record holds even if
        // the action destroys the other object.
        hits.push_back(other.tag());
        if (action) action(other);
    }
};

constexpr float kQuarter = 0.5522847f;  // handle length of a quarter circle of radius 1

class ContactTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        engine = std::make_unique<Engine>(EngineOptions{});
        // Physics is installed into an engine that already exists, and before any collider of a
        // test is created.
        installPhysics(*engine);
    }
    void TearDown() override {
        engine.reset();
        Log::setStderr(true);
    }
    // An object with a box collider and a probe.
    Probe* thing(const char* tag, Vec3 pos, Vec3 size, bool body = false, bool trigger = true) {
        // By default the box is a trigger that does not count as a moving body. A contact needs a
        // trigger on at least one side and a body on at least one side, so the car sets body and
        // the rest can keep the defaults.
        GameObject* o = GameObject::create(tag);
        o->setTag(tag);
        o->transform().setPosition(pos);
        auto* box = o->addComponent<BoxCollider>();
        box->size = size;
        box->body = body;
        box->isTrigger = trigger;
        return o->addComponent<Probe>();
    }
    Probe* car(Vec3 pos = {0, 0, 0}) { return thing("Player", pos, {2, 1, 4}, true); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step();
    }
    std::unique_ptr<Engine> engine;
};

// The road of a drive: straight along +z, or a right-hand circle of radius 30.
BezierPath* road(bool curved) {
    auto* path = GameObject::create("road")->addComponent<BezierPath>();
    if (!curved) {
        path->points = {{0, 0, 0}, {0, 0, 400}};
    } else {
        // The circle's centre is (30, 0, 0) and h is about 16.57. Thirteen controls make four
        // quarter segments, ending where they began after about 188 units, so the drive of some 80
        // units does not reach the end.
        const float r = 30, h = kQuarter * r;
        path->controls = {{0, 0, 0},      {0, 0, h},     {r - h, 0, r},  {r, 0, r},      {r + h, 0, r},
                          {2 * r, 0, h},  {2 * r, 0, 0}, {2 * r, 0, -h}, {r + h, 0, -r}, {r, 0, -r},
                          {r - h, 0, -r}, {0, 0, -h},    {0, 0, 0}};
    }
    path->markChanged();
    return path;
}

// Places an object on the road at distance d, `side` units to the right, turned with the road.
void putOnRoad(GameObject* o, const BezierPath& path, float d, float side = 0) {
    Quat q = path.rotationAt(d);
    // The side offset is turned with the road, so it stays square to it in a bend. Lifting by 0.5
    // sets a box one unit high on the surface.
    o->transform().setPosition(path.pointAt(d) + q.rotate({side, 0.5f, 0}));
    o->transform().setRotation(q);
}

struct DriveCase {
    const char* name;
    int fps;         // frames per second of the drive
    bool longFrame;  // one frame of 250 ms across the elements
};

TEST_F(ContactTest, ADrivePastAThinElementReportsItOnceAtAnyFrameRate) {
    const DriveCase cases[] = {{"20 fps", 20, false},
                               {"30 fps", 30, false},
                               {"60 fps", 60, false},
                               {"144 fps", 144, false},
                               {"one 250 ms frame", 60, true}};
    // At 100 units a second a frame covers 5 units at 20 fps and about 0.7 at 144, far more than
    // the sheet's thickness of 0.02, so testing resting places alone could miss it.
    const float speed = 100, at = 60;
    for (bool curved : {false, true}) {
        for (const DriveCase& c : cases) {
            std::string name = std::string(curved ? "curved, " : "straight, ") + c.name;
            BezierPath* path = road(curved);
            Probe* player = car();
            // A thin sheet across the car's line, and a post inside the bend that the car
            // passes 1.6 units clear of (the chord of a 250 ms frame would cut through it).
            Probe* sheet = thing("Block", {}, {1.5f, 1, 0.02f});
            Probe* post = thing("Laser", {}, {0.6f, 1, 0.6f});
            putOnRoad(sheet->gameObject(), *path, at);
            // The post's near side is 2.9 - 0.3 = 2.6 from the line and the car reaches 1 to the
            // side, which leaves the 1.6. Over 25 units on radius 30 the chord runs about 2.57
            // inside the arc, so a straight sweep would strike the post.
            putOnRoad(post->gameObject(), *path, at, 2.9f);
            putOnRoad(player->gameObject(), *path, 0);
            frames(1);
            float t = 0, dt = 1.0f / static_cast<float>(c.fps);
            bool jumped = false;
            while (speed * t < at + 20) {
                float next = t + dt;
                // When the next step would pass 47.5, the car is first put exactly there for one
                // frame and then at 72.5, so a single frame of 0.25 s spans the elements at 60.
                // The flag keeps this from happening again on later steps.
                if (c.longFrame && !jumped && speed * next > at - 12.5f) {
                    next = (at + 12.5f) / speed;
                    t = (at - 12.5f) / speed;
                    putOnRoad(player->gameObject(), *path, speed * t);
                    frames(1);
                    jumped = true;
                }
                t = next;
                putOnRoad(player->gameObject(), *path, speed * t);
                frames(1);
            }
            // Comparing the whole list checks two things at once: the sheet was heard exactly
            // once, and the post not at all.
            EXPECT_EQ(player->hits, std::vector<std::string>{"Block"}) << name;
            EXPECT_EQ(sheet->hits, std::vector<std::string>{"Player"}) << name;
            EXPECT_TRUE(post->hits.empty()) << name;
            for (GameObject* o : {player->gameObject(), sheet->gameObject(), post->gameObject(), path->gameObject()})
                GameObject::destroy(o);
            // The step after the destruction clears the scene, so leftovers cannot touch the next
            // case's car.
            frames(1);
        }
    }
}

TEST_F(ContactTest, APairThatStaysTouchingIsReportedOnceUntilItParts) {
    Probe* zone = thing("Zone", {0, 0, 0}, {6, 2, 6});
    Probe* player = car({1, 0, 0});  // appears already inside
    int exits = 0;
    // Leaving is heard through a handler on the collider, not through the probe, which records
    // entries.
    player->gameObject()->getComponent<BoxCollider>()->addExitHandler(player, [&](Collider& other) {
        EXPECT_EQ(other.tag(), "Zone");
        ++exits;
    });
    frames(1);
    EXPECT_EQ(player->hits.size(), 1u) << "reported on its first frame";
    for (int i = 0; i < 30; ++i) {
        // The car drifts from x = 0 to 1.45 while the zone reaches 3 units from its centre, so the
        // boxes overlap throughout and no new entry may appear.
        player->gameObject()->transform().setPosition({0.05f * static_cast<float>(i), 0, 0});
        frames(1);
    }
    EXPECT_EQ(player->hits.size(), 1u);
    EXPECT_EQ(zone->hits.size(), 1u);
    EXPECT_EQ(exits, 0);
    player->gameObject()->transform().setPosition({0, 0, 20});
    // The move itself starts inside the zone, so a second frame, spent wholly outside, follows
    // before the exit is counted.
    frames(2);
    EXPECT_EQ(exits, 1);
    player->gameObject()->transform().setPosition({0, 0, 0});
    frames(1);
    EXPECT_EQ(player->hits.size(), 2u) << "coming back is a new contact";
}

struct SilentCase {
    const char* name;
    // Runs after both objects are made and before the first frame, so the pair is never seen in
    // its ordinary state.
    std::function<void(Probe* player, Probe* other)> arrange;
};

TEST_F(ContactTest, ColliderThatTakesNoPartIsNeverReported) {
    const SilentCase cases[] = {
        {"collider disabled",
         [](Probe*, Probe* o) { o->gameObject()->getComponent<BoxCollider>()->setEnabled(false); }},
        {"object inactive", [](Probe*, Probe* o) { o->gameObject()->setActive(false); }},
        {"parent inactive",
         [](Probe*, Probe* o) {
             // The object itself stays active here; being under an inactive parent has to be
             // enough to leave it out.
             GameObject* parent = GameObject::create("holder");
             o->gameObject()->setParent(parent);
             parent->setActive(false);
         }},
        {"neither is a trigger",
         [](Probe* p, Probe* o) {
             p->gameObject()->getComponent<BoxCollider>()->isTrigger = false;
             o->gameObject()->getComponent<BoxCollider>()->isTrigger = false;
         }},
        {"neither moves", [](Probe* p, Probe*) { p->gameObject()->getComponent<BoxCollider>()->body = false; }},
    };
    for (const SilentCase& c : cases) {
        Probe* player = car({0, 0, -10});
        Probe* other = thing("Coin", {0, 0, 0}, {1, 1, 1});
        c.arrange(player, other);
        frames(1);
        // The path from -10 to 10 runs straight through the coin, so without the arrangement this
        // would be a contact.
        player->gameObject()->transform().setPosition({0, 0, 10});
        frames(2);
        EXPECT_TRUE(player->hits.empty()) << c.name;
        EXPECT_TRUE(other->hits.empty()) << c.name;
        GameObject::destroy(player->gameObject());
        GameObject::destroy(other->gameObject());
        frames(1);
    }
}

TEST_F(ContactTest, WhatACallbackDisablesOrDestroysIsNotReportedAfterwards) {
    Probe* player = car({0, 0, -10});
    std::vector<Probe*> coins;
    // The coins stand side by side within the car's width and are reached at the same moment; the
    // spike sits just behind them, in the path of the same frame.
    for (float x : {-0.5f, 0.0f, 0.5f}) coins.push_back(thing("Coin", {x, 0, 0}, {0.4f, 1, 0.4f}));
    Probe* spike = thing("DiCi", {0, 0, 0.3f}, {0.4f, 1, 0.4f});
    Probe* second = player->gameObject()->addComponent<Probe>();  // hears after the first
    int heard = 0;  // by the coins and the spike, which may be gone when it is read
    for (Probe* p : coins) p->action = [&](Collider&) { ++heard; };
    spike->action = [&](Collider&) { ++heard; };
    player->action = [&](Collider&) {
        // This runs during the first report and also destroys the coin being reported. The
        // remaining contacts of the frame must be checked again before they are delivered, or a
        // removed object would be called.
        for (Probe* c : coins) GameObject::destroy(c->gameObject());
        spike->gameObject()->getComponent<BoxCollider>()->setEnabled(false);
    };
    frames(1);
    player->gameObject()->transform().setPosition({0, 0, 10});  // one frame across all four
    // The extra frames would show a report that came late instead of being dropped.
    frames(3);
    // One hit out of four possible ones: the first contact was delivered, and its action cancelled
    // the others.
    EXPECT_EQ(player->hits.size(), 1u);
    EXPECT_TRUE(second->hits.empty()) << "the contact was gone before its turn";
    EXPECT_EQ(heard, 0) << "the car's side heard it first and removed them";
}

TEST_F(ContactTest, CallbacksMayDestroyTheMoverOrAddColliders) {
    Probe* player = car({0, 0, -10});
    Probe* gate = thing("Portal", {0, 0, 0}, {3, 3, 0.1f});
    Probe* added = nullptr;
    gate->action = [&](Collider&) {
        // The star appears where the car already is, so it overlaps at once, yet it must wait for
        // the next frame. The guard keeps a second portal contact from adding another.
        if (!added) added = thing("Star", player->gameObject()->transform().position(), {1, 1, 1});
    };
    frames(1);
    player->gameObject()->transform().setPosition({0, 0, 1});
    frames(1);
    EXPECT_EQ(player->hits, (std::vector<std::string>{"Portal"}));
    ASSERT_TRUE(added);
    frames(1);
    EXPECT_EQ(player->hits, (std::vector<std::string>{"Portal", "Star"})) << "tested from the next frame";

    Probe* wall = thing("Wall", {0, 0, 5}, {3, 3, 0.1f});
    // The wall at 5 comes before the block at 6, so contacts have to be delivered in order of
    // travel for the block to stay silent. The car is not read after this point, since it is gone.
    wall->action = [&](Collider& other) { GameObject::destroy(other.gameObject()); };
    Probe* beyond = thing("Block", {0, 0, 6}, {3, 3, 0.1f});
    player->gameObject()->transform().setPosition({0, 0, 10});
    frames(3);
    EXPECT_EQ(wall->hits.size(), 1u);
    EXPECT_TRUE(beyond->hits.empty()) << "hit by a car already destroyed in this frame";
}

TEST_F(ContactTest, EveryComponentOfBothObjectsHearsTheOtherTag) {
    Probe* player = car({0, 0, -10});
    Probe* second = player->gameObject()->addComponent<Probe>();
    Probe* coin = thing("Coin", {0, 0, 0}, {1, 1, 1});
    frames(1);
    player->gameObject()->transform().setPosition({0, 0, 0});
    frames(1);
    EXPECT_EQ(player->hits, std::vector<std::string>{"Coin"});
    EXPECT_EQ(second->hits, std::vector<std::string>{"Coin"});
    // The car's two probes do not double the contact: the coin hears the car once.
    EXPECT_EQ(coin->hits, std::vector<std::string>{"Player"});
}

// Boxes are remembered between frames; moving an ancestor or resizing must still count.
TEST_F(ContactTest, StillCollidersAreTestedWhereTheyAreNow) {
    car({0, 0, 0});
    GameObject* slider = GameObject::create("slider");
    Probe* block = thing("BlockMove", {}, {1, 1, 1});
    block->gameObject()->setParent(slider);
    // Set to zero after the parenting, so the block stands exactly where the slider is and moves
    // with it alone.
    block->gameObject()->transform().setLocalPosition({0, 0, 0});
    // The block covers x 7.5 to 8.5 and the coin 2.5 to 3.5, while the car ends at x = 1, so
    // nothing touches yet.
    slider->transform().setLocalPosition({8, 0, 0});
    Probe* coin = thing("Coin", {3, 0, 0}, {1, 1, 1});
    frames(2);
    EXPECT_TRUE(block->hits.empty());
    EXPECT_TRUE(coin->hits.empty());
    // The block's own local position does not change here, so a remembered box must also notice a
    // move higher up.
    slider->transform().setLocalPosition({1, 0, 0});
    // Width 4 about x = 3 brings the coin's side to x = 1, exactly the car's side; meeting edges
    // count as a contact.
    coin->gameObject()->getComponent<BoxCollider>()->size = {4, 1, 1};
    frames(1);
    EXPECT_EQ(block->hits.size(), 1u) << "its parent slid it under the car";
    EXPECT_EQ(coin->hits.size(), 1u) << "it grew to reach the car";
}

TEST_F(ContactTest, RestartingTheSweepSkipsATeleport) {
    for (bool restart : {false, true}) {
        Probe* player = car({0, 0, 50});
        Probe* hammer = thing("DaBaiChui", {0, 0, 25}, {2, 2, 0.5f});
        frames(1);
        player->gameObject()->transform().setPosition({0, 0, 0});  // wound back past the hammer
        // Called between the jump and the next step. Without it the frame is swept from 50 to 0
        // across the hammer at 25 and reports a hit, which the first pass expects.
        if (restart) player->gameObject()->getComponent<BoxCollider>()->restartSweep();
        frames(1);
        EXPECT_EQ(hammer->hits.size(), restart ? 0u : 1u) << restart;
        GameObject::destroy(player->gameObject());
        GameObject::destroy(hammer->gameObject());
        frames(1);
    }
}

TEST_F(ContactTest, TemplatesConfigureTheBox) {
    GameObject* o = instantiateJson(Json::parse(R"({"name": "coin", "tag": "Coin", "pos": [0, 0, 10],
        "rot": [0, 90, 0], "scale": [2, 2, 2], "components": [{"type": "BoxCollider",
        "center": [0, 1, 0.5], "size": [1, 2, 3], "isTrigger": true}]})"),
                                    nullptr, "coin");
    auto* box = o->getComponent<BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_FALSE(box->body);
    EXPECT_EQ(box->tag(), "Coin");
    Obb w = box->worldBox();
    // The centre (0, 1, 0.5) is scaled to (0, 2, 1), turned 90 degrees about y to (1, 2, 0) and
    // moved by (0, 0, 10), giving (1, 2, 10).
    EXPECT_NEAR((w.center - Vec3{1, 2, 10}).length(), 0, 1e-5) << "centre through position, turn and scale";
    // Half of size times scale: 1 * 2 / 2 = 1 along x and 3 * 2 / 2 = 3 along z.
    EXPECT_NEAR(w.half.x, 1, 1e-5);
    EXPECT_NEAR(w.half.z, 3, 1e-5);
    // The turn lays the box's own z axis along world x; the absolute value accepts either
    // direction.
    EXPECT_NEAR(std::fabs(w.axis[2].x), 1, 1e-5);

    GameObject* off = instantiateJson(Json::parse(R"({"components": [{"type": "BoxCollider", "enabled": false,
        "isTrigger": true}]})"),
                                      nullptr, "off");
    Probe* probe = off->addComponent<Probe>();
    car({0, 0, 0});
    frames(1);
    // The box was switched off by the template itself, before any frame, and must stay silent like
    // one disabled in code.
    EXPECT_TRUE(probe->hits.empty());
}

}  // namespace
