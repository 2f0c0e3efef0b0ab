/*
 * Checks how the animator moves through a state and what its tracks write to the nodes. Each test
 * builds small states from JSON, plays them at a coarse frame rate and compares the playhead, the
 * log or the driven transforms after a known number of frames. State time advances by frame length
 * times time scale times speed, and the expected figures rest on that. Restarting, unknown state
 * names and cross-fading are covered as well as the kinds of track.
 */
#include <cmath>
#include <string>
#include <vector>

#include "AnimatorFixture.h"
#include "platform/anim/AnimatorFloats.h"

using namespace bw;
using namespace bw::test;

namespace {

class AnimatorPlayback : public AnimatorFixture {};

// The cue at 0.62 s never falls on a frame end for steps of 0.05, 0.1 or 0.2 s, so rounding cannot
// shift it into a neighbouring frame.
const char* kTimed = R"({"name": "Timed", "length": 2, "events": [{"time": 0.62, "name": "cue"}]})";

struct SpeedCase {
    float speed;
    float timeScale;
    int64_t wantFrame;  // frame in which the cue at 0.62 s arrives; -1 never
};

// The frame that delivers the cue is the first whose end reaches 0.62 s of state time. At speed 2
// a frame covers 0.2 s, so the fourth, from 0.6 to 0.8, has it; at speed 0.5 it is the thirteenth,
// from 0.6 to 0.65.
TEST_F(AnimatorPlayback, SpeedAndTimeScaleDecideWhenAnEventArrives) {
    const SpeedCase cases[] = {
        {1.0f, 1.0f, 7},    // 0.6 < 0.62 <= 0.7
        {2.0f, 1.0f, 4},    // 0.2 a frame
        {0.5f, 1.0f, 13},   // 0.05 a frame
        {2.0f, 0.5f, 7},    // scaled game time counts
        {0.0f, 1.0f, -1},   // frozen
        {-3.0f, 1.0f, -1},  // negative reads as frozen
    };
    for (const auto& c : cases) {
        startEngine(10);
        // Set for every row, including those at 1, so that no case depends on the scale the
        // previous one used.
        Time::setTimeScale(c.timeScale);
        auto* node = GameObject::create("n");
        auto* log = node->addComponent<EventLog>();
        auto* a = animatorWith(node, {kTimed});
        a->setSpeed(c.speed);
        a->play("Timed");
        // Long enough for the slowest moving row, which covers 1.5 s, so a missing cue in the
        // frozen rows is not just a late one.
        frames(30);
        if (c.wantFrame < 0) {
            EXPECT_TRUE(log->got.empty()) << "speed " << c.speed;
            EXPECT_FLOAT_EQ(a->normalizedTime(), 0) << "speed " << c.speed;
        } else {
            // Must stop the test on failure, because the next line reads the first entry.
            ASSERT_EQ(log->got.size(), 1u) << "speed " << c.speed;
            EXPECT_EQ(log->got[0].frame, c.wantFrame) << "speed " << c.speed << " scale " << c.timeScale;
        }
        engine_.reset();
    }
}

TEST_F(AnimatorPlayback, ChangingSpeedMidwayChangesOnlyTheRest) {
    startEngine(10);
    auto* node = GameObject::create("n");
    auto* log = node->addComponent<EventLog>();
    auto* a = animatorWith(node, {kTimed});
    a->play("Timed");
    a->setSpeed(2);
    frames(2);  // 0.4 s of state time
    EXPECT_NEAR(a->stateTime(), 0.4f, 1e-5);
    a->setSpeed(0.5f);
    frames(4);  // 0.6
    EXPECT_TRUE(log->got.empty());
    frames(1);  // 0.65
    EXPECT_EQ(log->count("cue"), 1);
    EXPECT_NEAR(a->normalizedTime(), 0.325f, 1e-5);
}

TEST_F(AnimatorPlayback, PlayRestartsAStateAndCanStartPartWay) {
    startEngine(4);
    auto* node = GameObject::create("n");
    auto* log = node->addComponent<EventLog>();
    auto* a = animatorWith(node, {R"({"name": "Hit", "length": 1, "events": [
        {"time": 0, "name": "first"}, {"time": 0.3, "name": "early"}, {"time": 0.5, "name": "mid"}]})"});
    a->play("Hit");
    frames(2);
    EXPECT_EQ(log->count("first"), 1);
    // Playing the state that is already running starts it over. The time reads 0 at once, before
    // another frame has passed, and the event at 0 fires again.
    a->play("Hit");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0);
    frames(2);
    EXPECT_EQ(log->count("first"), 2);
    EXPECT_EQ(log->count("early"), 2);

    // Cleared so that the counts below belong to the third run alone.
    log->got.clear();
    // The second argument is a share of the length, as normalizedTime shows; with a 1 s state it
    // is also the time in seconds. Events before the starting point are skipped, not caught up.
    a->play("Hit", 0.5f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
    frames(1);
    EXPECT_EQ(log->count("first") + log->count("early"), 0);
    EXPECT_EQ(log->count("mid"), 1);  // the start instant is included
}

