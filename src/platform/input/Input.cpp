/*
 * Turns queued pointer, key, wheel and controller events into one steady snapshot per frame, which
 * the static Input calls read from the current engine. beginFrame() drains the queues and replaces
 * the previous frame's presses and releases, so it has to run once a frame, ahead of those reads.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace bw {

void InputState::beginFrame() {
    down_ = up_ = false;
    wheel_ = wheelQueued_;
    wheelQueued_ = 0;
    keys_.clear();
    actions_.clear();
    for (const KeyEvent& k : keyQueue_) {
        // The marker is handled in queue order, so keys queued after it are still applied.
        if (k.key == kReleaseAll)
            keyInput_.releaseAll();
        else
            keyInput_.apply(k.key, k.down, keys_, actions_);
    }
    keyQueue_.clear();
    for (const PadEvent& p : padQueue_) pads_.apply(p, actions_);
    padQueue_.clear();
    auto events = std::move(deferred_);
    deferred_.clear();
    // Events held back last frame are older, so they go ahead of the new ones.
    events.insert(events.end(), queue_.begin(), queue_.end());
    queue_.clear();
    // A press and release in one frame still count as a down this frame and an
    // up the next, so a quick tap is never lost.
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        // With nothing held, Down, Up, Down, Up in one frame reports a down now and holds back the
        // other three; the next frame reports both an up and a down, and the last Up waits for a
        // third.
        if (e.kind == PointerEvent::Up && down_) {
            deferred_.assign(events.begin() + static_cast<long>(i), events.end());
            break;
        }
        pos_ = e.pos;
        if (e.kind == PointerEvent::Down) {
            if (!held_) down_ = true;
            held_ = true;
        } else if (e.kind == PointerEvent::Up) {
            if (held_) up_ = true;
            held_ = false;
        }
    }
}

bool InputState::keyDown(int key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }

float InputState::steering() const {
    float keys = keyInput_.steering();
    // The keyboard wins whenever it steers; pads count only when it reads 0.
    return keys != 0 ? keys : pads_.steering();
}

bool InputState::action(InputAction a) const {
    return std::find(actions_.begin(), actions_.end(), a) != actions_.end();
}

static InputState* is() {
    // Null without a current engine; the calls below then answer false or zero, or do nothing.
    auto* e = Engine::currentOrNull();
    return e ? &e->inputState() : nullptr;
}

bool Input::getMouseButtonDown(int button) { return button == 0 && is() && is()->down(); }
bool Input::getMouseButton(int button) { return button == 0 && is() && is()->held(); }
bool Input::getMouseButtonUp(int button) { return button == 0 && is() && is()->up(); }
Vec2 Input::mousePosition() { return is() ? is()->position() : Vec2{}; }
float Input::mouseScrollDelta() { return is() ? is()->wheel() : 0.0f; }
void Input::setMultiTouchEnabled(bool on) {
    if (is()) is()->multiTouch = on;
}
bool Input::multiTouchEnabled() { return is() && is()->multiTouch; }
bool Input::getKeyDown(int key) { return is() && is()->keyDown(key); }
bool Input::getKey(int key) { return is() && is()->keyHeld(key); }
float Input::steeringAxis() { return is() ? is()->steering() : 0.0f; }
bool Input::getActionDown(InputAction action) { return is() && is()->action(action); }

}  // namespace bw
