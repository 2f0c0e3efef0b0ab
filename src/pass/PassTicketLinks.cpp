/*
 * Passes the battle pass's requests on to the sound player, the home screen and the reward pop-up.
 * The home screen is looked up on each call; without one the call does nothing, except that
 * enterGame() logs an error.
 */
#include "pass/PassTicketLinks.h"

#include "audio/AudioScript.h"
#include "frame/LayerManager.h"
#include "home/MainLayerScript.h"
#include "platform/core/Log.h"
#include "popups/ShowRewardLayer.h"

namespace bw {

void PassTicketLinks::playSound_btn() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
}

void PassTicketLinks::enterGame(int songId) {
    if (MainLayerScript* m = MainLayerScript::s_instance())
        m->enterGame(songId, LayerManager::Layer::PassTicket, 0);
    else
        Log::error("PassTicketLayer.onClickPlay: no home screen to start the run from");
}

void PassTicketLinks::checkRedPoint() {
    if (MainLayerScript* m = MainLayerScript::s_instance()) m->checkRedPoint();
}

// Call this after the song is saved as unlocked, as unlockItem() does, because the home screen
// refreshes its entry here.
void PassTicketLinks::songUnlocked(int songId) {
    MainLayerScript* m = MainLayerScript::s_instance();
    if (!m) return;
    m->refreshSongItem(songId);
    m->setSongIsUnlock(songId, LayerManager::Layer::MainLayer, m->gameObject(), nullptr, nullptr);
    m->setRecommendSong();
}

void PassTicketLinks::showReward(MaterialItems kind, int id, int count) { ShowRewardLayer::show(kind, id, count); }

}  // namespace bw
