#include "boot/RunLauncher.h"

#include "frame/LayerManager.h"
#include "gameplay/GameLayer.h"
#include "home/MainLayerScript.h"
#include "hud/GameLoadLayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bw {

void RunLauncher::tick(Engine& engine) {
    bool running = GameLayer::s_instance() || GameLoadLayer::s_instance();
    if (running) {
        inRun_ = true;
        return;
    }
    if (inRun_) {
        // The level is gone: the run has ended (on to the settlement, or back home).
        inRun_ = false;
        ++finished_;
        Log::info("RunLauncher: run " + std::to_string(finished_) + " finished");
        if (quitAfterRun_ || (runs_ > 0 && finished_ >= runs_)) {
            engine.requestQuit();
            return;
        }
    }
    MainLayerScript* home = MainLayerScript::s_instance();
    if (!home || songId_ <= 0) return;
    // The first run is the song asked for; later runs (--runs) play it again.
    if (!started_ || (runs_ > 0 && finished_ < runs_)) {
        started_ = true;
        home->enterGame(songId_, LayerManager::Layer::MainLayer, finished_ > 0 ? 1 : 0);
    }
}

}  // namespace bw
