/*
 * Checks which animation events reach a node's components, in which frame and in what order.
 * States are built from JSON or in code, played on an animator and stepped at low frame rates, so
 * that one frame spans several events or a loop boundary. EventLog notes the frame of each
 * arrival, and the tests compare that list or its counts with figures worked out by hand. Handlers
 * that switch state and listeners for a state's end are covered too.
 */
#include <string>
#include <vector>

#include "AnimatorFixture.h"

using namespace bw;
using namespace bw::test;

namespace {

class AnimatorEvents : public AnimatorFixture {};

// Frames last 0.25 s. The first covers 0 to 0.25 and delivers a, b and c by time, although the
// JSON lists c first; d follows in frame 2 and the event at the very end in frame 4. The other
// four frames add nothing, since the state does not loop. An event without an arg arrives with 0.
TEST_F(AnimatorEvents, AQuarterSecondFrameFiresEveryEventItSpansOnceInOrder) {
    startEngine(4);
    auto* node = GameObject::create("car");
    auto* log = node->addComponent<EventLog>();
    auto* a = animatorWith(node, {R"({"name": "Spin", "length": 1, "events": [
        {"time": 0.2, "name": "c", "arg": 3}, {"time": 0.0, "name": "a", "arg": 1},
        {"time": 0.1, "name": "b", "arg": 2}, {"time": 0.3, "name": "d"}, {"time": 1.0, "name": "end"}]})"});
    a->play("Spin");
    frames(8);
    std::vector<EventLog::Entry> want = {{"a", 1, 1}, {"b", 2, 1}, {"c", 3, 1}, {"d", 0, 2}, {"end", 0, 4}};
    EXPECT_EQ(log->got, want);
}

// Both ends of the pass fall within frame 3, so the order in the log matters: late at 0.55, then
// begin at 0.6. The playhead is then 0.15 into a pass of 0.6, which is 0.25 normalized.
TEST_F(AnimatorEvents, AFrameAcrossALoopBoundaryFiresTheEndOfOnePassThenTheStartOfTheNext) {
    startEngine(4);
    auto* node = GameObject::create("camera");
    auto* log = node->addComponent<EventLog>();
    auto* a = animatorWith(node, {R"({"name": "Shake", "length": 0.6, "loop": true, "events": [
        {"time": 0.0, "name": "begin"}, {"time": 0.55, "name": "late"}]})"});
    a->play("Shake");
    frames(3);  // the third frame runs from 0.5 over the boundary at 0.6 to 0.15 of the next pass
    std::vector<EventLog::Entry> want = {{"begin", 0, 1}, {"late", 0, 3}, {"begin", 0, 3}};
    EXPECT_EQ(log->got, want);
    EXPECT_EQ(a->loopCount(), 1);
    EXPECT_NEAR(a->normalizedTime(), 0.25f, 1e-5);
}

// A looping state with events e0, e1 and so on, numbered by their position in `eventTimes`; `want`
// uses the same order.
struct LoopCountCase {
    float length;
    std::vector<float> eventTimes;
    int fps;
    int frames;
    std::vector<int> want;  // firings of each event
};

// The counts follow from the time played. 19 frames of 0.25 s make 4.75 s: the event at 0.02 of a
// 0.1 s loop last fires at 4.72, its 48th time, while the one at 0.07 last fires at 4.67, its
// 47th. In the first row 2.5 s hold three starts but two complete passes, hence 3, 3, 2.
TEST_F(AnimatorEvents, LoopingEventsFireOncePerPassWhateverTheFrameLength) {
    const LoopCountCase cases[] = {
        // one pass per four frames; the boundary falls on frame ends; an event at the very end counts
        {1.0f, {0.0f, 0.5f, 1.0f}, 4, 10, {3, 3, 2}},
        // frames of 0.25 s over a 0.1 s loop: two or three passes a frame
        {0.1f, {0.02f, 0.07f}, 4, 19, {48, 47}},
        // frames of 1/60 s: several frames a pass
        {0.3f, {0.0f, 0.1f, 0.25f}, 60, 300, {17, 17, 16}},
    };
    for (const auto& c : cases) {
        startEngine(c.fps);
        auto* node = GameObject::create("looper");
        auto* log = node->addComponent<EventLog>();
        auto* a = node->addComponent<Animator>();
        AnimatorState s("Loop", c.length, true);
        for (size_t i = 0; i < c.eventTimes.size(); ++i) s.addEvent({c.eventTimes[i], "e" + std::to_string(i), 0});
        a->addState(std::make_shared<const AnimatorState>(s));
        a->play("Loop");
        frames(c.frames);
        for (size_t i = 0; i < c.want.size(); ++i)
            EXPECT_EQ(log->count("e" + std::to_string(i)), c.want[i])
                << "length " << c.length << " fps " << c.fps << " event " << i;
        // startEngine builds the new engine before the assignment lets go of the old one, so the
        // old one is dropped here to keep two from existing at once.
        engine_.reset();
    }
}

