/*
 * Forwards each static call to the screen state of the live engine, fetched anew every time;
 * without an engine the getters answer zero, an empty area or false, and the setters drop their
 * value.
 */
#include "platform/core/Screen.h"

#include "platform/core/Engine.h"

namespace bw {

static ScreenState* ss() {
    auto* e = Engine::currentOrNull();
    return e ? &e->screen() : nullptr;
}

int Screen::width() { return ss() ? ss()->width : 0; }
int Screen::height() { return ss() ? ss()->height : 0; }
SafeArea Screen::safeArea() { return ss() ? ss()->safeArea() : SafeArea{}; }
void Screen::setTargetFrameRate(int fps) {
    if (ss()) ss()->targetFrameRate = fps;
}
int Screen::targetFrameRate() { return ss() ? ss()->targetFrameRate : 0; }
void Screen::setNeverSleep(bool on) {
    if (ss()) ss()->neverSleep = on;
}
bool Screen::neverSleep() { return ss() && ss()->neverSleep; }

}  // namespace bw
