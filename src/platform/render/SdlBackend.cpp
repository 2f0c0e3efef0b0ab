/*
 * Ties the SDL window, its GL context and the renderer into one back end. open builds them in
 * dependency order, and the destructor takes them down with the context current. In each frame
 * pollEvents turns SDL events into input and refreshes the screen size, then render draws at that
 * size, places the picture in its content box and swaps. Pointer positions and the drawn picture
 * use the same content box, which keeps clicks lined up with what is shown.
 */
#include "platform/render/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/SdlInput.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/PillarBox.h"
#include "platform/render/WindowFit.h"
#include "platform/ui/UiSystem.h"

namespace bw {
namespace {

SDL_Window* win(void* w) { return static_cast<SDL_Window*>(w); }

void fail(std::string* error, const std::string& what) {
    if (error) *error = what;
}

}  // namespace

// Once the object exists, each early return destroys it half-built, so the destructor has to cope
// with a missing window, context or renderer.
std::unique_ptr<SdlBackend> SdlBackend::open(const EngineOptions& opts, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail(error, std::string("no display: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    // Controllers are welcome, not needed.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::warn(std::string("SdlBackend: no game controllers: ") + SDL_GetError());
    b->keys_ = std::make_unique<SdlInput>();
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Every frame is drawn into the renderer's own target, depth included, and only
    // copied to the window: a depth buffer on the window would never be read, and a
    // software GL keeps a whole screen of it in memory.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    b->window_ = SDL_CreateWindow("Beatway", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opts.width, opts.height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!b->window_) {
        fail(error, std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    b->context_ = SDL_GL_CreateContext(win(b->window_));
    if (!b->context_) {
        fail(error, std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(win(b->window_), b->context_);
    b->fit_ = std::make_unique<WindowFit>(win(b->window_));
    b->pillarBox_ = std::make_unique<PillarBox>();
    // Needs the context made current above. The version comes as major times ten plus minor, so 33
    // is 3.3.
    if (epoxy_gl_version() < 33) {
        fail(error, "OpenGL 3.3 is not available");
        return nullptr;
    }
    // Swaps wait for the display's refresh, which also paces the loop.
    SDL_GL_SetSwapInterval(1);
    // Typed text is only wanted while an input field has the focus.
    SDL_StopTextInput();
    b->renderer_ = std::make_unique<GlRenderer>();
    std::string why;
    if (!b->renderer_->init(&why)) {
        fail(error, "renderer: " + why);
        return nullptr;
    }
    return b;
}

SdlBackend::~SdlBackend() {
    if (context_ && window_) SDL_GL_MakeCurrent(win(window_), context_);
    renderer_.reset();  // GL objects go while their context is still current
    pillarBox_.reset();
    keys_.reset();  // controllers close before their subsystem
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(win(window_));
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Empties the whole event queue even after a request to close, and reports that request as false
// at the end.
bool SdlBackend::pollEvents(InputState& input, ScreenState& screen) {
    int winW = 0, winH = 0, drawW = 0, drawH = 0;
    SDL_GetWindowSize(win(window_), &winW, &winH);
    SDL_GL_GetDrawableSize(win(window_), &drawW, &drawH);
    // On a high-density display the drawable has more pixels than the window has points: 800
    // points over 1600 pixels give a factor of 2. A window of zero size falls back to 1.
    float kx = winW > 0 ? static_cast<float>(drawW) / static_cast<float>(winW) : 1.0f;
    float ky = winH > 0 ? static_cast<float>(drawH) / static_cast<float>(winH) : 1.0f;
    ContentBox box = WindowFit::contentBox(drawW, drawH);
    // Window points, top-left origin, to screen pixels of the content box with the origin at its bottom-left.
    auto pixel = [&](int x, int y) {
        // With a drawable of 1600 x 900, a factor of 2 and a box starting at (200, 0), the point
        // (400, 0) becomes (600, 899), the top row. Positions over the side bars come out below 0
        // or past the box's width; they are not clamped.
        return Vec2{static_cast<float>(x) * kx - static_cast<float>(box.x),
                    static_cast<float>(drawH - 1) - static_cast<float>(y) * ky - static_cast<float>(box.y)};
    };
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Asked again for each event, as an earlier one in the same batch may have changed the
        // focus.
        UiSystem* typingUi = UiSystem::current();
        bool typing = typingUi && typingUi->focusedField();
        // Taken before anything else sees it, so the toggle reaches neither the game's keys nor
        // the input field.
        if (e.type == SDL_KEYDOWN && WindowFit::isFullscreenToggle(e.key)) {
            fit_->toggleFullscreen();
            continue;
        }
        // Other events go to SdlInput first and stop there if it handles them. Key-downs are held
        // back for their own case below, where both SdlInput and the interface get them whatever
        // handle returns.
        if (e.type != SDL_KEYDOWN && keys_->handle(e, input, typing)) continue;
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) screen.hasFocus = true;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    screen.hasFocus = false;
                    input.releaseKeys();  // their key-ups go to another window
                }
                fit_->onWindowEvent(e.window);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) input.push({PointerEvent::Down, pixel(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) input.push({PointerEvent::Up, pixel(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEMOTION: input.push({PointerEvent::Move, pixel(e.motion.x, e.motion.y)}); break;
            case SDL_MOUSEWHEEL:
                // A flipped wheel reports the opposite sign, so it is negated: -1 flipped is
                // pushed as 1.
                input.pushWheel(
                    static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
                break;
            case SDL_TEXTINPUT:
                if (UiSystem* ui = UiSystem::current()) ui->typeText(e.text.text);
                break;
            case SDL_KEYDOWN:
                keys_->handle(e, input, typing);
                if (UiSystem* ui = UiSystem::current()) {
                    SDL_Keycode k = e.key.keysym.sym;
                    // These keys produce no text event, so they are passed on as keys; printable
                    // characters arrive through SDL_TEXTINPUT instead.
                    if (k == SDLK_BACKSPACE)
                        ui->pressKey(UiSystem::Key::Backspace);
                    else if (k == SDLK_RETURN || k == SDLK_KP_ENTER)
                        ui->pressKey(UiSystem::Key::Enter);
                }
                break;
            default: break;
        }
    }
    UiSystem* ui = UiSystem::current();
    bool wantText = ui && ui->focusedField();
    // SDL is called only when the wish changes. textInput_ starts false, which matches the stop
    // made in open.
    if (wantText != textInput_) {
        textInput_ = wantText;
        if (wantText)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    // Read again because a resize or full-screen switch in the loop may have changed the drawable.
    // A box without area, as a window with nothing to draw into could give, leaves the last screen
    // size in place.
    SDL_GL_GetDrawableSize(win(window_), &drawW, &drawH);
    box = WindowFit::contentBox(drawW, drawH);
    if (box.width > 0 && box.height > 0) {
        screen.width = box.width;
        screen.height = box.height;
    }
    return open;
}

// The drawing size is the one pollEvents stored, while the box is worked out from the drawable as
// it is now. present moves pixels within the back buffer, so it has to run before the swap.
void SdlBackend::render(Scene& scene, const ScreenState& screen) {
    SDL_GL_MakeCurrent(win(window_), context_);
    renderer_->render(scene, screen.width, screen.height);
    int drawW = 0, drawH = 0;
    SDL_GL_GetDrawableSize(win(window_), &drawW, &drawH);
    pillarBox_->present(drawW, drawH, WindowFit::contentBox(drawW, drawH));
    SDL_GL_SwapWindow(win(window_));
}

// Reads back through GL, so the context is made current first.
bool SdlBackend::saveScreenshot(const std::string& path) {
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    SDL_GL_MakeCurrent(win(window_), context_);
    if (!renderer_->lastFrame(rgba, w, h)) {
        Log::error("SdlBackend.saveScreenshot: no frame has been drawn");
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent and needs no folder. The error code form does not throw on a
    // file system error; a folder that could not be made shows up as a failed write below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The surface borrows the pixels instead of copying them, so rgba must outlive it. A row is w
    // * 4 bytes: 5120 for a width of 1280.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::error(std::string("SdlBackend.saveScreenshot: ") + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) Log::error("SdlBackend.saveScreenshot: cannot write " + path + ": " + IMG_GetError());
    return ok;
}

// The counter's starting point is arbitrary, so only differences between two calls mean anything.
double SdlBackend::seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

std::unique_ptr<Backend> makeWindowBackend(const EngineOptions& opts, std::string* error) {
    return SdlBackend::open(opts, error);
}

void setWorldMultisampling(bool on) {
    Engine* engine = Engine::currentOrNull();
    // The cast gives null for another kind of back end, so that case and a missing engine both end
    // here without a call.
    if (auto* window = engine ? dynamic_cast<SdlBackend*>(&engine->backend()) : nullptr)
        window->renderer().world().setMultisampling(on);
}

}  // namespace bw
