/*
 * Checks an Animator built from template JSON: which states it gets from clip files and inline
 * clips, which one starts by itself, and what happens when the object is switched off and on or
 * parts of the clips are bad. SetUp writes two clip files and then starts an engine at 4 frames a
 * second. car() wraps the given animator fields in a small car template and instantiates it, so
 * the tests vary those fields and then play states and step frames of 0.25 s.
 */
#include <string>

#include "AnimatorFixture.h"
#include "platform/anim/AnimatorFloats.h"
#include "platform/assets/Template.h"

using namespace bw;
using namespace bw::test;

namespace {

class AnimatorTemplate : public AnimatorFixture {
protected:
    void SetUp() override {
        // This clip carries no name, so its state is expected to be called Spin, after the last
        // part of its path.
        writeAsset("Animations/Car/Spin", R"({"length": 0.5,
            "tracks": [{"path": "body", "prop": "rotation", "keys": [[0, 0, 0, 0], [0.5, 0, 360, 0]]}],
            "events": [{"time": 0.5, "name": "fangunLuoDi"}]})");
        // The third state has no name and must be dropped with a log entry, while its two
        // neighbours stay usable.
        writeAsset("Animations/Car/Moves", R"({"states": [
            {"name": "Car_hit", "length": 0.4, "tracks": [{"path": "body", "prop": "scale", "keys": [[0, 1, 1, 1], [0.2, 2, 2, 2], [0.4, 1, 1, 1]]}]},
            {"name": "Car_die", "length": 1, "tracks": [{"path": "body", "prop": "active", "keys": [[0, 1], [0.5, 0]]}]},
            {"length": 3}]})");
        startEngine(4);
    }
    GameObject* car(const std::string& animatorFields) {
        auto node = nlohmann::json::parse(R"({"name": "Car", "children": [{"name": "body"}]})");
        auto fields = nlohmann::json::parse(animatorFields);
        fields["type"] = "Animator";
        node["components"] = nlohmann::json::array({fields});
        return instantiateJson(node, nullptr, "Prefabs/Car/Test");
    }
};

TEST_F(AnimatorTemplate, ReadsClipPathsAndInlineClipsAndStartsTheDefaultState) {
    auto* obj = car(R"({"clips": ["Animations/Car/Spin", "Animations/Car/Moves",
                                  {"name": "Idle", "length": 1, "loop": true,
                                   "tracks": [{"path": "", "prop": "float:_Pulse", "keys": [[0, 0], [1, 1]]}]}],
                        "default": "Idle", "speed": 2})");
    ASSERT_NE(obj, nullptr);
    auto* a = obj->getComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->stateNames(), (std::vector<std::string>{"Car_die", "Car_hit", "Idle", "Spin"}));
    EXPECT_FLOAT_EQ(a->speed(), 2);
    EXPECT_EQ(a->currentState(), "Idle");
    // One frame at speed 2 is 0.5 s of state time, half way up the _Pulse ramp from 0 to 1.
    frames(1);
    EXPECT_NEAR(obj->getComponent<AnimatorFloats>()->get("_Pulse"), 0.5f, 1e-5);

    auto* log = obj->addComponent<EventLog>();
    a->setSpeed(1);
    a->play("Spin");
    // Two frames play the whole 0.5 s of Spin. A full turn reads as 0 degrees, and an event placed
    // exactly at the end still arrives once.
    frames(2);
    EXPECT_NEAR(obj->find("body")->transform().localEulerAngles().y, 0.0f, 1e-3);
    EXPECT_EQ(log->count("fangunLuoDi"), 1);
    a->play("Car_hit");
    frames(1);  // 0.25 s: a quarter of the way back from the peak at 0.2
    EXPECT_NEAR(obj->find("body")->transform().localScale().y, 1.75f, 1e-5);
}

TEST_F(AnimatorTemplate, ReactivationRestartsTheDefaultStateUnlessAnotherWasAskedFor) {
    auto* obj = car(R"({"clips": ["Animations/Car/Moves"], "default": "Car_hit"})");
    auto* a = obj->getComponent<Animator>();
    a->play("Car_die");
    frames(3);
    EXPECT_FALSE(obj->find("body")->activeSelf());
    obj->setActive(false);
    obj->setActive(true);
    EXPECT_EQ(a->currentState(), "Car_hit");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0);

    // A state asked for while switched off is what plays once switched on.
    obj->setActive(false);
    a->play("Car_die");
    obj->setActive(true);
    EXPECT_EQ(a->currentState(), "Car_die");
    // The request made while switched off counts for one activation; the next one goes back to the
    // default state.
    obj->setActive(false);
    obj->setActive(true);
    EXPECT_EQ(a->currentState(), "Car_hit");
}

TEST_F(AnimatorTemplate, ClipFilesAreReadOnceAndShared) {
    auto* first = car(R"({"clips": ["Animations/Car/Spin"]})");
    // With the file gone, the second car can get its state only from what the first load kept.
    removeAsset("Animations/Car/Spin");
    LogCapture log;
    auto* second = car(R"({"clips": ["Animations/Car/Spin"]})");
    EXPECT_TRUE(second->getComponent<Animator>()->hasState("Spin"));
    EXPECT_TRUE(first->getComponent<Animator>()->hasState("Spin"));
    EXPECT_FALSE(log.contains("missing"));
}

TEST_F(AnimatorTemplate, MissingClipsChildrenAndBadEntriesAreLoggedAndTheRestPlays) {
    LogCapture log;
    auto* obj = car(R"({"clips": ["Animations/Car/Nope", 7, "Animations/Car/Moves",
                                  {"name": "Ghost", "length": 1, "tracks": [
                                      {"path": "body", "prop": "position", "keys": [[0, 0, 0, 0], [1, 4, 0, 0]]},
                                      {"path": "body/lost", "prop": "position", "keys": [[0, 1, 1, 1]]},
                                      {"path": "gone", "prop": "active", "keys": [[0, 0]]}]}],
                        "default": "Ghost"})");
    ASSERT_NE(obj, nullptr);
    auto* a = obj->getComponent<Animator>();
    EXPECT_TRUE(log.contains("Animations/Car/Nope"));
    EXPECT_TRUE(log.contains("neither a path nor a clip"));
    EXPECT_TRUE(a->hasState("Car_hit"));
    EXPECT_TRUE(log.contains("a state has no name"));
    EXPECT_TRUE(log.contains("body/lost"));
    EXPECT_TRUE(log.contains("'gone'"));
    frames(2);
    frames(2);
    a->play("Ghost");  // a second start does not log the same paths again
    // 0.5 s into the 1 s state gives x = 2 on the way from 0 to 4, so the tracks whose nodes are
    // missing do not hold up the good one.
    frames(2);
    EXPECT_EQ(log.count("body/lost"), 1);
    EXPECT_NEAR(obj->find("body")->transform().localPosition().x, 2.0f, 1e-5);
    EXPECT_TRUE(a->isPlaying());
}

}  // namespace
