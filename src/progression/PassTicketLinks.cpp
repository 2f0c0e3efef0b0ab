/*
 * Carries the pass screen's requests to the sound player and the home screen, looking each up at
 * the moment of the call. A request whose target is absent is dropped, and enterGame also logs an
 * error.
 */
#include "progression/PassTicketLinks.h"

#include "audio/AudioScript.h"
#include "frame/LayerManager.h"
#include "platform/core/Log.h"
#include "screens/MainLayerScript.h"

namespace bw {

namespace {

// M is a template parameter so that a checkRedPoint the home screen lacks discards its branch
// instead of breaking the build. A static member is tried first because it needs no open home
// screen.
template <class M = MainLayerScript>
void redPointVia() {
    if constexpr (requires { M::checkRedPoint(); }) {
        M::checkRedPoint();
    } else if constexpr (requires(M* m) { m->checkRedPoint(); }) {
        if (M* m = M::s_instance()) m->checkRedPoint();
    }
}

// The two refreshes are tested separately, so one still runs when the home screen lacks the other.
template <class M = MainLayerScript>
void songUnlockedVia(int songId) {
    M* m = M::s_instance();
    if (!m) return;
    if constexpr (requires { m->refreshSongItem(songId); }) m->refreshSongItem(songId);
    if constexpr (requires { m->setRecommendSong(); }) m->setRecommendSong();
}

}  // namespace

void PassTicketLinks::playSound_btn() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
}

void PassTicketLinks::playSound_unlock() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_unlock();
}

void PassTicketLinks::enterGame(int songId) {
    if (MainLayerScript* m = MainLayerScript::s_instance())
        m->enterGame(songId, LayerManager::Layer::PassTicket, 0);
    else
        Log::error("PassTicketLayer.onClickPlay: no home screen to start the run from");
}

void PassTicketLinks::checkRedPoint() { redPointVia<>(); }

void PassTicketLinks::songUnlocked(int songId) { songUnlockedVia<>(songId); }

// Writes a log line and opens nothing: kind 2, id 5, count 3 gives "PassTicketLayer reward: 2 5
// x3".
void PassTicketLinks::showReward(MaterialItems kind, int id, int count) {
    Log::info("PassTicketLayer reward: " + std::to_string(static_cast<int>(kind)) + " " + std::to_string(id) + " x" +
              std::to_string(count));
}

}  // namespace bw
