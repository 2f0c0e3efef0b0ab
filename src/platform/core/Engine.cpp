/*
 * Sets up the engine around a back end and runs its frames. The constructor makes this engine
 * current and settles options, screen and clock before it creates the resources and then the
 * scene. Each step polls events, advances time once, and lets scene updates, delayed calls and
 * systems run in that order before destroyed objects are flushed and the frame is drawn.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace bw {
namespace {
Engine* g_engine = nullptr;
}

double HeadlessBackend::seconds() {
    using namespace std::chrono;
    return duration_cast<duration<double>>(steady_clock::now().time_since_epoch()).count();
}

Engine::Engine(EngineOptions opts, std::unique_ptr<Backend> backend)
    : opts_(std::move(opts)), backend_(backend ? std::move(backend) : std::make_unique<HeadlessBackend>()) {
    // An engine made while another lives takes its place; the destructor puts the earlier one back
    // if this one is still current.
    previous_ = g_engine;
    g_engine = this;
    if (opts_.fps <= 0) opts_.fps = 60;
    screen_.width = opts_.width;
    screen_.height = opts_.height;
    screen_.safeTop = std::clamp(opts_.safeTop, 0, opts_.height);
    time_.fixedStep = backend_->isHeadless();
    if (opts_.startTimeMs >= 0) {
        time_.startMs = opts_.startTimeMs;
    } else {
        using namespace std::chrono;
        time_.startMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
    if (!opts_.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(opts_.dataDir, ec);
        if (ec) Log::error("Engine: cannot create data folder " + opts_.dataDir + ": " + ec.message());
    }
    resources_ = std::make_unique<Resources>(opts_.assetsDir);
    Log::info("Engine: assets from " + resources_->root());
    resources_->setDeterministic(time_.fixedStep);
    scene_ = std::make_unique<Scene>();
}

Engine::~Engine() {
    scene_.reset();  // components may still reach the engine while they are destroyed
    systems_.clear();
    owned_.clear();
    store_.reset();
    resources_.reset();
    if (g_engine == this) g_engine = previous_;
}

Engine& Engine::current() {
    if (!g_engine) {
        Log::error("Engine.current: no live engine");
        std::abort();
    }
    return *g_engine;
}

Engine* Engine::currentOrNull() { return g_engine; }

KeyValueStore& Engine::store() {
    if (!store_) {
        std::string path = opts_.dataDir.empty() ? std::string(":memory:") : opts_.dataDir + "/store.db";
        store_ = std::make_unique<KeyValueStore>(path);
    }
    return *store_;
}

void Engine::removeSystem(EngineSystem* s) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
}

bool Engine::step() {
    if (quit_) return false;
    for (auto& h : frameHooks_) h();
    // A closed window does not cut the frame short: it runs to its end, step answers false, and
    // later calls return at once.
    if (!backend_->pollEvents(input_, screen_)) quit_ = true;
    input_.beginFrame();

    float dt;
    if (time_.fixedStep) {
        dt = 1.0f / static_cast<float>(opts_.fps);
    } else {
        double now = backend_->seconds();
        // lastSeconds_ starts at -1, so the first frame has no earlier reading and takes 1/60 s.
        dt = lastSeconds_ < 0 ? 1.0f / 60.0f : static_cast<float>(now - lastSeconds_);
        lastSeconds_ = now;
        // A long stall counts as a third of a second at most: a gap of 2 s gives about 0.333.
        dt = std::clamp(dt, 0.0f, 1.0f / 3.0f);
    }
    time_.advance(dt);

    scene_->advanceClock(time_.deltaTime);
    resources_->pump();
    scene_->startPending();
    scene_->updateAll(time_.deltaTime);
    scene_->runInvokes(time_.deltaTime);
    // Walked by index because a tick may add a system and move the vector's storage; the new one
    // then ticks in this same frame.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->tick(time_.deltaTime);
    scene_->flushDestroyed();
    backend_->render(*scene_, screen_);
    return !quit_;
}

}  // namespace bw
