/*
 * Keeps the list of held keys, from which both new presses and steering are worked out. A down
 * event counts as a press only while its key is missing from that list, and the key's actions are
 * then appended too. Steering reads the list afresh at each call, so it lasts as long as the key
 * is held.
 */
#include "platform/input/KeyInput.h"

#include <algorithm>

namespace bw {

void KeyInput::actionsOf(int key, std::vector<InputAction>& out) {
    switch (key) {
        case Key::Space:
            out.push_back(InputAction::Spin);
            out.push_back(InputAction::Confirm);
            break;
        case Key::Enter: out.push_back(InputAction::Confirm); break;
        case Key::Escape:
            out.push_back(InputAction::Pause);
            out.push_back(InputAction::Back);
            break;
        case Key::Tab:
        case Key::Down:
        case Key::Right: out.push_back(InputAction::FocusNext); break;
        case Key::Up:
        case Key::Left: out.push_back(InputAction::FocusPrev); break;
        default: break;
    }
}

void KeyInput::apply(int key, bool down, std::vector<int>& pressed, std::vector<InputAction>& actions) {
    auto at = std::find(held_.begin(), held_.end(), key);
    if (!down) {
        // An up without a held key changes nothing; SdlInput sends such ups for keys whose downs
        // it dropped during typing.
        if (at != held_.end()) held_.erase(at);
        return;
    }
    if (at != held_.end()) return;
    held_.push_back(key);
    pressed.push_back(key);
    actionsOf(key, actions);
}

bool KeyInput::held(int key) const { return std::find(held_.begin(), held_.end(), key) != held_.end(); }

float KeyInput::steering() const {
    bool left = held(Key::Left) || held('a');
    bool right = held(Key::Right) || held('d');
    if (left == right) return 0;
    return right ? 1.0f : -1.0f;
}

}  // namespace bw