TEST_F(AnimatorPlayback, UnknownStatesAreLoggedAndLeaveTheCurrentOnePlaying) {
    startEngine(4);
    auto* node = GameObject::create("car");
    auto* a = animatorWith(node, {R"({"name": "Idle", "length": 1, "loop": true})"});
    a->play("Idle");
    frames(1);
    // Opened after the setup, so the count of two covers just the two failing calls.
    LogCapture log;
    a->play("Car_rebirth");
    a->crossFade("Nope", 0.2f);
    EXPECT_EQ(log.count("no state"), 2);
    EXPECT_TRUE(log.contains("Car_rebirth"));
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_TRUE(a->isPlaying());
    frames(1);
    // Two frames of 0.25 s in a 1 s state: the failed calls neither restarted it nor held it up.
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-5);
    // Unlike a state that runs out, stop() also clears the current name.
    a->stop();
    EXPECT_EQ(a->currentState(), "");
    EXPECT_FALSE(a->isPlaying());
}

struct EulerCase {
    float from, to;
    int frame;  // at 4 frames per second over a 1 s state
    // Forward is used instead of the angle because the angle read back is wrapped, so 0 and 360
    // would look alike there. The turn is about y alone, so x and z are enough.
    Vec3 wantForward;
};

// Angles are interpolated as numbers, without looking for the shorter way. Half way from 350 to
// 370 is 360, which faces forward, but half way from 350 to 10 is 180, which faces back. Anyone
// writing keys picks the direction by the numbers.
TEST_F(AnimatorPlayback, EulerTracksTurnThroughWholeTurnsAsPlainNumbers) {
    const EulerCase cases[] = {
        {0, 360, 1, {1, 0, 0}},    // 90
        {0, 360, 2, {0, 0, -1}},   // 180
        {0, 360, 3, {-1, 0, 0}},   // 270
        {0, 360, 4, {0, 0, 1}},    // a full turn back to the start
        {350, 370, 2, {0, 0, 1}},  // crosses 0 the short way
        {350, 10, 2, {0, 0, -1}},  // goes the long way, through 180
    };
    for (const auto& c : cases) {
        startEngine(4);
        auto* node = GameObject::create("car");
        auto* body = GameObject::create("body", node);
        char json[256];
        // The JSON gives no length, so the state lasts until its last key at 1 s. Both numbers go
        // in as %g, which writes 370 as plain 370.
        std::snprintf(json, sizeof json,
                      R"({"name": "Spin", "tracks": [{"path": "body", "prop": "rotation",
                          "keys": [[0, 0, %g, 0], [1, 0, %g, 0]]}]})",
                      c.from, c.to);
        auto* a = animatorWith(node, {json});
        a->play("Spin");
        frames(c.frame);
        Vec3 f = body->transform().forward();
        EXPECT_NEAR(f.x, c.wantForward.x, 1e-4) << c.from << "->" << c.to << " frame " << c.frame;
        EXPECT_NEAR(f.z, c.wantForward.z, 1e-4) << c.from << "->" << c.to << " frame " << c.frame;
        float yaw = body->transform().localEulerAngles().y;
        EXPECT_GE(yaw, 0.0f);
        EXPECT_LT(yaw, 360.0f);
        engine_.reset();
    }
}

