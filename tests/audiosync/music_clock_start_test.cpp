// The run clock at a song's start waits for the device's first samples, for a
// bounded time, then leaves with the music.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/MusicClock.h"

namespace bw {
namespace {

TEST(MusicClockStart, WaitsForTheFirstSamplesThenLeavesWithTheMusic) {
    constexpr float dt = 1.0f / 60;
    struct Case {
        const char* name;
        float musicTime, heldBefore, expected, heldAfter;
    };
    const Case cases[] = {
        {"nothing played yet: wait at 0", 0.0f, 0.0f, 0.0f, dt},
        {"no position to read: wait as well", NAN, 0.05f, 0.0f, 0.05f + dt},
        {"first block played: take its position", 0.004f, 0.05f, 0.004f, 0.05f},
        {"waited long enough: run on frame time", 0.0f, MusicClock::kStartHoldSeconds, dt,
         MusicClock::kStartHoldSeconds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float held = c.heldBefore;
        EXPECT_FLOAT_EQ(MusicClock::fromStart(dt, c.musicTime, held), c.expected);
        EXPECT_FLOAT_EQ(held, c.heldAfter);
    }
    // A device that never plays holds the run for a bounded number of frames only.
    float held = 0, clock = 0;
    int frames = 0;
    while (clock <= 0.0f && frames < 1000) clock = MusicClock::fromStart(dt, 0.0f, held), ++frames;
    EXPECT_LE(frames, static_cast<int>(std::ceil(MusicClock::kStartHoldSeconds / dt)) + 1);
}

}  // namespace
}  // namespace bw
