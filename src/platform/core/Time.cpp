/*
 * Holds the frame clock and the static calls that read it from the live engine. advance() moves
 * scaled and unscaled time on together once per call; without an engine the times read zero, the
 * scale reads 1 and Clock uses the system clock.
 */
#include "platform/core/Time.h"

#include <chrono>
#include <cmath>

#include "platform/core/Engine.h"

namespace bw {

static int64_t systemMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void TimeState::advance(float unscaledDt) {
    unscaledDeltaTime = unscaledDt;
    deltaTime = unscaledDt * timeScale;
    unscaledTime += unscaledDt;
    time += deltaTime;
    ++frameCount;
}

int64_t TimeState::nowMs() const {
    // Built on unscaled time, so a time scale of 0 does not stop this clock: startMs 1000 after
    // 0.5 s gives 1500.
    if (fixedStep) return startMs + std::llround(unscaledTime * 1000.0);
    return systemMs();
}

static TimeState* ts() {
    auto* e = Engine::currentOrNull();
    return e ? &e->timeState() : nullptr;
}

float Time::deltaTime() { return ts() ? ts()->deltaTime : 0; }
float Time::unscaledDeltaTime() { return ts() ? ts()->unscaledDeltaTime : 0; }
double Time::time() { return ts() ? ts()->time : 0; }
double Time::realtimeSinceStartup() { return ts() ? ts()->unscaledTime : 0; }
float Time::timeScale() { return ts() ? ts()->timeScale : 1; }
void Time::setTimeScale(float s) {
    // Negative scales are held at 0, so scaled time never runs backwards. The new scale counts
    // from the next advance().
    if (ts()) ts()->timeScale = s < 0 ? 0 : s;
}
int64_t Time::frameCount() { return ts() ? ts()->frameCount : 0; }

int64_t Clock::nowMs() { return ts() ? ts()->nowMs() : systemMs(); }

}  // namespace bw
