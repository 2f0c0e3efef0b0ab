#include "boot/GameBoot.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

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
#include "home/MainLayerScript.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace bw {
namespace {

// Seconds since the process started, from the kernel's start time (ticks since
// boot) against the boot clock; -1 when it cannot be read (not Linux).
double secondsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t paren = stat.rfind(')');  // the program name may hold spaces
    if (paren == std::string::npos) return -1;
    std::istringstream fields(stat.substr(paren + 2));
    std::string f;
    // Field 22 (start time) is the 20th after the name.
    for (int i = 0; i < 20 && fields >> f; ++i) {
    }
    long ticks = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (!fields || ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    double started = std::strtod(f.c_str(), nullptr) / static_cast<double>(ticks);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
}

// Start-up time is a target: the log says when the first frame and the home
// screen's first frame were on screen, counted from the process start.
class StartupClock {
public:
    void tick(Engine& engine) {
        if (homeLogged_) return;
        // A hook runs before its frame: what the last step built has been drawn.
        if (!firstLogged_ && Time::frameCount() > 0) {
            firstLogged_ = true;
            log("Boot: first frame drawn", engine);
        }
        if (MainLayerScript::s_instance()) {
            homeLogged_ = true;
            log("Boot: home screen drawn", engine);
        }
    }

private:
    void log(const std::string& what, Engine& engine) {
        double s = secondsSinceProcessStart();
        if (s < 0) s = std::chrono::duration<double>(std::chrono::steady_clock::now() - made_).count();
        Log::info(strf(what, " at ", std::lround(s * 1000.0), " ms after the process started (",
                       engine.headless() ? "headless" : "window", ")"));
    }
    std::chrono::steady_clock::time_point made_ = std::chrono::steady_clock::now();
    bool firstLogged_ = false, homeLogged_ = false;
};

struct Composition {
    bool done = false;
    StartupClock startup;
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
    StartupClock* startup = &c.startup;
    engine.addFrameHook([startup, &engine] { startup->tick(engine); });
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
