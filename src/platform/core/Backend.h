// What the engine needs from a platform back end: events, drawing, a clock.
// The headless back end draws nothing; the SDL/GL back end opens a window.
#pragma once
#include <string>

namespace bw {

class Scene;
class InputState;
struct ScreenState;

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool isHeadless() const = 0;
    // Feeds pending window events into input; false when the user closed the window.
    virtual bool pollEvents(InputState& input, ScreenState& screen) = 0;
    // Draws the scene and presents the frame.
    virtual void render(Scene& scene, const ScreenState& screen) = 0;
    // Writes the last presented frame as PNG; false when there is none.
    virtual bool saveScreenshot(const std::string& path) = 0;
    // Monotonic seconds, used for real frame time.
    virtual double seconds() = 0;
};

class HeadlessBackend : public Backend {
public:
    bool isHeadless() const override { return true; }
    bool pollEvents(InputState&, ScreenState&) override { return true; }
    void render(Scene&, const ScreenState&) override {}
    bool saveScreenshot(const std::string&) override { return false; }
    double seconds() override;
};

}  // namespace bw
