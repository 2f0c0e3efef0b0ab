// The engine: one scene, time, screen, input, settings, resources, store, and
// the frame loop. One live engine at a time; Engine::current() reaches it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace bw {

class Resources;
class KeyValueStore;

struct EngineOptions {
    bool headless = true;
    std::string dataDir;    // persistent data folder; created when missing
    std::string assetsDir;  // root of resource paths; empty = the default search
    int fps = 60;           // headless fixed step is 1/fps
    int width = 720, height = 1560;
    int safeTop = 0;
    int64_t startTimeMs = -1;  // headless clock at start; -1 = the real clock now
};

// Runs once per frame after the scene's updates and delayed calls (tweens, contacts, ...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void tick(float dt) = 0;
};

class Engine {
public:
    explicit Engine(EngineOptions opts, std::unique_ptr<Backend> backend = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine; aborts when there is none.
    static Engine& current();
    static Engine* currentOrNull();

    // Runs one frame; false once a quit was asked for (window closed, requestQuit).
    bool step();
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    const EngineOptions& options() const { return opts_; }
    bool headless() const { return backend_->isHeadless(); }
    Scene& scene() { return *scene_; }
    TimeState& timeState() { return time_; }
    ScreenState& screen() { return screen_; }
    InputState& inputState() { return input_; }
    Settings& settings() { return settings_; }
    Resources& resources() { return *resources_; }
    // The key-value store in the data folder, opened on first use.
    KeyValueStore& store();
    Backend& backend() { return *backend_; }
    const std::string& dataDir() const { return opts_.dataDir; }

    // Systems run in the order added; they must outlive the engine or be removed.
    void addSystem(EngineSystem* s) { systems_.push_back(s); }
    // Adds a system the engine owns (destroyed after the scene); answers it.
    template <class S>
    S* addOwnedSystem(std::unique_ptr<S> s) {
        S* raw = s.get();
        owned_.push_back(std::move(s));
        systems_.push_back(raw);
        return raw;
    }
    // The first owned system of type S, or null.
    template <class S>
    S* findSystem() const {
        for (auto& s : owned_)
            if (auto* p = dynamic_cast<S*>(s.get())) return p;
        return nullptr;
    }
    void removeSystem(EngineSystem* s);
    // Called at the start of every frame before input is applied (autopilots, recorders).
    void addFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }

    // Writes the last frame as PNG (window build only).
    bool saveScreenshot(const std::string& path) { return backend_->saveScreenshot(path); }

private:
    EngineOptions opts_;
    std::unique_ptr<Backend> backend_;
    TimeState time_;
    ScreenState screen_;
    InputState input_;
    Settings settings_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Scene> scene_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::unique_ptr<EngineSystem>> owned_;
    std::vector<std::function<void()>> frameHooks_;
    double lastSeconds_ = -1;
    bool quit_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace bw
