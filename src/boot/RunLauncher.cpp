#include "boot/RunLauncher.h"

#include <string>

#include "config/SongListEntity.h"
#include "frame/LayerManager.h"
#include "gameplay/GameLayer.h"
#include "home/MainLayerScript.h"
#include "hud/GameLoadLayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bw {

void RunLauncher::fail(Engine& engine, int status) {
    exitStatus_ = status;
    engine.requestQuit();
}

void RunLauncher::tick(Engine& engine) {
    if (exitStatus_ != 0) return;
    GameLayer* level = GameLayer::s_instance();
    GameLoadLayer* loading = GameLoadLayer::s_instance();
    if (level || loading) {
        inRun_ = true;
        if (loading) loadingSong_ = loading->songID;
        if (level) levelSong_ = loadingSong_ = level->songID;
        return;
    }
    if (inRun_) {
        inRun_ = false;
        int song = levelSong_;
        bool played = song != 0;
        bool ours = songId_ > 0 && loadingSong_ == songId_;
        levelSong_ = loadingSong_ = 0;
        if (!played && ours && (quitAfterRun_ || runs_ > 0)) {
            // A failed download or a broken song: quitting with success would hide that nothing was played.
            Log::error("RunLauncher: the song " + std::to_string(songId_) +
                       " went back to the home screen before its level was built; giving up");
            fail(engine, kSongNotLoaded);
            return;
        }
        if (played && repeatsSong() && song != songId_) {
            Log::info("RunLauncher: the game started the song " + std::to_string(song) +
                      " by itself; it is not one of the runs of " + std::to_string(songId_));
        } else if (played) {
            // The level is gone: the run has ended (on to the settlement, or back home).
            ++finished_;
            Log::info("RunLauncher: run " + std::to_string(finished_) + " finished");
            if (quitAfterRun_ || (runs_ > 0 && finished_ >= runs_)) {
                engine.requestQuit();
                return;
            }
        }
    }
    // The first run is the song asked for; later ones wait for the autopilot (playAgain), so
    // the settlement and its pop-ups are done with before the song starts again.
    MainLayerScript* home = MainLayerScript::s_instance();
    if (!home || songId_ <= 0 || started_) return;
    started_ = true;
    if (!SongListEntity::getInstance().getDataBySongId(songId_)) {
        Log::error("RunLauncher: no catalogue row for the song " + std::to_string(songId_) + "; nothing to play");
        fail(engine, kUnknownSong);
        return;
    }
    home->enterGame(songId_, LayerManager::Layer::MainLayer, 0);
    // The loading screen may fail and close within this very frame (an answer that comes at
    // once); counting the run from here keeps that failure from passing unseen.
    inRun_ = true;
    loadingSong_ = songId_;
}

bool RunLauncher::playAgain() {
    if (!repeatsSong() || !started_ || inRun_ || exitStatus_ != 0 || finished_ >= runs_) return false;
    MainLayerScript* home = MainLayerScript::s_instance();
    if (!home || GameLoadLayer::s_instance()) return false;
    home->enterGame(songId_, LayerManager::Layer::MainLayer, 1);
    return true;
}

}  // namespace bw
