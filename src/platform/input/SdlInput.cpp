/*
 * Translates SDL events into calls on InputState. handle() deals with keys itself and passes the
 * rest to handlePad(), whose result says whether the event was one of its own. Open controllers
 * are kept in a list that this class owns: a device joins it when added and leaves it when
 * removed, and the destructor closes what remains.
 */
#include "platform/input/SdlInput.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace bw {
namespace {

bool padButton(Uint8 sdl, PadButton& out) {
    switch (sdl) {
        case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
        case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
        case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::DpadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::DpadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::DpadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::DpadRight; return true;
        default: return false;
    }
}

}  // namespace

SdlInput::~SdlInput() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

int SdlInput::keyCode(SDL_Keycode key) {
    // SDL's codes for a to z are the lower-case ASCII characters, which are also the engine's
    // codes, so they pass through unchanged.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<int>(key);
    switch (key) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_F11: return Key::F11;
        default: return 0;
    }
}

bool SdlInput::handle(const SDL_Event& e, InputState& input, bool typing) {
    if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
        int key = keyCode(e.key.keysym.sym);
        if (!key) return true;
        // Ups go through even while typing: a key held when the text field took the focus would
        // otherwise stay held and keep steering.
        if (e.type == SDL_KEYUP)
            input.pushKeyUp(key);
        else if (!e.key.repeat && !typing)
            input.pushKeyDown(key);
        return true;
    }
    return handlePad(e, input);
}

bool SdlInput::handlePad(const SDL_Event& e, InputState& input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) {
                Log::warn(std::string("SdlInput: cannot open a controller: ") + SDL_GetError());
                return true;
            }
            // The added event carries a device index, whereas the removed, button and axis events
            // carry the instance id. The id is fetched here so that all pad events name a
            // controller the same way.
            int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (std::find(controllers_.begin(), controllers_.end(), c) == controllers_.end()) controllers_.push_back(c);
            input.pushPad({PadEvent::Added, id});
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            int id = e.cdevice.which;
            if (SDL_GameController* c = SDL_GameControllerFromInstanceID(id)) {
                // The pointer leaves the list before it is closed, so the destructor cannot close
                // it a second time.
                controllers_.erase(std::remove(controllers_.begin(), controllers_.end(), c), controllers_.end());
                SDL_GameControllerClose(c);
            }
            input.pushPad({PadEvent::Removed, id});
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton b;
            if (padButton(e.cbutton.button, b))
                input.pushPad({PadEvent::Button, e.cbutton.which, b, e.type == SDL_CONTROLLERBUTTONDOWN});
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            // The raw value runs from -32768 to 32767, so 16384 becomes about 0.5 and full left
            // falls a hair below -1. Motion on other axes is consumed without a pad event.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                input.pushPad({PadEvent::StickX, e.caxis.which, PadButton::A, false,
                               static_cast<float>(e.caxis.value) / 32767.0f});
            return true;
        default: return false;
    }
}

}  // namespace bw
