#include "boot/GameBoot.h"

#include <memory>

#include "audio/AudioRunLink.h"
#include "boot/Autopilot.h"
#include "boot/DebugPanelBinding.h"
#include "boot/GameComponents.h"
#include "boot/HomeViewBinding.h"
#include "boot/RunLauncher.h"
#include "boot/RunViewBinding.h"
#include "boot/StallWatch.h"
#include "config/SongEntity.h"
#include "gameplay/RunAudioLink.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"

namespace bw {
namespace {

struct Composition {
    bool done = false;
    std::unique_ptr<Autopilot> autopilot;
    std::unique_ptr<RunLauncher> launcher;
    std::unique_ptr<StallWatch> watch;
};

// Stateless: each reaches its screens through their live instances.
RunViewBinding g_runView;
HomeViewBinding g_homeView;
RunAudioLink g_runAudio;
DebugPanelBinding g_testerSwitches;

}  // namespace

void composeGame(Game& game) {
    Composition& c = game.state<Composition>();
    if (c.done) return;
    c.done = true;
    registerGameComponents();
    bindSeam<RunView>(&g_runView);
    bindSeam<HomeView>(&g_homeView);
    bindSeam<AudioRunLink>(&g_runAudio);
    bindSeam<TesterSwitches>(&g_testerSwitches);
}

bool bootGame(Game& game) {
    composeGame(game);
    Composition& c = game.state<Composition>();
    const GameOptions& opts = game.options();
    Engine& engine = game.engine();
    if (!opts.resultJson.empty()) engine.settings().set("result_json", opts.resultJson);
    SongEntity::getInstance().overrideFile = opts.beatmapFile;
    if (!opts.autoplay.empty()) {
        Autopilot::Mode mode;
        if (!Autopilot::parseMode(opts.autoplay, mode)) {
            Log::error("Game.boot: unknown autopilot mode " + opts.autoplay);
            return false;
        }
        c.autopilot = std::make_unique<Autopilot>(mode);
        Autopilot* pilot = c.autopilot.get();
        engine.addFrameHook([pilot, &engine] { pilot->tick(engine); });
    }
    if (opts.songId > 0 || opts.quitAfterRun || opts.runs > 0) {
        c.launcher = std::make_unique<RunLauncher>(opts.songId, opts.runs, opts.quitAfterRun);
        RunLauncher* launcher = c.launcher.get();
        engine.addFrameHook([launcher, &engine] { launcher->tick(engine); });
        if (c.autopilot && launcher->repeatsSong())
            c.autopilot->playAgainWith([launcher] { return launcher->playAgain(); });
    }
    // Nobody is there to notice an unattended run that goes nowhere; a headless one
    // asked to quit after its run has nobody to tap at all.
    if (!opts.autoplay.empty() || (engine.headless() && opts.quitAfterRun)) {
        c.watch = std::make_unique<StallWatch>();
        StallWatch* watch = c.watch.get();
        engine.addFrameHook([watch, &engine] { watch->tick(engine); });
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

int commandLineExitStatus(Game& game) {
    Composition& c = game.state<Composition>();
    if (c.launcher && c.launcher->exitStatus() != 0) return c.launcher->exitStatus();
    if (c.watch && c.watch->gaveUp()) return StallWatch::kStalled;
    return 0;
}

}  // namespace bw
