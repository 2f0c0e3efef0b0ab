/*
 * Carries a run clock forward by frame time and steers it toward the music's position. Both
 * functions keep no state: the wait each one counts lives in the caller's reference argument and
 * must survive from frame to frame.
 */
#include "audio/MusicClock.h"

#include <algorithm>
#include <cmath>

namespace bw {

float MusicClock::advance(float passTime, float dt, float musicTime, float& behindSeconds) {
    const float step = std::max(dt, 0.0f);
    float clock = passTime + step;
    if (!std::isfinite(musicTime)) {
        behindSeconds = 0.0f;
        return clock;
    }
    float error = musicTime - clock;
    const float jump = kJumpFrames * step;
    if (error < -jump) {
        // The clock never goes back; a run that waited on the music for good would freeze.
        behindSeconds += step;
        return behindSeconds > kBehindHoldSeconds ? clock : passTime;
    }
    behindSeconds = 0.0f;
    if (error > jump) return musicTime;
    // The error is at least -2 steps here, so the pull takes back at most 0.6 of a step and the
    // clock still gains 0.4.
    clock += error * kCorrectionShare;
    return std::max(clock, passTime);
}

float MusicClock::fromStart(float dt, float musicTime, float& heldSeconds) {
    if (std::isfinite(musicTime) && musicTime > 0.0f) return musicTime;
    // Tested before adding, so the frame that crosses the limit still returns 0: with dt 0.06 the
    // results are 0, 0, then 0.06.
    if (heldSeconds < kStartHoldSeconds) {
        heldSeconds += std::max(dt, 0.0f);
        return 0.0f;
    }
    return std::max(dt, 0.0f);
}

}  // namespace bw
