// Keeps a run clock with the music. Frame times and the audio device's clock
// drift apart over a song; the car must stay on the beat the player hears.
#pragma once

namespace bw {

class MusicClock {
public:
    // Share of the remaining error taken back each frame: enough to follow a
    // device whose callbacks come late in runs (the heard rate then differs from
    // the frame clock for a while), small enough that the device's block-sized
    // position steps never show as a stutter.
    static constexpr float kCorrectionShare = 0.3f;
    // An error beyond this many frames is a jump (a seek, a stall), not drift.
    static constexpr float kJumpFrames = 2.0f;

    // passTime advanced by dt, then pulled toward musicTime by kCorrectionShare of
    // the error, or set to it when the error exceeds kJumpFrames frames; never
    // below passTime.
    static float advance(float passTime, float dt, float musicTime);
};

}  // namespace bw
