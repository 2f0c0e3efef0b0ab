/*
 * Computes the next clock value from the caller's numbers alone; the wait at a song's start is
 * kept in the caller's heldSeconds.
 */
#include "audio/MusicClock.h"

#include <algorithm>
#include <cmath>

namespace bw {

// From 10 with dt 0.02 and music at 10.03, the error 0.01 gives 10.023.
float MusicClock::advance(float passTime, float dt, float musicTime) {
    float clock = passTime + dt;
    if (!std::isfinite(musicTime)) return clock;
    float error = musicTime - clock;
    if (std::fabs(error) > kJumpFrames * std::max(dt, 0.0f))
        clock = musicTime;
    else
        clock += error * kCorrectionShare;
    return std::max(clock, passTime);
}

float MusicClock::fromStart(float dt, float musicTime, float& heldSeconds) {
    if (std::isfinite(musicTime) && musicTime > 0.0f) return musicTime;
    if (heldSeconds < kStartHoldSeconds) {
        heldSeconds += std::max(dt, 0.0f);
        return 0.0f;
    }
    return std::max(dt, 0.0f);
}

}  // namespace bw
