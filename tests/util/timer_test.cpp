/*
 * Pins down how the shared timer behaves: owners register by name, callbacks are queued with a
 * delay under such a name, and stepping frames makes them fire. The owner's registration counts at
 * the moment a timer falls due, not when it is added, and several tests rest on that. Tests that
 * need an exact firing frame use exactFrames, while the others only need the next frame or a
 * generous wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/TimerUtil.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "support/TestGame.h"

using namespace bw;

namespace {

// 64 frames a second: the frame time 1/64 is exact in binary, so whole seconds
// of timer time are reached on an exact frame.
test::TestGameOptions exactFrames() {
    test::TestGameOptions o;
    o.fps = 64;
    return o;
}

}  // namespace

TEST(TimerUtil, MadeOnFirstUseOnItsOwnSceneObject) {
    test::TestGame g;
    // Reading s_instance does not create the timer; the first getInstance call does, and later
    // calls return the same object.
    EXPECT_EQ(TimerUtil::s_instance(), nullptr);
    TimerUtil& a = TimerUtil::getInstance();
    TimerUtil& b = TimerUtil::getInstance();
    EXPECT_EQ(&a, &b);
    ASSERT_NE(a.gameObject(), nullptr);
    EXPECT_EQ(a.gameObject()->name(), "TimerUtil");
    EXPECT_EQ(GameObject::findGlobal("TimerUtil"), a.gameObject());
    EXPECT_FALSE(TimerUtil::isDestroy());
}

TEST(TimerUtil, ZeroDelayFiresOnTheNextFrameOnce) {
    test::TestGame g;
    auto& t = TimerUtil::getInstance();
    t.registerEvent("GameLayer");
    int calls = 0;
    t.delayTime("GameLayer", 0.0f, [&] { ++calls; });
    // Even with no delay the callback must not run inside delayTime itself, so a caller can finish
    // its own work first.
    EXPECT_EQ(calls, 0);
    g.frames(1);
    EXPECT_EQ(calls, 1);
    g.frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(t.timerDataList().empty());
}

TEST(TimerUtil, UnregisteredOwnerIsDroppedWithALogLine) {
    test::TestGame g;
    auto& t = TimerUtil::getInstance();
    bool called = false;
    t.delayTime("nobody", 0.1f, [&] { called = true; });
    LogCapture log;
    // Ten frames go well past the 0.1 s delay. A log count of exactly 1 shows that the timer is
    // removed when it falls due, not tried again on each later frame.
    g.frames(10);
    EXPECT_FALSE(called);
    EXPECT_EQ(log.count("nobody"), 1);
    EXPECT_TRUE(t.timerDataList().empty());
}

TEST(TimerUtil, TimersDueInOneFrameFireNewestFirst) {
    test::TestGame g(exactFrames());
    auto& t = TimerUtil::getInstance();
    t.registerEvent("GameLayer");
    std::vector<std::string> fired;
    t.delayTime("GameLayer", 1.0f, [&] { fired.push_back("first@" + std::to_string(Time::frameCount())); });
    t.delayTime("GameLayer", 1.0f, [&] { fired.push_back("second@" + std::to_string(Time::frameCount())); });
    // After 63 frames the timer time is 63/64 s, still short of 1; frame 64 reaches it exactly.
    g.frames(63);
    EXPECT_TRUE(fired.empty());
    g.frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"second@64", "first@64"}));
}

TEST(TimerUtil, CancelledOwnerIsSilentUntilRegisteredAgain) {
    test::TestGame g(exactFrames());
    auto& t = TimerUtil::getInstance();
    int kept = 0, dropped = 0;

    t.registerEvent("GameLayer");
    t.delayTime("GameLayer", 0.5f, [&] { ++dropped; });
    t.cancelEvent("GameLayer");
    g.frames(40);  // due at frame 32, while cancelled
    EXPECT_EQ(dropped, 0);

    // Added at frame 40 while the owner is cancelled, this timer is due at frame 72. The owner
    // registers again at frame 56, so it fires: cancelling does not delete waiting timers, it only
    // silences those that fall due in the meantime.
    t.delayTime("GameLayer", 0.5f, [&] { ++kept; });
    t.cancelEvent("GameLayer");
    g.frames(16);
    t.registerEvent("GameLayer");
    g.frames(16);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);
}

TEST(TimerUtil, OwnersAreListedOnceAndOneCancelRemovesThem) {
    test::TestGame g;
    auto& t = TimerUtil::getInstance();
    t.registerEvent("A");
    t.registerEvent("A");
    t.registerEvent("B");
    EXPECT_EQ(t.formList(), (std::vector<std::string>{"A", "B"}));
    // A was registered twice but listed once, so a single cancel is enough, and B is untouched.
    t.cancelEvent("A");
    EXPECT_FALSE(t.checkCanBack("A"));
    EXPECT_TRUE(t.checkCanBack("B"));
}

TEST(TimerUtil, TimerAddedByACallbackWaitsForTheNextFrame) {
    test::TestGame g;
    auto& t = TimerUtil::getInstance();
    t.registerEvent("A");
    std::vector<int64_t> frames;
    // The inner timer also has zero delay, yet it must land one frame later. A callback that keeps
    // adding itself therefore runs once a frame rather than looping inside one.
    t.delayTime("A", 0.0f, [&] {
        frames.push_back(Time::frameCount());
        TimerUtil::getInstance().delayTime("A", 0.0f, [&] { frames.push_back(Time::frameCount()); });
    });
    g.frames(3);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST(TimerUtil, CountsScaledGameTime) {
    test::TestGame g(exactFrames());
    auto& t = TimerUtil::getInstance();
    t.registerEvent("A");
    bool fired = false;
    t.delayTime("A", 1.0f, [&] { fired = true; });
    Time::setTimeScale(0.5f);
    // At half speed each frame adds 1/128 s, so 127 frames fall just short of 1 s and the 128th
    // completes it.
    g.frames(127);
    EXPECT_FALSE(fired);
    g.frames(1);
    EXPECT_TRUE(fired);
}

TEST(TimerUtil, AFailingCallbackIsLoggedAndTheRestStillRun) {
    test::TestGame g;
    auto& t = TimerUtil::getInstance();
    t.registerEvent("A");
    bool other = false;
    t.delayTime("A", 0.0f, [&] { other = true; });
    // Due timers fire newest first, so the throwing callback is added last to make it run before
    // the one that sets `other`. In the opposite order the test would prove nothing.
    t.delayTime("A", 0.0f, [] { throw std::runtime_error("boom"); });
    LogCapture log;
    g.frames(1);
    EXPECT_TRUE(other);
    EXPECT_TRUE(log.contains("boom"));
}
