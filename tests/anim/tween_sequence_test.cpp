/*
 * Lays tweens, pauses and callbacks out on one timeline and checks on which step each part acts
 * and what value it leaves. Appended parts follow one another and start from the value the last
 * one left, joined parts share the start of the part before, and inserted ones sit at a given
 * time. Steps last 1/60 s, so 0.1 s is step 6. The tests also loop sequences forwards and back,
 * nest them, and check that a playing sequence takes no more parts and that its parts cannot be
 * stopped on their own.
 */
#include <vector>

#include "TweenFixture.h"
#include "platform/core/Log.h"

using namespace bw;
using bw::test::TweenFixture;

namespace {

using TweenSequenceTest = TweenFixture;

float scaleOf(GameObject* o) { return o->transform().localScale().x; }
float xOf(GameObject* o) { return o->transform().localPosition().x; }

// The screen pop-in: from 0 up to 1.1 in 0.3 s, then settling to 1.0 in 0.1 s.
TEST_F(TweenSequenceTest, PopInHitsBothKeyframesOnTheirFrames) {
    GameObject* panel = make();
    panel->transform().setLocalScale({0, 0, 0});
    int completedAt = -1, frame = 0;
    Tween::sequence()
        .append(Tween::scale(panel, {1.1f, 1.1f, 1.1f}, 0.3f))
        .append(Tween::scale(panel, {1, 1, 1}, 0.1f))
        .onComplete([&] { completedAt = frame; });
    // Index 0 is the start scale, so s[18] is the value after 0.3 s and s[24] the one after 0.4 s.
    // Both are compared exactly: the step that ends a part shows its goal and nothing of the next
    // part.
    std::vector<float> s{0};
    for (frame = 1; frame <= 30; ++frame) {
        frames(1);
        s.push_back(scaleOf(panel));
    }
    EXPECT_EQ(s[18], 1.1f);
    EXPECT_EQ(s[24], 1.0f);
    for (int i = 1; i <= 18; ++i) EXPECT_GT(s[i], s[i - 1]) << "frame " << i;
    for (int i = 19; i <= 24; ++i) EXPECT_LT(s[i], s[i - 1]) << "frame " << i;
    EXPECT_EQ(s[30], 1.0f);
    EXPECT_EQ(completedAt, 24);
    EXPECT_EQ(panel->transform().localScale(), Vec3(1, 1, 1));
}

// The screen close: up to 1.2 in 0.1 s, down to 0 in 0.2 s, then the screen is destroyed.
TEST_F(TweenSequenceTest, CloseRunsItsCallbackAfterPointThreeSecondsWithTheScaleAtZero) {
    GameObject* panel = make();
    int frame = 0, calledAt = -1, appendedAt = -1;
    float scaleSeen = -1;
    Tween::sequence()
        .append(Tween::scale(panel, {1.2f, 1.2f, 1.2f}, 0.1f))
        .append(Tween::scale(panel, {0, 0, 0}, 0.2f))
        .appendCallback([&] { appendedAt = frame; })
        .onComplete([&] {
            calledAt = frame;
            scaleSeen = scaleOf(panel);
            GameObject::destroy(panel);
        });
    for (frame = 1; frame <= 20; ++frame) frames(1);
    // 0.1 s and 0.2 s are 6 and 12 steps, so both callbacks run on step 18, and the completion
    // already sees the final 0. It destroys the sequence's own target, and the two steps left must
    // still run.
    EXPECT_EQ(calledAt, 18);
    EXPECT_EQ(appendedAt, 18);
    EXPECT_EQ(scaleSeen, 0.0f);
}

TEST_F(TweenSequenceTest, JoinInsertIntervalAndCallbacksKeepTheirTimes) {
    GameObject* o = make();
    int frame = 0, earlyAt = -1, lateAt = -1, doneAt = -1;
    // The move and the joined scale fill 0 to 0.5 s, the pause runs to 0.75 s, and the callback
    // appended there is due on step 45. The insert covers 0.25 s to 0.5 s and does not push the
    // end back; the callback at 0.1 s is due on step 6.
    Tween::sequence()
        .append(Tween::localMoveX(o, 1, 0.5f).setEase(Ease::Linear))
        .join(Tween::scale(o, 2.0f, 0.5f))
        .appendInterval(0.25f)
        .appendCallback([&] { lateAt = frame; })
        .insert(0.25f, Tween::localMoveY(o, 3, 0.25f))
        .insertCallback(0.1f, [&] { earlyAt = frame; })
        .onComplete([&] { doneAt = frame; });
    for (frame = 1; frame <= 15; ++frame) frames(1);
    EXPECT_NEAR(xOf(o), 0.5f, 1e-4f);                   // the first item runs alone here
    EXPECT_EQ(o->transform().localPosition().y, 0.0f);  // the inserted one has not begun
    for (; frame <= 30; ++frame) frames(1);
    EXPECT_EQ(o->transform().localPosition(), Vec3(1, 3, 0));
    EXPECT_EQ(o->transform().localScale(), Vec3(2, 2, 2));
    for (; frame <= 50; ++frame) frames(1);
    EXPECT_EQ(earlyAt, 6);
    EXPECT_EQ(lateAt, 45);
    EXPECT_EQ(doneAt, 45);
}

TEST_F(TweenSequenceTest, SequencesNestAndEachPartStartsWhereTheLastEnded) {
    GameObject* o = make();
    int frame = 0, firstDone = -1, secondDone = -1, outerDone = -1;
    TweenSequence first = Tween::sequence();
    first.append(Tween::localMoveX(o, 1, 0.5f).setEase(Ease::Linear)).onComplete([&] { firstDone = frame; });
    TweenSequence second = Tween::sequence();
    second.append(Tween::localMoveX(o, 2, 0.5f).setEase(Ease::Linear)).onComplete([&] { secondDone = frame; });
    // Both inner sequences count as parts of 30 steps and keep their own completion callbacks; the
    // last move adds 15, which makes 75. Halfway through the second, on step 45, x is halfway from
    // 1 to 2.
    Tween::sequence().append(first).append(second).append(Tween::localMoveX(o, 0, 0.25f)).onComplete([&] {
        outerDone = frame;
    });
    std::vector<float> x{0};
    for (frame = 1; frame <= 80; ++frame) {
        frames(1);
        x.push_back(xOf(o));
    }
    EXPECT_EQ(x[30], 1.0f);
    EXPECT_NEAR(x[45], 1.5f, 1e-4f);
    EXPECT_EQ(x[60], 2.0f);
    EXPECT_EQ(x[75], 0.0f);
    EXPECT_EQ(firstDone, 30);
    EXPECT_EQ(secondDone, 60);
    EXPECT_EQ(outerDone, 75);
}

TEST_F(TweenSequenceTest, RestartLoopsRewindEveryItemToItsStart) {
    GameObject* o = make();
    o->transform().setLocalScale({0, 0, 0});
    int marks = 0, middles = 0, loopsDone = 0, completed = 0;
    Tween::sequence()
        .append(Tween::scale(o, 1.0f, 0.25f).setEase(Ease::Linear))
        .append(Tween::scale(o, 0.5f, 0.25f).setEase(Ease::Linear))
        .join(Tween::localMoveY(o, 1, 0.25f))
        .insertCallback(0.25f, [&] { ++middles; })
        .appendCallback([&] { ++marks; })
        .setLoops(3, LoopType::Restart)
        .onLoopComplete([&] { ++loopsDone; })
        .onComplete([&] { ++completed; });
    frames(30);
    EXPECT_EQ(scaleOf(o), 0.5f);
    EXPECT_EQ(o->transform().localPosition().y, 1.0f);
    frames(3);  // 0.05 s into the second loop: everything is back at its start
    // Three steps of the 15 that take the scale from 0 to 1 give 3/15, so 0.2. The joined move,
    // which starts at 0.25 s, has to be back at 0 before its turn comes.
    EXPECT_NEAR(scaleOf(o), 0.2f, 1e-4f);
    EXPECT_EQ(o->transform().localPosition().y, 0.0f);
    // 30, 3 and 57 steps make 90, exactly three loops of 30.
    frames(57);
    EXPECT_EQ(scaleOf(o), 0.5f);
    EXPECT_EQ(marks, 3);
    EXPECT_EQ(middles, 3);  // the rewind itself runs no callbacks
    EXPECT_EQ(loopsDone, 3);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenSequenceTest, YoyoPlaysTheItemsBackwardsToTheStart) {
    GameObject* o = make();
    Tween::sequence()
        .append(Tween::localMoveX(o, 1, 0.25f).setEase(Ease::Linear))
        .append(Tween::localMoveY(o, 1, 0.25f).setEase(Ease::Linear))
        .setLoops(2, LoopType::Yoyo);
    frames(30);
    EXPECT_EQ(o->transform().localPosition(), Vec3(1, 1, 0));
    frames(15);  // halfway back: y has gone back to 0, x not yet moved
    EXPECT_EQ(o->transform().localPosition(), Vec3(1, 0, 0));
    frames(15);
    EXPECT_EQ(o->transform().localPosition(), Vec3(0, 0, 0));
}

TEST_F(TweenSequenceTest, LayoutIsFixedOnceItPlays) {
    LogCapture log;
    GameObject* o = make();
    Tween alone = Tween::localMoveY(o, 5, 0.5f).setEase(Ease::Linear);
    TweenSequence seq = Tween::sequence();
    seq.append(Tween::localMoveX(o, 1, 0.5f).setEase(Ease::Linear));
    frames(1);
    seq.append(Tween::scale(o, 3.0f, 0.1f));  // too late: the sequence plays
    TweenSequence other = Tween::sequence();
    other.append(alone);  // refused: it already plays on its own
    frames(29);
    EXPECT_EQ(xOf(o), 1.0f);
    EXPECT_EQ(o->transform().localPosition().y, 5.0f);
    // The refused scale would have kept the sequence going for 6 more steps; it ends on step 30
    // with its one part. The lone tween, refused by the other sequence, still reached 5 by itself.
    EXPECT_FALSE(seq.isActive());
    EXPECT_TRUE(log.contains("TweenSequence.append: the sequence already plays"));
    EXPECT_TRUE(log.contains("TweenSequence.append: the tween already plays"));
}

TEST_F(TweenSequenceTest, PartsAreControlledThroughTheirSequenceOnly) {
    LogCapture log;
    GameObject* o = make();
    Tween part = Tween::localMoveX(o, 1, 0.5f);
    Tween endless = Tween::localMoveY(o, 1, 0.5f).setLoops(-1);
    Tween::sequence().append(part).append(endless);
    // The kill is logged and ignored, so x still reaches 1. The endless part is cut to a single
    // pass of 30 steps, since otherwise the sequence could never end; 30 and 30 make the 60 steps
    // below.
    part.kill();
    frames(60);  // the endless part plays once: the sequence ends
    EXPECT_EQ(o->transform().localPosition(), Vec3(1, 1, 0));
    EXPECT_EQ(Tween::liveCount(), 0);
    EXPECT_TRUE(log.contains("Tween.kill: the tween plays inside a sequence"));
    EXPECT_TRUE(log.contains("an endless tween plays once inside a sequence"));
}

}  // namespace
