/*
 * Keeps the stick position and held buttons of each connected controller from a stream of events,
 * and turns them into actions and one steering value. Actions come out once, when a button goes
 * down, while steering() reads the state left by the events so far.
 */
#include "platform/input/Gamepad.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace bw {
namespace {

void addActions(PadButton b, std::vector<InputAction>& out) {
    switch (b) {
        case PadButton::A:
            out.push_back(InputAction::Spin);
            out.push_back(InputAction::Confirm);
            break;
        case PadButton::B: out.push_back(InputAction::Back); break;
        case PadButton::Start: out.push_back(InputAction::Pause); break;
        case PadButton::DpadDown:
        case PadButton::DpadRight: out.push_back(InputAction::FocusNext); break;
        case PadButton::DpadUp:
        case PadButton::DpadLeft: out.push_back(InputAction::FocusPrev); break;
        case PadButton::Count: break;
    }
}

}  // namespace

float Gamepads::applyDeadZone(float raw) {
    float v = std::clamp(raw, -1.0f, 1.0f);
    float mag = std::fabs(v);
    if (mag <= kDeadZone) return 0;
    // Rescaled so the reading starts from 0 at the edge of the dead zone: 0.575 gives (0.575 -
    // 0.15) / 0.85 = 0.5, and -1 stays -1.
    return std::copysign((mag - kDeadZone) / (1 - kDeadZone), v);
}

// The result points into pads_, so adding or erasing a pad invalidates it.
Gamepads::Pad* Gamepads::find(int id) {
    for (Pad& p : pads_)
        if (p.id == id) return &p;
    return nullptr;
}

void Gamepads::apply(const PadEvent& e, std::vector<InputAction>& actions) {
    Pad* pad = find(e.id);
    switch (e.kind) {
        case PadEvent::Added:
            if (!pad) {
                pads_.push_back({e.id, 0, {}});
                Log::info("Gamepads: controller " + std::to_string(e.id) + " connected");
            }
            return;
        case PadEvent::Removed:
            if (pad) {
                pads_.erase(pads_.begin() + (pad - pads_.data()));
                Log::info("Gamepads: controller " + std::to_string(e.id) + " removed");
            }
            return;
        case PadEvent::StickX:
            if (pad) pad->stickX = applyDeadZone(e.value);
            return;
        case PadEvent::Button: {
            // Count is the size of held, so using it as an index would run past the end.
            if (!pad || e.button == PadButton::Count) return;
            bool& held = pad->held[static_cast<std::size_t>(e.button)];
            // A repeated down event for a held button adds no second action.
            if (e.down && !held) addActions(e.button, actions);
            held = e.down;
            return;
        }
    }
}

float Gamepads::steering() const {
    float best = 0;
    for (const Pad& p : pads_) {
        bool left = p.held[static_cast<std::size_t>(PadButton::DpadLeft)];
        bool right = p.held[static_cast<std::size_t>(PadButton::DpadRight)];
        // Left and right held together cancel out and leave the stick in charge.
        float v = left != right ? (right ? 1.0f : -1.0f) : p.stickX;
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

}  // namespace bw
