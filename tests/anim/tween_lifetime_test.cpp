/*
 * Ends tweens early, through their target, their own callbacks or the loss of their engine, and
 * checks which callbacks still run and where the objects stop. The engine makes 60 steps per
 * second, so a 0.5 s tween finishes on step 30 and the expected counts are durations times 60.
 * Within a step the components update first and then the tweens tick in the order they were
 * started, which decides who still moves when one tween kills another. A killed tween reports the
 * kill; one whose target is destroyed falls silent.
 */
#include <functional>
#include <stdexcept>
#include <vector>

#include "TweenFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Graphic.h"

using namespace bw;
using bw::test::TweenFixture;

namespace {

using TweenLifetimeTest = TweenFixture;

float xOf(GameObject* o) { return o->transform().localPosition().x; }

// Destroys its own object in its update on a given frame (before the tweens tick).
struct SelfDestruct : Component {
    int framesLeft = 0;
    void update(float) override {
        if (--framesLeft == 0) GameObject::destroy(gameObject());
    }
};

struct Calls {
    int step = 0, complete = 0, kill = 0;
    Tween& watch(Tween& t) {
        return t.onStep([this] { ++step; }).onComplete([this] { ++complete; }).onKill([this] { ++kill; });
    }
    int total() const { return step + complete + kill; }
};

TEST_F(TweenLifetimeTest, DestroyedTargetsStopTheirTweensWithoutAnyCallback) {
    struct Case {
        const char* name;
        std::function<Tween(GameObject*)> start;
    };
    const std::vector<Case> cases = {
        {"move",
         [](GameObject* o) {
             return Tween::localMove(o, {1, 1, 1}, 0.5f);
         }},
        {"fade on a component", [](GameObject* o) { return Tween::fade(o->addComponent<Graphic>(), 0, 0.5f); }},
        {"linked value", [](GameObject* o) { return Tween::value(0.0f, 1.0f, 0.5f, [](float) {}).linkTo(o); }},
        {"sequence",
         [](GameObject* o) {
             // The doomed object belongs to the second part, which would begin after step 15; it
             // is destroyed after step 10. The whole sequence has to end then, although the part
             // that is running moves the bystander.
             GameObject* bystander = GameObject::create("bystander");
             return Tween::sequence()
                 .append(Tween::localMoveX(bystander, 1, 0.25f))
                 .append(Tween::scale(o, 2.0f, 0.25f))
                 .appendCallback([] { ADD_FAILURE() << "sequence callback ran"; });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = make("doomed");
        Calls calls;
        Tween t = c.start(o);
        calls.watch(t);
        frames(10);
        int stepsBefore = calls.step;
        GameObject::destroy(o);
        frames(40);
        EXPECT_FALSE(t.isActive());
        EXPECT_EQ(calls.step, stepsBefore);
        EXPECT_EQ(calls.complete, 0);
        EXPECT_EQ(calls.kill, 0);
    }
    EXPECT_EQ(Tween::liveCount(), 0);
}

// The target goes in the very frame the tween would have finished: the
// object still exists (it is removed at the end of the frame) but is marked.
TEST_F(TweenLifetimeTest, TargetMarkedForDestructionInTheFinalFrameGetsNoCompletion) {
    GameObject* o = make();
    // Thirty updates are the 0.5 s of the tween, so the object marks itself in the step that would
    // complete the move, before the tween gets its tick.
    o->addComponent<SelfDestruct>()->framesLeft = 30;
    Calls calls;
    Tween t = Tween::localMoveX(o, 1, 0.5f);
    calls.watch(t);
    frames(29);
    EXPECT_EQ(calls.step, 29);
    frames(1);
    EXPECT_EQ(calls.total(), 29);
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenLifetimeTest, CallbackThatDestroysTheTargetEndsTheTween) {
    GameObject* o = make();
    Calls calls;
    Tween t = Tween::localMoveX(o, 1, 0.5f).setLoops(3);
    calls.watch(t).onLoopComplete([o] { GameObject::destroy(o); });
    frames(90);
    EXPECT_EQ(calls.complete, 0);
    // The loop callback runs before the step callback, so step 30 is missing from the count.
    EXPECT_EQ(calls.step, 29);  // the loop end was shown, then nothing more
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenLifetimeTest, CompletionCallbackMayStartTheNextTween) {
    GameObject* o = make();
    int frame = 0, secondDoneAt = -1;
    // The first tween ends on step 30 and the second needs 30 more from step 31. At step 45 it is
    // halfway from 1 to 3, and it completes on step 60.
    Tween::localMoveX(o, 1, 0.5f).onComplete([&] {
        Tween::localMoveX(o, 3, 0.5f).setEase(Ease::Linear).onComplete([&] { secondDoneAt = frame; });
    });
    for (frame = 1; frame <= 45; ++frame) frames(1);
    EXPECT_NEAR(xOf(o), 2.0f, 1e-4f);  // it began from the first one's end, on the next frame
    for (; frame <= 70; ++frame) frames(1);
    EXPECT_EQ(secondDoneAt, 60);
    EXPECT_EQ(xOf(o), 3.0f);
}

TEST_F(TweenLifetimeTest, CallbacksMayKillThemselvesAndOthers) {
    GameObject* a = make("a");
    GameObject* b = make("b");
    GameObject* c = make("c");
    Calls ca, cb, cc;
    Tween tb = Tween::localMoveX(b, 1, 0.5f).setEase(Ease::Linear);
    // Left empty so that the callback can capture it, and filled after ta so that it ticks later.
    // When ta kills both on step 10, b has moved 10/30 and c 9/30.
    Tween tc;
    Tween ta = Tween::localMoveX(a, 1, 0.5f);
    // Setting onStep again replaces the one from watch, so this callback has to count its own
    // steps.
    ca.watch(ta).onStep([&] {
        ++ca.step;
        if (ca.step == 10) {
            tb.kill();  // ticked earlier this frame
            tc.kill();  // not yet ticked this frame
            ta.kill();  // itself, from inside its own callback
        }
    });
    tc = Tween::localMoveX(c, 1, 0.5f).setEase(Ease::Linear);
    cb.watch(tb);
    cc.watch(tc);
    frames(40);
    EXPECT_EQ(ca.step, 10);
    EXPECT_EQ(ca.complete, 0);
    EXPECT_EQ(ca.kill, 1);
    EXPECT_NEAR(xOf(b), 10.0f / 30, 1e-4f);
    EXPECT_NEAR(xOf(c), 9.0f / 30, 1e-4f);
    EXPECT_EQ(cb.complete + cc.complete, 0);
    EXPECT_EQ(cb.kill + cc.kill, 2);
    EXPECT_EQ(Tween::liveCount(), 0);
}

TEST_F(TweenLifetimeTest, CallbacksMayRestartOrCompleteTheirOwnTween) {
    GameObject* a = make("a");
    GameObject* b = make("b");
    int aDone = 0, bDone = 0;
    Tween ta = Tween::localMoveX(a, 1, 0.25f).setEase(Ease::Linear);
    // The move takes 15 steps, so the restart leaves a at 5/15 on step 20 and the second
    // completion falls on step 30.
    ta.onComplete([&] {
        if (++aDone == 1) ta.restart();  // plays it once more instead of ending
    });
    Tween tb = Tween::localMoveX(b, 1, 0.5f).setAutoKill(false);
    tb.onStep([&] {
          if (b->transform().localPosition().x > 0.1f) tb.complete();
      }).onComplete([&] { ++bDone; });
    frames(20);
    EXPECT_NEAR(xOf(a), 5.0f / 15, 1e-4f);
    EXPECT_TRUE(tb.isComplete());
    EXPECT_EQ(xOf(b), 1.0f);
    frames(20);
    EXPECT_EQ(xOf(a), 1.0f);
    EXPECT_EQ(aDone, 2);
    EXPECT_FALSE(ta.isActive());
    EXPECT_EQ(bDone, 1);
    EXPECT_TRUE(tb.isActive());
}

TEST_F(TweenLifetimeTest, KillingEverythingOnTheTargetFromItsOwnCompletionIsSafe) {
    GameObject* o = make();
    int completions = 0;
    Tween::scale(o, 2.0f, 0.5f);
    Tween::localMoveX(o, 1, 0.25f).onComplete([&] {
        ++completions;
        // With true the other tweens are taken to their end first, so the scale is 2 although it
        // was stopped halfway. The tween whose completion is running must not complete again.
        Tween::killAll(o, true);
    });
    frames(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(o->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(Tween::liveCount(), 0);
}

TEST_F(TweenLifetimeTest, ThrowingCallbackIsLoggedAndTheTweenFinishes) {
    LogCapture log;
    GameObject* o = make();
    int completed = 0;
    Tween::localMoveX(o, 1, 0.25f).onStep([] { throw std::runtime_error("bad step"); }).onComplete([&] {
        ++completed;
    });
    frames(15);
    EXPECT_EQ(xOf(o), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(log.contains("Tween callback: bad step"));
}

TEST_F(TweenLifetimeTest, HandlesFromAnEngineThatIsGoneAreHarmless) {
    Tween stale;
    {
        // This engine dies at the closing brace while the fixture's own lives on. Completing the
        // stale handle must do nothing, and the fixture's engine must still be able to step.
        auto other = test::tweenEngine();
        stale = Tween::localMove(GameObject::create("x"), {1, 1, 1}, 1.0f).onComplete([] { ADD_FAILURE(); });
        for (int i = 0; i < 5; ++i) other->step();
    }
    EXPECT_FALSE(stale.isActive());
    stale.complete();
    frames(5);
}

}  // namespace
