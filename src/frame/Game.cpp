#include "frame/Game.h"

#include <algorithm>
#include <cstdlib>

#include "frame/LayerManager.h"
#include "platform/anim/Tween.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/physics/ContactSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/web/HttpClient.h"
#include "profile/GameSettings.h"
#include "services/AnalyticsUtil.h"

namespace bw {
namespace {
Game* g_game = nullptr;
}

Game::Game(GameOptions opts, std::unique_ptr<Backend> backend) : opts_(std::move(opts)) {
    previous_ = g_game;
    g_game = this;
    engine_ = std::make_unique<Engine>(opts_.engine, std::move(backend));
    GameSettings::addTo(engine_->settings());
    // Each local server writes its own file; a file that cannot be read costs only its own settings.
    for (const std::string& file : opts_.configFiles) {
        std::string err;
        if (!engine_->settings().loadFile(file, &err)) Log::error("Game: settings: " + err);
    }
    engine_->settings().applyEnvironment();
    installEngineUi(*engine_);
    // Keys and controllers work the same menus in every game, the program's and the tests'.
    LayerManager::useKeys();
    installTweens(*engine_);
    installPhysics(*engine_);
    installAudio(*engine_);
    installWeb(*engine_);
}

Game::~Game() {
    // The scene goes first: components may still read game state in onDestroy.
    engine_->scene().clear();
    AnalyticsUtil::flushAll();
    // Copied out of states_ so the slots can be sorted; the highest order is deleted first. The
    // engine outlives them all, as it is reset only afterwards.
    std::vector<Slot> slots;
    for (auto& [k, s] : states_) slots.push_back(s);
    std::sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) { return a.order > b.order; });
    for (auto& s : slots) s.del(s.ptr);
    states_.clear();
    engine_.reset();
    // Restores the earlier game only if this one is still current, so a newer game's pointer is
    // left in place.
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

// Zero or less means no frame limit. The count covers only steps that returned true, so the one
// that ends the run is left out.
long Game::run(long maxFrames) {
    long n = 0;
    while ((maxFrames <= 0 || n < maxFrames) && engine_->step()) ++n;
    return n;
}

}  // namespace bw