// The track asks for linear interpolation, but being on or off has no middle, so it holds each key
// until the next. The key at 0.5 already counts in the frame that ends there.
TEST_F(AnimatorPlayback, ActiveTracksSwitchChildrenOnAndOffAtTheirKeys) {
    startEngine(8);
    auto* node = GameObject::create("car");
    auto* spark = GameObject::create("spark", GameObject::create("fx", node));
    auto* a = animatorWith(node, {R"({"name": "Hit", "length": 1, "tracks": [{"path": "fx/spark", "prop": "active",
        "interp": "linear", "keys": [[0, 1], [0.5, 0], [0.75, 1]]}]})"});
    // Switched off beforehand, so that the first true in the list must come from the track.
    spark->setActive(false);
    a->play("Hit");
    std::vector<bool> seen;
    for (int i = 0; i < 7; ++i) {
        frames(1);
        seen.push_back(spark->activeSelf());
    }
    //                 0.125  0.25  0.375  0.5    0.625  0.75  0.875
    std::vector<bool> want = {true, true, true, false, false, true, true};
    EXPECT_EQ(seen, want);
}

// The linear track goes from 0 to 4 in 1 s, giving 1 and 2 after one and two frames. The step
// track stays at 0 until its key at 0.5. An empty path means the animator's own node.
TEST_F(AnimatorPlayback, FloatTracksWriteTheNodesMaterialFloats) {
    startEngine(4);
    auto* node = GameObject::create("road");
    auto* tunnel = GameObject::create("BlackTunnel", node);
    auto* a = animatorWith(node, {R"({"name": "Ramp", "tracks": [
        {"path": "BlackTunnel", "prop": "float:_Speed", "keys": [[0, 0], [1, 4]]},
        {"path": "", "prop": "float:_Glow", "interp": "step", "keys": [[0, 0], [0.5, 1]]}]})"});
    a->play("Ramp");
    frames(1);
    // The test adds no such component, so it is looked up after the first frame, when the animator
    // has had to create it in order to write the value.
    auto* floats = tunnel->getComponent<AnimatorFloats>();
    ASSERT_NE(floats, nullptr);
    EXPECT_FLOAT_EQ(floats->get("_Speed"), 1);
    EXPECT_FLOAT_EQ(node->getComponent<AnimatorFloats>()->get("_Glow"), 0);
    frames(1);
    EXPECT_FLOAT_EQ(floats->get("_Speed"), 2);
    EXPECT_FLOAT_EQ(node->getComponent<AnimatorFloats>()->get("_Glow"), 1);
    // A name that no track has written gives back the caller's fallback.
    EXPECT_FLOAT_EQ(floats->get("_Missing", -1), -1);
}

// Each state has a single key per track and so holds one pose, which leaves the fade as the only
// thing that moves. One frame is a quarter of the 1 s fade: x is 2.5, z is -1 and the yaw 22.5.
TEST_F(AnimatorPlayback, CrossFadeBlendsFromTheCurrentPoseOverItsDuration) {
    startEngine(4);
    auto* node = GameObject::create("camera");
    auto* a = animatorWith(
        node,
        {
            R"({"name": "Near", "loop": true, "length": 1, "tracks": [{"path": "", "prop": "position", "keys": [[0, 0, 0, 0]]},
            {"path": "", "prop": "rotation", "keys": [[0, 0, 0, 0]]}]})",
            R"({"name": "Far", "loop": true, "length": 1, "tracks": [{"path": "", "prop": "position", "keys": [[0, 10, 0, -4]]},
            {"path": "", "prop": "rotation", "keys": [[0, 0, 90, 0]]}]})"});
    a->play("Near");
    frames(1);
    a->crossFade("Far", 1.0f);
    frames(1);
    EXPECT_NEAR(node->transform().localPosition().x, 2.5f, 1e-4);
    EXPECT_NEAR(node->transform().localPosition().z, -1.0f, 1e-4);
    EXPECT_NEAR(node->transform().localEulerAngles().y, 22.5f, 1e-2);
    frames(3);
    // Compared exactly: once the fade is over nothing of the old pose may remain in the position.
    EXPECT_EQ(node->transform().localPosition(), (Vec3{10, 0, -4}));
    EXPECT_NEAR(node->transform().localEulerAngles().y, 90.0f, 1e-3);
    EXPECT_EQ(a->currentState(), "Far");
}

}  // namespace
