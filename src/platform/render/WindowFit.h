// The desktop window's size and shape. By default the window takes the
// reference 720 x 1560 shape at up to 90 % of the display's usable height (no
// larger than the reference); a window made wider than that shape shows the
// interface in its reference layout between black bars. F11 and Alt+Enter
// toggle full screen. The size and the full-screen state are remembered in the
// store ("windowWidth", "windowHeight", "windowFullscreen") unless a size was
// forced on the command line.
#pragma once

struct SDL_Window;
struct SDL_KeyboardEvent;
struct SDL_WindowEvent;

namespace bw {

class Engine;
class KeyValueStore;

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The part of a drawable area the game draws into (pixels, origin bottom-left).
struct ContentBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ContentBox&) const = default;
};

class WindowFit {
public:
    static constexpr int kReferenceWidth = 720;
    static constexpr int kReferenceHeight = 1560;
    static constexpr float kDisplayShare = 0.9f;

    // The default window for a display whose usable area is `usable`.
    static WindowSize defaultSize(WindowSize usable);
    // The reference-shaped box centred in a drawable area wider than that shape; the whole area otherwise.
    static ContentBox contentBox(int drawWidth, int drawHeight);
    // Whether a key press is F11 or Alt+Enter.
    static bool isFullscreenToggle(const SDL_KeyboardEvent& key);

    explicit WindowFit(SDL_Window* window) : window_(window) {}
    // Sizes the window as remembered in `store`, else to the default size, and restores
    // full screen; from then on changes are remembered. With `sizeForced` nothing changes
    // and nothing is remembered.
    void restore(KeyValueStore& store, bool sizeForced);
    void toggleFullscreen();
    // A window event: a new size is remembered (not while in full screen).
    void onWindowEvent(const SDL_WindowEvent& e);

private:
    WindowSize usableArea() const;
    void remember();
    SDL_Window* window_;
    KeyValueStore* store_ = nullptr;
};

// WindowFit::restore on the live engine's window; nothing headless.
void restoreWindowPlacement(Engine& engine, bool sizeForced);

}  // namespace bw
