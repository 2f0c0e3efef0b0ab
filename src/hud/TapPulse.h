// The ring that pulses out from a fingertip in the tap hints (car setup, the
// double-tap lesson): it grows from half size and fades, once per tap, then
// rests a moment, for as long as the ring lives.
#pragma once

namespace bw {

class GameObject;

class TapPulse {
public:
    static constexpr float kTapSeconds = 0.4f;   // one pulse
    static constexpr float kRestSeconds = 0.5f;  // the still moment after the taps

    // Starts pulsing `ring` (a node with an Image) `taps` times per cycle, endlessly;
    // the tween is tied to the ring, so it ends when the ring is destroyed, and runs in
    // unscaled time.
    static void start(GameObject* ring, int taps = 1);
};

}  // namespace bw