TEST_F(AnimatorEvents, EventsReachEveryComponentOfTheNodeButNotOfItsChildren) {
    startEngine(60);
    auto* node = GameObject::create("car");
    auto* first = node->addComponent<EventLog>();
    auto* child = GameObject::create("wheel", node);
    auto* childLog = child->addComponent<EventLog>();
    auto* a =
        animatorWith(node,
                     {R"({"name": "Land", "length": 0.1, "events": [{"time": 0.05, "name": "luodi", "arg": 1}]})"});
    // Added after the animator, so a component need not be there when the animator is created to
    // hear its events.
    auto* second = node->addComponent<EventLog>();
    second->setEnabled(false);  // disabled components still hear their animator
    a->play("Land");
    frames(10);
    EXPECT_EQ(first->count("luodi"), 1);
    EXPECT_EQ(second->count("luodi"), 1);
    EXPECT_EQ(childLog->count("luodi"), 0);
}

// Plays another state when it hears "switch".
struct Switcher : Component {
    // Name of the state to play, set by the test before the animation starts.
    std::string next;
    // Calls play() from inside the animator's own event delivery, so the animator has to cope with
    // its state changing while it still has events of that frame to hand out.
    void onAnimationEvent(const std::string& name, int) override {
        if (name == "switch") gameObject()->getComponent<Animator>()->play(next);
    }
};

// The first frame covers 0 to 0.25 and so spans both switch at 0.1 and stale at 0.2. Once switch
// has changed the state, stale belongs to a state that is no longer playing and must be dropped.
TEST_F(AnimatorEvents, AHandlerThatPlaysAnotherStateCutsOffTheOldStatesRemainingEvents) {
    startEngine(4);
    auto* node = GameObject::create("camera");
    auto* log = node->addComponent<EventLog>();
    node->addComponent<Switcher>()->next = "End";
    auto* a = animatorWith(node, {R"({"name": "Start", "length": 1, "events": [
                                       {"time": 0.1, "name": "switch"}, {"time": 0.2, "name": "stale"}]})",
                                  R"({"name": "End", "length": 1, "events": [{"time": 0.0, "name": "endBegins"}]})"});
    int ends = 0;
    a->onStateEnd([&](const std::string&) { ++ends; });
    a->play("Start");
    frames(1);
    EXPECT_EQ(log->count("stale"), 0);
    EXPECT_EQ(a->currentState(), "End");
    frames(1);
    EXPECT_EQ(log->count("endBegins"), 1);
    // Being cut off does not count as an end, so Start reports nothing. The one end counted below
    // is that of End, which needs four frames for its 1 s.
    EXPECT_EQ(ends, 0);
    frames(4);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(log->count("stale"), 0);
}

// At three frames a second the 0.5 s state is at 0.333 after one frame and would be at 0.667 after
// two. The pose and normalized time must stop at the end, not run past the last key.
TEST_F(AnimatorEvents, ANonLoopingStateEndsOnItsLastFrameAndTellsItsListenersOnce) {
    startEngine(3);
    auto* node = GameObject::create("car");
    auto* log = node->addComponent<EventLog>();
    auto* a = animatorWith(node, {R"({"name": "Car_end", "length": 0.5,
        "tracks": [{"path": "", "prop": "position", "keys": [[0, 0, 0, 0], [0.5, 2, 0, 1]]}],
        "events": [{"time": 0.5, "name": "finishAniEnd"}]})"});
    std::vector<std::string> ended;
    // How many events the log held when the listener ran. A 1 means the event at 0.5 was delivered
    // before the end was announced.
    std::vector<size_t> eventsSeenAtEnd;
    a->onStateEnd([&](const std::string& s) {
        ended.push_back(s);
        eventsSeenAtEnd.push_back(log->got.size());
    });
    auto* gone = GameObject::create("screen");
    auto* goneOwner = gone->addComponent<EventLog>();
    int heardByGone = 0;
    // This listener is tied to a component of another node. Destroying that node must silence it,
    // though the animator itself lives on.
    a->onStateEnd([&](const std::string&) { ++heardByGone; }, goneOwner);
    GameObject::destroy(gone);

    a->play("Car_end");
    frames(1);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(a->hasEnded());
    frames(1);  // 0.667 s: past the end
    EXPECT_EQ(node->transform().localPosition(), (Vec3{2, 0, 1}));
    EXPECT_TRUE(a->hasEnded());
    EXPECT_FALSE(a->isPlaying());
    // Running out keeps the state's name and its last pose.
    EXPECT_EQ(a->currentState(), "Car_end");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1);
    frames(10);
    EXPECT_EQ(ended, std::vector<std::string>{"Car_end"});
    EXPECT_EQ(eventsSeenAtEnd, std::vector<size_t>{1});  // the end event came first
    EXPECT_EQ(log->count("finishAniEnd"), 1);
    EXPECT_EQ(heardByGone, 0);
    EXPECT_EQ(node->transform().localPosition(), (Vec3{2, 0, 1}));
}

}  // namespace
