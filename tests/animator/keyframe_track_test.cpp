/*
 * Tests keyframe tracks, the states that hold them and the playhead on their own, without an
 * engine or nodes. Tracks are filled key by key or read from JSON and then sampled at chosen
 * times. The JSON tests separate two levels of strictness: a malformed track is refused with a
 * message, while a state drops its bad parts, logs them and keeps the rest. The last test bounds
 * the work of one huge time step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/AnimatorPlayhead.h"
#include "platform/anim/AnimatorState.h"
#include "platform/anim/KeyframeTrack.h"
#include "platform/core/Log.h"

using namespace bw;

namespace {

// addKey takes a pointer to as many floats as the track has dimensions. A float track has one, so
// the address of the single value is enough.
KeyframeTrack floatTrack(TrackInterp interp, const std::vector<std::pair<float, float>>& keys) {
    KeyframeTrack t("", TrackProperty::Float, "_V", interp);
    for (auto& [time, v] : keys) t.addKey(time, &v);
    return t;
}

// The starting value is one that no case expects, so a sample() that wrote nothing would fail
// visibly.
float at(const KeyframeTrack& t, float time) {
    float v = -999;
    t.sample(time, &v);
    return v;
}

// `what` names the rule a row stands for and is printed when the row fails.
struct SampleCase {
    const char* what;
    TrackInterp interp;
    std::vector<std::pair<float, float>> keys;
    float time;
    float want;
};

// The smooth figures fit a cubic that is flat at the first and last key and, at a middle key, has
// the slope between its neighbours. For `rising` that slope is (30 - 0) / 2 = 15, so half way
// through the first segment gives 5 - 15/8 = 3.125 and through the second 20 + 15/8 = 21.875.
TEST(KeyframeTrack, SamplesAtKeysBetweenAndBeyond) {
    // Segments of unequal length, so the share must be taken within the segment: 1.5 is a quarter
    // of the way from 1 to 3, giving 7.5.
    const std::vector<std::pair<float, float>> tent = {{0, 0}, {1, 10}, {3, 0}};
    const std::vector<std::pair<float, float>> rising = {{0, 0}, {1, 10}, {2, 30}};
    // Two keys at time 1 make a sudden jump. The one added later holds from that instant on, so
    // sorting has to keep keys of equal time in the order they were added.
    const std::vector<std::pair<float, float>> jump = {{0, 0}, {1, 0}, {1, 5}, {2, 5}};
    const SampleCase cases[] = {
        {"linear before the first key holds it", TrackInterp::Linear, tent, -1, 0},
        {"linear at a key", TrackInterp::Linear, tent, 1, 10},
        {"linear rising half way", TrackInterp::Linear, tent, 0.5f, 5},
        {"linear falling a quarter of a longer segment", TrackInterp::Linear, tent, 1.5f, 7.5f},
        {"linear at the last key", TrackInterp::Linear, tent, 3, 0},
        {"linear after the last key holds it", TrackInterp::Linear, tent, 9, 0},
        {"step holds the earlier key", TrackInterp::Step, tent, 0.99f, 0},
        {"step takes the key at its time", TrackInterp::Step, tent, 1, 10},
        {"step just before the last key", TrackInterp::Step, tent, 2.99f, 10},
        {"smooth passes through keys", TrackInterp::Smooth, rising, 1, 10},
        {"smooth first segment bends toward the later slope", TrackInterp::Smooth, rising, 0.5f, 3.125f},
        {"smooth last segment flattens at the end", TrackInterp::Smooth, rising, 1.5f, 21.875f},
        {"smooth with two keys eases in and out", TrackInterp::Smooth, {{0, 0}, {1, 1}}, 0.25f, 0.15625f},
        {"two keys at one time jump: before", TrackInterp::Linear, jump, 0.999f, 0},
        {"two keys at one time jump: at", TrackInterp::Linear, jump, 1, 5},
        {"one key holds everywhere", TrackInterp::Linear, {{2, 7}}, 0, 7},
    };
    for (const auto& c : cases) {
        auto t = floatTrack(c.interp, c.keys);
        EXPECT_NEAR(at(t, c.time), c.want, 1e-4) << c.what;
    }
}

TEST(KeyframeTrack, KeysAddedOutOfOrderAreSortedAndVectorsInterpolatePerAxis) {
    KeyframeTrack t("body", TrackProperty::Position);
    const float late[3] = {10, -20, 4};
    const float early[3] = {0, 0, 2};
    t.addKey(2, late);
    t.addKey(0, early);
    float v[3];
    t.sample(0.5f, v);
    EXPECT_FLOAT_EQ(v[0], 2.5f);
    EXPECT_FLOAT_EQ(v[1], -5);
    EXPECT_FLOAT_EQ(v[2], 2.5f);
    EXPECT_EQ(t.dims(), 3);
    EXPECT_FLOAT_EQ(t.lastTime(), 2);
}

// The constructor replaces the requested linear mode. Linear sampling at 0.9 would give 0.1, which
// is neither on nor off.
TEST(KeyframeTrack, ActiveTracksAlwaysStep) {
    KeyframeTrack t("fx", TrackProperty::Active, "", TrackInterp::Linear);
    const float on = 1, off = 0;
    t.addKey(0, &on);
    t.addKey(1, &off);
    EXPECT_EQ(t.interp(), TrackInterp::Step);
    float v;
    t.sample(0.9f, &v);
    EXPECT_EQ(v, 1);
}

TEST(KeyframeTrack, ReadsJsonAndRejectsMalformedTracks) {
    std::string error;
    auto ok = KeyframeTrack::fromJson(
        nlohmann::json::parse(
            R"({"path": "a/b", "prop": "float:_Cutoff", "interp": "step", "keys": [[0, 1], [1, 2]]})"),
        &error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->path(), "a/b");
    EXPECT_EQ(ok->property(), TrackProperty::Float);
    EXPECT_EQ(ok->floatName(), "_Cutoff");
    EXPECT_EQ(ok->interp(), TrackInterp::Step);
    EXPECT_EQ(ok->keyCount(), 2u);

    // In order: an unknown property, a float without a name, too few numbers for a position, a
    // value that is not a number, an unknown interpolation, no keys, a missing key list, and JSON
    // that is not an object.
    const char* bad[] = {
        R"({"prop": "colour", "keys": [[0, 1]]})",
        R"({"prop": "float:", "keys": [[0, 1]]})",
        R"({"prop": "position", "keys": [[0, 1]]})",
        R"({"prop": "position", "keys": [[0, 1, 2, "x"]]})",
        R"({"prop": "scale", "interp": "bouncy", "keys": [[0, 1, 1, 1]]})",
        R"({"prop": "active", "keys": []})",
        R"({"prop": "active"})",
        R"([1, 2])",
    };
    for (const char* text : bad) {
        // Emptied each time, so that a message left by the previous text cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(KeyframeTrack::fromJson(nlohmann::json::parse(text), &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(AnimatorState, KeepsGoodPartsOfAStateAndSizesItToItsContent) {
    // There is no fixture here to silence the log, so the test turns stderr off itself and back on
    // at the end. The capture still sees the messages.
    Log::setStderr(false);
    LogCapture log;
    auto s = AnimatorState::fromJson(nlohmann::json::parse(R"({"name": "Roll",
        "tracks": [{"path": "x", "prop": "rotation", "keys": [[0, 0, 0, 0], [0.8, 0, 0, 360]]},
                   {"path": "y", "prop": "wobble", "keys": [[0, 1]]}],
        "events": [{"time": 1.2, "name": "fangunLuoDi"}, {"time": 0.3}, {"time": 0.1, "name": "luodi", "arg": 2}]})"),
                                     "", "Animations/Test");
    ASSERT_TRUE(s);
    // The track with the unknown property is left out, and so is the event without a name: the two
    // skipped entries counted below. The remaining events are sorted by time, which puts luodi at
    // 0.1 first although it comes last in the JSON.
    EXPECT_EQ(s->tracks().size(), 1u);
    ASSERT_EQ(s->events().size(), 2u);
    EXPECT_EQ(s->events()[0].name, "luodi");
    EXPECT_EQ(s->events()[0].arg, 2);
    EXPECT_EQ(s->events()[1].arg, 0);
    // The last key is at 0.8, so the later of the two decides; otherwise the event at 1.2 would
    // lie beyond the end.
    EXPECT_FLOAT_EQ(s->length(), 1.2f);  // no length given: the last event
    EXPECT_FALSE(s->loop());
    EXPECT_TRUE(log.contains("Animations/Test"));
    EXPECT_TRUE(log.contains("wobble"));
    EXPECT_EQ(log.count("skipped"), 2);
    Log::setStderr(true);
}

// A step of 1000 s over a loop of a millionth of a second would be a billion passes, with a window
// stored for each. The cap limits that, and the time must still end up inside the loop so that the
// next advance starts from a valid place.
TEST(AnimatorPlayhead, ARunawayJumpOverATinyLoopStopsAtTheCap) {
    AnimatorPlayhead p;
    p.start(1e-6, true, 0);
    std::vector<AnimatorPlayhead::Window> windows;
    EXPECT_FALSE(p.advance(1000.0, windows));
    EXPECT_EQ(windows.size(), static_cast<size_t>(AnimatorPlayhead::kMaxPassesPerAdvance));
    EXPECT_GE(p.time(), 0.0);
    EXPECT_LT(p.time(), 1e-6);
}

}  // namespace
