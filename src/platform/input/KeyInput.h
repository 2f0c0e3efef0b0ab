// The keyboard as the engine sees it: which keys are held, and what a press
// stands for. Left and right (arrows, A and D) steer; holding both cancels.
#pragma once
#include <vector>

#include "platform/input/Keys.h"

namespace bw {

class KeyInput {
public:
    // A key went down (true) or up. A down while already held (auto-repeat) is
    // no new press. A new press is added to `pressed`, its actions to `actions`.
    void apply(int key, bool down, std::vector<int>& pressed, std::vector<InputAction>& actions);
    // Every held key goes up (the window lost the keyboard, so no up will come).
    void releaseAll() { held_.clear(); }
    bool held(int key) const;
    // -1 left, 1 right, 0 for neither or both.
    float steering() const;
    // What a press of `key` stands for.
    static void actionsOf(int key, std::vector<InputAction>& out);

private:
    std::vector<int> held_;
};

}  // namespace bw
