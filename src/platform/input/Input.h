// Pointer input (mouse, or the first touch) and key presses. Positions are in
// screen pixels with the origin at the bottom-left corner, y up.
#pragma once
#include <vector>

#include "platform/core/Math.h"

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
};

// The state behind Input; back ends and tests push events, the engine applies
// them at the start of each frame.
class InputState {
public:
    void push(PointerEvent e) { queue_.push_back(e); }
    // Wheel turns arrive between frames; a frame sees the sum of those before it.
    void pushWheel(float notches) { wheelQueued_ += notches; }
    // A key press; the frame after it arrived sees it as down.
    void pushKey(int key) { keysQueued_.push_back(key); }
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
    bool multiTouch = true;

private:
    std::vector<PointerEvent> queue_;
    std::vector<PointerEvent> deferred_;
    bool down_ = false, held_ = false, up_ = false;
    Vec2 pos_;
    float wheel_ = 0, wheelQueued_ = 0;
    std::vector<int> keys_, keysQueued_;
};

}  // namespace bw
