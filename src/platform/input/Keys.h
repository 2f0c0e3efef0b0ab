// Key codes shared by every back end: letters and the keys that type a
// character are that character (lower case: 'd', ' ', '\r'); the rest are
// named here. Actions are what a key or a controller button stands for, so
// the game asks for "spin" rather than for Space or the A button.
#pragma once

namespace bw {

namespace Key {
constexpr int Tab = '\t';
constexpr int Enter = '\r';
constexpr int Escape = 27;
constexpr int Space = ' ';
constexpr int Left = 0x10001;
constexpr int Right = 0x10002;
constexpr int Up = 0x10003;
constexpr int Down = 0x10004;
constexpr int F11 = 0x1000B;
}  // namespace Key

enum class InputAction {
    Spin,       // the double tap's spin: Space, the A button
    Confirm,    // press the focused or default button: Enter, Space, the A button
    Pause,      // pause a run: Escape, Start
    Back,       // go back or close the top pop-up: Escape, the B button
    FocusNext,  // move the interface focus on: Tab, Down, Right, the d-pad down or right
    FocusPrev,  // move it back: Up, Left, the d-pad up or left
    Count
};

}  // namespace bw
