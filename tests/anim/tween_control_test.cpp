/*
 * Checks how a tween answers to being delayed, held, replayed, finished early or killed, in a game
 * stepped frame by frame. The tests share one pattern: start a tween, run a known number of
 * frames, call a control, then read the object's position or scale and the callback counts. At 60
 * frames per second a 0.5 s tween takes 30 frames, and the expected values follow from such
 * counts. Where a position partway is compared with an exact number, the easing is linear, so that
 * it is proportional to the frames run.
 */
#include "TweenFixture.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"

using namespace bw;
using bw::test::TweenFixture;

namespace {

using TweenControlTest = TweenFixture;

float xOf(GameObject* o) { return o->transform().localPosition().x; }

// The callbacks hold this, so a Counts has to stay in place for as long as its tween may call
// back.
struct Counts {
    int completed = 0, killed = 0;
    void watch(Tween& t) {
        t.onComplete([this] { ++completed; }).onKill([this] { ++killed; });
    }
};

TEST_F(TweenControlTest, DelayTakesTheStartValuesWhenItEnds) {
    GameObject* o = make();
    Tween::localMoveX(o, 10, 0.5f).setEase(Ease::Linear).setDelay(0.5f);
    frames(10);
    o->transform().setLocalPosition({4, 0, 0});  // moved by someone else while the tween waits
    // 10 + 20 frames use up the delay of 30. The tween then starts from 4, so halfway it stands at
    // 4 + (10 - 4) * 0.5 = 7.
    frames(20);
    EXPECT_EQ(xOf(o), 4.0f);
    frames(15);
    EXPECT_NEAR(xOf(o), 7.0f, 1e-4f);
    frames(15);
    EXPECT_EQ(xOf(o), 10.0f);
}

TEST_F(TweenControlTest, PauseHoldsAndPlayCarriesOn) {
    GameObject* o = make();
    Tween t = Tween::localMoveX(o, 1, 0.5f).setEase(Ease::Linear);
    frames(15);
    t.pause();
    frames(30);
    EXPECT_NEAR(xOf(o), 0.5f, 1e-4f);
    EXPECT_FALSE(t.isPlaying());
    EXPECT_TRUE(t.isActive());
    t.play();
    frames(14);
    EXPECT_LT(xOf(o), 1.0f);
    frames(1);
    EXPECT_EQ(xOf(o), 1.0f);
}

TEST_F(TweenControlTest, RestartGoesBackToTheStartAndPlaysTheWholeTweenAgain) {
    GameObject* o = make();
    Counts n;
    Tween t = Tween::localMoveX(o, 1, 0.5f).setDelay(0.25f);
    n.watch(t);
    frames(30);
    t.restart();
    EXPECT_EQ(xOf(o), 0.0f);  // at once, not on the next tick
    // A restart plays the delay again as well: 15 frames of delay and 30 of movement make 45, so
    // frame 44 is just short of the end.
    frames(44);
    EXPECT_LT(xOf(o), 1.0f);
    frames(1);
    EXPECT_EQ(xOf(o), 1.0f);
    EXPECT_EQ(n.completed, 1);
}

// The run's grade badge keeps its sequence and replays it on every judgement.
TEST_F(TweenControlTest, AKeptTweenCanBeReplayedAfterItCompletes) {
    GameObject* badge = make();
    badge->transform().setLocalScale({0.8f, 0.8f, 0.8f});
    Counts n;
    TweenSequence pop = Tween::sequence();
    // Growing takes 12 frames and shrinking 6, 18 in all. Without setAutoKill(false) the sequence
    // would be gone after them, and restart would have nothing to replay.
    pop.append(Tween::scale(badge, 1.2f, 0.2f).setEase(Ease::OutSine))
        .append(Tween::scale(badge, 1.0f, 0.1f).setEase(Ease::InSine))
        .setAutoKill(false);
    n.watch(pop);
    frames(20);
    EXPECT_TRUE(pop.isComplete());
    EXPECT_TRUE(pop.isActive());
    EXPECT_EQ(n.killed, 0);
    pop.restart();
    EXPECT_EQ(badge->transform().localScale(), Vec3(0.8f, 0.8f, 0.8f));
    frames(12);
    EXPECT_EQ(badge->transform().localScale(), Vec3(1.2f, 1.2f, 1.2f));
    frames(6);
    EXPECT_EQ(badge->transform().localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(n.completed, 2);
    pop.kill();
    EXPECT_EQ(n.killed, 1);
}

TEST_F(TweenControlTest, CompleteJumpsToTheEnd) {
    GameObject* o = make();
    GameObject* spin = make("spin");
    Counts n, endless;
    // With an odd number of yoyo loops the last one runs forwards, so the end is 3; an even number
    // would end at the start.
    Tween t = Tween::localMoveX(o, 3, 1.0f).setLoops(3, LoopType::Yoyo);
    Tween e = Tween::localMoveX(spin, 2, 0.5f).setLoops(-1, LoopType::Incremental);
    n.watch(t);
    endless.watch(e);
    frames(10);
    t.complete();
    e.complete();
    EXPECT_EQ(xOf(o), 3.0f);
    EXPECT_EQ(xOf(spin), 2.0f);  // the end of the loop it was in
    EXPECT_EQ(n.completed, 1);
    EXPECT_EQ(endless.completed, 1);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(e.isActive());
}

TEST_F(TweenControlTest, KillStopsWhereItIsUnlessAskedToComplete) {
    GameObject* a = make("a");
    GameObject* b = make("b");
    Counts na, nb;
    Tween ta = Tween::localMoveX(a, 1, 0.5f).setEase(Ease::Linear);
    Tween tb = Tween::localMoveX(b, 1, 0.5f).setEase(Ease::Linear);
    na.watch(ta);
    nb.watch(tb);
    frames(15);
    ta.kill();
    tb.kill(true);
    frames(30);
    EXPECT_NEAR(xOf(a), 0.5f, 1e-4f);
    EXPECT_EQ(na.completed, 0);
    EXPECT_EQ(na.killed, 1);
    EXPECT_EQ(xOf(b), 1.0f);
    EXPECT_EQ(nb.completed, 1);
    EXPECT_EQ(nb.killed, 1);
}

TEST_F(TweenControlTest, DeadHandlesDoNothing) {
    GameObject* o = make();
    Counts n;
    Tween done = Tween::localMoveX(o, 1, 0.1f);
    n.watch(done);
    frames(6);
    Tween next = Tween::localMoveX(o, 5, 0.5f).setEase(Ease::Linear);
    // One handle belongs to a tween that has ended, the other never had a tween. next moves the
    // same object, so a call that went astray would disturb it.
    for (Tween* h : {&done, new Tween()}) {
        h->setEase(Ease::InBounce).setLoops(-1).setDelay(3).onComplete([&] { n.completed += 100; });
        h->pause();
        h->restart();
        h->complete();
        h->kill(true);
        EXPECT_FALSE(h->isActive());
        EXPECT_EQ(h->elapsed(), 0.0);
        if (h != &done) delete h;
    }
    EXPECT_EQ(n.completed, 1);
    EXPECT_EQ(n.killed, 1);
    frames(30);
    EXPECT_EQ(xOf(o), 5.0f);  // the dead handle's calls reached no other tween
    EXPECT_FALSE(next.isActive());
}

TEST_F(TweenControlTest, KillAllStopsEverythingOnOneTargetOnly) {
    GameObject* a = make("a");
    GameObject* b = make("b");
    Graphic* g = a->addComponent<Graphic>();
    Counts n;
    Tween move = Tween::localMoveX(a, 1, 0.5f);
    n.watch(move);
    Tween::scale(a, 2.0f, 0.5f);
    Tween::sequence().append(Tween::localMoveY(a, 1, 0.5f));
    Tween::fade(g, 0, 0.5f);  // on the component, not the object
    Tween other = Tween::localMoveX(b, 1, 0.5f);
    frames(10);
    // The three are the move, the scale and the sequence. The move nested in the sequence is not
    // counted on its own, and the fade belongs to the component g.
    EXPECT_EQ(Tween::killAll(a, true), 3);
    EXPECT_EQ(a->transform().localPosition(), Vec3(1, 1, 0));
    EXPECT_EQ(a->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(n.completed, 1);
    EXPECT_EQ(Tween::killAll(g), 1);
    EXPECT_TRUE(other.isActive());
    EXPECT_EQ(Tween::killEverything(), 1);
    EXPECT_FALSE(other.isActive());
}

TEST_F(TweenControlTest, TimeScaleZeroFreezesScaledTweensOnly) {
    GameObject* scaled = make("scaled");
    GameObject* unscaled = make("unscaled");
    Tween::localMoveX(scaled, 1, 0.5f).setEase(Ease::Linear);
    Tween::localMoveX(unscaled, 1, 0.5f).setEase(Ease::Linear).setUnscaledTime();
    frames(6);
    Time::setTimeScale(0);
    frames(24);
    EXPECT_NEAR(xOf(scaled), 0.2f, 1e-4f);
    EXPECT_EQ(xOf(unscaled), 1.0f);
    // The first six frames gave 0.2. At half speed 24 frames count as 12, which brings the
    // movement to 18 of 30, or 0.6.
    Time::setTimeScale(0.5f);
    frames(24);
    EXPECT_NEAR(xOf(scaled), 0.6f, 1e-4f);
    Time::setTimeScale(1);
    frames(12);
    EXPECT_EQ(xOf(scaled), 1.0f);
}

}  // namespace
