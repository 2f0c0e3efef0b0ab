// Pointer input (mouse, or the first touch), the keyboard and game
// controllers. Positions are in screen pixels with the origin at the
// bottom-left corner, y up. Keys and controllers meet in one steering axis
// and in actions (Keys.h), which is all the game reads of them.
#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Gamepad.h"
#include "platform/input/KeyInput.h"
#include "platform/input/Keys.h"

namespace bw {

struct PointerEvent {
    enum Kind { Down, Move, Up } kind = Move;
    Vec2 pos;
};

class Input {
public:
    // True on the frame the pointer went down / is held / came up.
    static bool getMouseButtonDown(int button = 0);
    static bool getMouseButton(int button = 0);
    static bool getMouseButtonUp(int button = 0);
    static Vec2 mousePosition();
    // Notches the mouse wheel turned this frame: above 0 away from the player, below 0 towards.
    static float mouseScrollDelta();
    static void setMultiTouchEnabled(bool on);
    static bool multiTouchEnabled();
    // True on the frame a key went down. Letter keys are their lower-case
    // character ('d'), so the same code works on every back end.
    static bool getKeyDown(int key);
    // Whether a key is held now.
    static bool getKey(int key);
    // Sideways steering from the keys and controllers: -1 full left .. 1 full right.
    static float steeringAxis();
    // True on the frame a key or button standing for `action` went down.
    static bool getActionDown(InputAction action);
};

// The state behind Input; back ends and tests push events, the engine applies
// them at the start of each frame.
class InputState {
public:
    void push(PointerEvent e) { queue_.push_back(e); }
    // Wheel turns arrive between frames; a frame sees the sum of those before it.
    void pushWheel(float notches) { wheelQueued_ += notches; }
    // A key press with its release; the frame after it arrived sees it as down.
    void pushKey(int key) {
        pushKeyDown(key);
        pushKeyUp(key);
    }
    // A key goes down and stays held until its up.
    void pushKeyDown(int key) { keyQueue_.push_back({key, true}); }
    void pushKeyUp(int key) { keyQueue_.push_back({key, false}); }
    // The keyboard was lost (the window lost the focus): no key stays held.
    void releaseKeys() { keyQueue_.push_back({kReleaseAll, false}); }
    // A controller was connected or removed, a button or the stick moved.
    void pushPad(const PadEvent& e) { padQueue_.push_back(e); }
    // Convenience for tests and the autopilot: press and release at one point.
    void tap(Vec2 pos) {
        push({PointerEvent::Down, pos});
        push({PointerEvent::Up, pos});
    }
    void beginFrame();
    bool down() const { return down_; }
    bool held() const { return held_; }
    bool up() const { return up_; }
    Vec2 position() const { return pos_; }
    float wheel() const { return wheel_; }
    bool keyDown(int key) const;
    bool keyHeld(int key) const { return keyInput_.held(key); }
    float steering() const;
    bool action(InputAction a) const;
    int gamepadCount() const { return pads_.count(); }
    bool multiTouch = true;
    // Whether keys and buttons move the interface's focus and press its buttons;
    // off while a run is being steered, so Space spins instead of pressing.
    bool uiKeys = true;

private:
    std::vector<PointerEvent> queue_;
    std::vector<PointerEvent> deferred_;
    bool down_ = false, held_ = false, up_ = false;
    Vec2 pos_;
    float wheel_ = 0, wheelQueued_ = 0;
    struct KeyEvent {
        int key;
        bool down;
    };
    static constexpr int kReleaseAll = -1;
    std::vector<KeyEvent> keyQueue_;
    std::vector<PadEvent> padQueue_;
    std::vector<int> keys_;
    std::vector<InputAction> actions_;
    KeyInput keyInput_;
    Gamepads pads_;
};

}  // namespace bw
