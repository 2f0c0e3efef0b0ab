#include "frame/Game.h"

#include <algorithm>
#include <cstdlib>

#include "config/SongEntity.h"
#include "boot/GameComponents.h"
#include "boot/RunLauncher.h"
#include "services/AnalyticsUtil.h"
#include "boot/Autopilot.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioDevice.h"
#include "platform/physics/ContactSystem.h"
#include "platform/web/HttpClient.h"
#include "platform/ui/UiSystem.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"

namespace bw {
namespace {
Game* g_game = nullptr;
}

Game::Game(GameOptions opts, std::unique_ptr<Backend> backend) : opts_(std::move(opts)) {
    previous_ = g_game;
    g_game = this;
    registerGameComponents();
    engine_ = std::make_unique<Engine>(opts_.engine, std::move(backend));
    if (!opts_.configFile.empty()) {
        std::string err;
        if (!engine_->settings().loadFile(opts_.configFile, &err)) Log::error("Game: settings: " + err);
    }
    engine_->settings().applyEnvironment();
    installEngineUi(*engine_);
    installTweens(*engine_);
    installPhysics(*engine_);
    installAudio(*engine_);
    installWeb(*engine_);
}

Game::~Game() {
    // The scene goes first: components may still read game state in onDestroy.
    engine_->scene().clear();
    AnalyticsUtil::flushAll();
    std::vector<Slot> slots;
    for (auto& [k, s] : states_) slots.push_back(s);
    std::sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) { return a.order > b.order; });
    for (auto& s : slots) s.del(s.ptr);
    states_.clear();
    engine_.reset();
    if (g_game == this) g_game = previous_;
}

Game& Game::current() {
    if (!g_game) {
        Log::error("Game.current: no live game");
        std::abort();
    }
    return *g_game;
}

Game* Game::currentOrNull() { return g_game; }

bool Game::boot() {
    if (!opts_.resultJson.empty()) engine_->settings().set("result_json", opts_.resultJson);
    SongEntity::getInstance().overrideFile = opts_.beatmapFile;
    if (!opts_.autoplay.empty()) {
        Autopilot::Mode mode;
        if (!Autopilot::parseMode(opts_.autoplay, mode)) {
            Log::error("Game.boot: unknown autopilot mode " + opts_.autoplay);
            return false;
        }
        autopilot_ = std::make_unique<Autopilot>(mode);
        engine_->addFrameHook([this] { autopilot_->tick(*engine_); });
    }
    if (opts_.songId > 0 || opts_.quitAfterRun || opts_.runs > 0) {
        launcher_ = std::make_unique<RunLauncher>(opts_.songId, opts_.runs, opts_.quitAfterRun);
        engine_->addFrameHook([this] { launcher_->tick(*engine_); });
    }
    GameObject* scene = instantiate("Scenes/Main");
    if (!scene) {
        Log::error("Game.boot: the scene Scenes/Main cannot be built");
        return false;
    }
    // The scene template is one tree so its references resolve; its children are
    // the scene's roots, found by name ("Canvas", "Canvas_High/Layer").
    while (scene->childCount() > 0) scene->child(0)->setParent(nullptr);
    GameObject::destroy(scene);
    return true;
}

long Game::run(long maxFrames) {
    long n = 0;
    while ((maxFrames <= 0 || n < maxFrames) && engine_->step()) ++n;
    return n;
}

}  // namespace bw
