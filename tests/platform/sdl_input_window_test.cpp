// The window back end's keyboard and controller events reaching the input: SDL
// events pushed into a real window's queue, and a virtual controller plugged in
// and pulled out while the engine runs. Needs a display (Xvfb in the test script).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "../render/WindowEngine.h"
#include "platform/input/Input.h"

using namespace bw;

namespace {

void pushKey(Uint32 type, SDL_Keycode key) {
    // Other windows on a shared test display pass the focus around, and a lost focus lets go
    // of every held key; those window events are dropped so they cannot undo the press.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

TEST(SdlInputWindow, KeysArriveAsHeldKeysAndActions) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    std::string why;
    auto engine = test::openWindowEngine("", &why);
    if (!engine) GTEST_SKIP() << why;
    InputState& in = engine->inputState();
    pushKey(SDL_KEYDOWN, SDLK_RIGHT);
    engine->step();
    EXPECT_TRUE(in.keyHeld(Key::Right));
    EXPECT_FLOAT_EQ(in.steering(), 1);
    pushKey(SDL_KEYDOWN, SDLK_a);
    engine->step();
    EXPECT_FLOAT_EQ(in.steering(), 0) << "both ways cancel";
    pushKey(SDL_KEYUP, SDLK_RIGHT);
    pushKey(SDL_KEYDOWN, SDLK_SPACE);
    engine->step();
    EXPECT_FLOAT_EQ(in.steering(), -1);
    EXPECT_TRUE(in.action(InputAction::Spin));
    EXPECT_TRUE(in.action(InputAction::Confirm));
    engine->step();
    EXPECT_FALSE(in.action(InputAction::Spin)) << "a held key is pressed once";
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    engine->step();
    EXPECT_FALSE(engine->screen().hasFocus);
    EXPECT_FLOAT_EQ(in.steering(), 0) << "keys held when the window lost the focus are let go";
}

TEST(SdlInputWindow, AVirtualControllerPluggedInAndPulledOutWhileRunning) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    // SDL keeps a controller's moves from a window without the focus, and other windows on a
    // shared test display may hold it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    std::string why;
    auto engine = test::openWindowEngine("", &why);
    if (!engine) GTEST_SKIP() << why;
    InputState& in = engine->inputState();
    engine->step();
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) GTEST_SKIP() << "no virtual controllers: " << SDL_GetError();
    for (int i = 0; i < 5 && in.gamepadCount() == 0; ++i) engine->step();
    ASSERT_EQ(in.gamepadCount(), 1) << "the controller was not seen arriving";
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    for (int i = 0; i < 3; ++i) engine->step();
    EXPECT_NEAR(in.steering(), 1.0f, 1e-3f);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    bool paused = false;
    for (int i = 0; i < 3 && !paused; ++i) {
        engine->step();
        paused = in.action(InputAction::Pause);
    }
    EXPECT_TRUE(paused) << "Start";
    SDL_JoystickDetachVirtual(index);
    for (int i = 0; i < 5 && in.gamepadCount() > 0; ++i) engine->step();
    EXPECT_EQ(in.gamepadCount(), 0);
    EXPECT_FLOAT_EQ(in.steering(), 0) << "a pulled-out controller steers no more";
}

}  // namespace
