// Screen facts: pixel size, safe area, frame-rate and sleep settings.
#pragma once

namespace bw {

struct SafeArea {
    int x = 0, y = 0, width = 0, height = 0;
};

class Screen {
public:
    static int width();
    static int height();
    static SafeArea safeArea();
    static void setTargetFrameRate(int fps);
    static int targetFrameRate();
    static void setNeverSleep(bool on);
    static bool neverSleep();
};

struct ScreenState {
    int width = 720;
    int height = 1560;
    int safeTop = 0;  // unsafe band at the top, pixels
    int targetFrameRate = 60;
    bool neverSleep = false;
    // Whether the window has the input focus (always, without a window).
    bool hasFocus = true;
    SafeArea safeArea() const { return {0, 0, width, height - safeTop}; }
};

}  // namespace bw
