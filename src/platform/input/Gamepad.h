// Game controllers as the engine sees them: each connected pad's left stick
// (x only; the game steers sideways) and buttons. Back ends translate their
// controller events into PadEvents; tests push them directly.
#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "platform/input/Keys.h"

namespace bw {

enum class PadButton { A, B, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Count };

struct PadEvent {
    enum Kind { Added, Removed, Button, StickX } kind = Added;
    int id = 0;  // the controller's instance id
    PadButton button = PadButton::A;
    bool down = false;  // Button: pressed or released
    float value = 0;    // StickX: -1 (left) .. 1 (right), raw
};

class Gamepads {
public:
    // A stick nearer the centre than this reads as centred; beyond it the
    // reading rises from 0 to full so small movements still steer finely.
    static constexpr float kDeadZone = 0.15f;
    static float applyDeadZone(float raw);

    // Applies one event; a button that goes down adds its actions to `actions`.
    void apply(const PadEvent& e, std::vector<InputAction>& actions);
    int count() const { return static_cast<int>(pads_.size()); }
    // The strongest steering of any pad: the d-pad held left or right, else the stick.
    float steering() const;

private:
    struct Pad {
        int id = 0;
        float stickX = 0;
        std::array<bool, static_cast<std::size_t>(PadButton::Count)> held{};
    };
    Pad* find(int id);
    std::vector<Pad> pads_;
};

}  // namespace bw
