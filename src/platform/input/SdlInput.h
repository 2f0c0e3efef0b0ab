// SDL's keyboard and game-controller events as the engine's input: keys by
// the engine's codes (Keys.h), controllers opened when plugged in and closed
// when pulled out, their left stick, d-pad and A, B and Start buttons.
#pragma once
#include <SDL.h>

#include <vector>

#include "platform/input/Input.h"

namespace bw {

class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Feeds a key or controller event into `input`; false for any other event.
    // While `typing` (a text field has the focus) keys down are text, not game keys.
    bool handle(const SDL_Event& e, InputState& input, bool typing);
    // The engine's code of an SDL key, or 0 when the game has no use for it.
    static int keyCode(SDL_Keycode key);

private:
    bool handlePad(const SDL_Event& e, InputState& input);
    std::vector<SDL_GameController*> controllers_;
};

}  // namespace bw
