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

    // Longest the run clock waits for music that sits behind it (a device that
    // stalls for a moment); past that the run goes on at frame time.
    static constexpr float kBehindHoldSeconds = 0.5f;

    // passTime advanced by dt, then pulled toward musicTime by kCorrectionShare of
    // the error, or set to it when the music is more than kJumpFrames frames ahead;
    // never below passTime. Music more than kJumpFrames frames behind holds the
    // clock while `behindSeconds` (counting that wait) stays within
    // kBehindHoldSeconds, and lets it run on frame time after.
    static float advance(float passTime, float dt, float musicTime, float& behindSeconds);

    // Longest the run clock waits at 0 for a just-started song's first samples.
    static constexpr float kStartHoldSeconds = 0.1f;
    // The run clock after a frame of dt from 0: it stays at 0 until the device has
    // played the song's first samples, then takes the music's position, so car and
    // song leave together. `heldSeconds` counts the wait; once it reaches
    // kStartHoldSeconds the clock runs on frame time.
    static float fromStart(float dt, float musicTime, float& heldSeconds);
};

}  // namespace bw
