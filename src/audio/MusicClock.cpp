#include "audio/MusicClock.h"

#include <algorithm>
#include <cmath>

namespace bw {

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

}  // namespace bw
