/*
 * Picks the desktop window's size at start-up, keeps size and full-screen state in the store
 * afterwards, and works out which part of a drawable area the game fills. restore() must run first
 * with an unforced size: it sets store_, and until then the event and toggle paths save nothing.
 * After that, size events lead through onWindowEvent() to remember(), while toggleFullscreen()
 * saves its own flag.
 */
#include "platform/render/WindowFit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SdlBackend.h"
#include "platform/store/KeyValueStore.h"

namespace bw {
namespace {

constexpr const char* kWidthKey = "windowWidth";
constexpr const char* kHeightKey = "windowHeight";
constexpr const char* kFullscreenKey = "windowFullscreen";
// The lower bound for default sizes, and the limit below which a remembered size is neither read
// nor written.
constexpr int kSmallest = 64;

// SDL's desktop full-screen flag includes the plain full-screen bit, so testing for a non-zero
// result accepts both modes.
bool isFullscreen(SDL_Window* w) { return (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

}  // namespace

// The tighter of the two sides sets one scale, which never exceeds 1. A usable area of 1920 x 1040
// gives 0.9 * 1040 / 1560 = 0.6, hence a 432 x 936 window.
WindowSize WindowFit::defaultSize(WindowSize usable) {
    double scale = std::min(1.0, kDisplayShare * usable.height / static_cast<double>(kReferenceHeight));
    if (usable.width > 0) scale = std::min(scale, kDisplayShare * usable.width / static_cast<double>(kReferenceWidth));
    // A usable height of zero or less leaves no positive scale, so the reference size is used as
    // it is.
    if (!(scale > 0)) return {kReferenceWidth, kReferenceHeight};
    int h = std::max(kSmallest, static_cast<int>(std::floor(kReferenceHeight * scale)));
    int w = std::max(kSmallest, static_cast<int>(std::lround(h * static_cast<double>(kReferenceWidth) /
                                                             static_cast<double>(kReferenceHeight))));
    return {w, h};
}

ContentBox WindowFit::contentBox(int drawWidth, int drawHeight) {
    // Wider than the reference shape: exactly when w / h > 720 / 1560.
    if (drawHeight <= 0 ||
        static_cast<long>(drawWidth) * kReferenceHeight <= static_cast<long>(drawHeight) * kReferenceWidth)
        return {0, 0, drawWidth, drawHeight};
    // On 1920 x 1080 the box is 1080 * 720 / 1560 = 498 wide and starts at x = (1920 - 498) / 2 =
    // 711.
    int w = static_cast<int>(std::lround(drawHeight * static_cast<double>(kReferenceWidth) / kReferenceHeight));
    return {(drawWidth - w) / 2, 0, w, drawHeight};
}

bool WindowFit::isFullscreenToggle(const SDL_KeyboardEvent& key) {
    SDL_Keycode k = key.keysym.sym;
    // Key repeats are refused, or holding the key down would keep flipping the mode.
    return !key.repeat && (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT)));
}

WindowSize WindowFit::usableArea() const {
    SDL_Rect r{0, 0, 0, 0};
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &r) != 0) {
        Log::warn(std::string("WindowFit: no display bounds: ") + SDL_GetError());
        return {kReferenceWidth, kReferenceHeight};
    }
    return {r.w, r.h};
}

void WindowFit::restore(KeyValueStore& store, bool sizeForced) {
    if (sizeForced) return;
    WindowSize usable = usableArea();
    WindowSize size = defaultSize(usable);
    int w = store.getInt(kWidthKey, 0), h = store.getInt(kHeightKey, 0);
    // A remembered size that no longer fits (another monitor) gives way to the default.
    if (w >= kSmallest && h >= kSmallest && w <= usable.width && h <= usable.height) size = {w, h};
    SDL_SetWindowSize(window_, size.width, size.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    if (store.getInt(kFullscreenKey, 0) == 1) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    Log::info("WindowFit: window " + std::to_string(size.width) + "x" + std::to_string(size.height) +
              (isFullscreen(window_) ? ", full screen" : ""));
    // Set last, as this switches remembering on. The store is kept by pointer and must outlive its
    // use here.
    store_ = &store;
}

void WindowFit::toggleFullscreen() {
    bool on = !isFullscreen(window_);
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warn(std::string("WindowFit.toggleFullscreen: ") + SDL_GetError());
        // Leaving before the write keeps the stored flag in step with the mode the window is
        // really in.
        return;
    }
    if (store_) store_->setInt(kFullscreenKey, on ? 1 : 0);
}

void WindowFit::onWindowEvent(const SDL_WindowEvent& e) {
    if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) remember();
}

void WindowFit::remember() {
    // A full-screen size must not overwrite the windowed size to be restored later.
    if (!store_ || isFullscreen(window_)) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w < kSmallest || h < kSmallest) return;
    if (store_->getInt(kWidthKey, 0) != w) store_->setInt(kWidthKey, w);
    if (store_->getInt(kHeightKey, 0) != h) store_->setInt(kHeightKey, h);
}

void restoreWindowPlacement(Engine& engine, bool sizeForced) {
    if (auto* window = dynamic_cast<SdlBackend*>(&engine.backend()))
        window->windowFit().restore(engine.store(), sizeForced);
}

}  // namespace bw
