// The desktop back end: an SDL2 window with an OpenGL 3.3 core context.
// Mouse events become pointer events (y turned to a bottom-left origin),
// typed text and the Backspace and Enter keys go to the interface's focused
// input field (the platform's text input runs only while one has the focus),
// the window's size is the screen's, closing the window ends the loop, and
// each frame is drawn by the GL renderer. Keys and game controllers go to the
// input (SdlInput); the window's size, shape and full screen are WindowFit's.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Backend.h"
#include "platform/core/Engine.h"

namespace bw {

class GlRenderer;
class PillarBox;
class SdlInput;
class WindowFit;

class SdlBackend : public Backend {
public:
    // Opens the window; null with `error` set when there is no display or no GL 3.3.
    static std::unique_ptr<SdlBackend> open(const EngineOptions& opts, std::string* error);
    ~SdlBackend() override;

    bool isHeadless() const override { return false; }
    bool pollEvents(InputState& input, ScreenState& screen) override;
    void render(Scene& scene, const ScreenState& screen) override;
    // Writes the last presented frame as PNG (folders created); false when none was drawn or the file cannot be
    // written.
    bool saveScreenshot(const std::string& path) override;
    double seconds() override;

    GlRenderer& renderer() { return *renderer_; }
    WindowFit& windowFit() { return *fit_; }

private:
    SdlBackend() = default;

    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    std::unique_ptr<GlRenderer> renderer_;
    bool textInput_ = false;
    std::unique_ptr<SdlInput> keys_;
    std::unique_ptr<WindowFit> fit_;
    std::unique_ptr<PillarBox> pillarBox_;
};

// The window back end for the engine, or null with `error` set.
std::unique_ptr<Backend> makeWindowBackend(const EngineOptions& opts, std::string* error);

// Smoothed edges in the 3D world of the live engine's window (WorldRenderer::setMultisampling);
// nothing for a headless engine or none.
void setWorldMultisampling(bool on);

}  // namespace bw
