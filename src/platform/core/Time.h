// Frame time and the engine clock. The window build measures real frame time
// (capped at 1/3 s); the headless build steps a fixed 1/fps, and its clock is
// the start time plus simulated time, so every test is deterministic.
#pragma once
#include <cstdint>

namespace bw {

class Time {
public:
    // Scaled duration of the current frame in seconds.
    static float deltaTime();
    // Unscaled duration of the current frame in seconds.
    static float unscaledDeltaTime();
    // Scaled seconds since the engine started.
    static double time();
    // Unscaled seconds since the engine started.
    static double realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float s);
    static int64_t frameCount();
};

class Clock {
public:
    // Milliseconds since 1970-01-01 00:00 UTC, from the engine's clock.
    static int64_t nowMs();
};

// The state behind Time and Clock, owned by the engine.
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
    bool fixedStep = true;
    int64_t startMs = 0;  // clock at start (headless) / real-clock offset
    void advance(float unscaledDt);
    int64_t nowMs() const;
};

}  // namespace bw
