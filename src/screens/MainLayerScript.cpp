/*
 * Keeps the home screen's top bar current and moves the player between home and a run. The screen
 * registers itself in awake, and start fills the bar for the first time. enterGame clears away a
 * leftover run, hides the home world and hands the song to the loading screen. resumeShow is the
 * way back: it shows the parts again and re-reads stars and coins, which may have changed
 * meanwhile.
 */
#include "screens/MainLayerScript.h"

#include "frame/GlobalComponent.h"
#include "frame/Instance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "audio/AudioScript.h"
#include "config/SongListEntity.h"
#include "gameplay/GameLayer.h"
#include "profile/GameData.h"
#include "profile/GameTempData.h"
#include "runscreens/GameLoadLayer.h"
#include "services/AnalyticsUtil.h"

namespace bw {

void MainLayerScript::describe(Fields<MainLayerScript>& f) {
    f.ref("text_star", &MainLayerScript::text_star).ref("text_jinbi", &MainLayerScript::text_jinbi);
}

MainLayerScript* MainLayerScript::s_instance() { return instanceOf<MainLayerScript>(); }

void MainLayerScript::awake() { registerInstance(this); }

void MainLayerScript::onDestroy() { unregisterInstance(this); }

void MainLayerScript::start() {
    refreshTopUI();
    GlobalComponent* g = GlobalComponent::s_instance();
    if (g && g->liuhaiHeight > 0)
        if (GameObject* top = gameObject()->find("top")) {
            // The offset is taken from the current position, so a second pass would lower the bar
            // again. With liuhaiHeight 80, a bar at y 600 moves to 520.
            Vec3 p = top->transform().localPosition();
            top->transform().setLocalPosition({p.x, p.y - g->liuhaiHeight, p.z});
        }
}

int MainLayerScript::getAllStar() const {
    int sum = 0;
    for (auto& s : GameData::songDataList()) sum += s.starNum;
    return sum;
}

void MainLayerScript::refreshTopUI() {
    if (Text* t = text_star.get()) t->setText(std::to_string(getAllStar()));
    if (Text* t = text_jinbi.get()) t->setText(std::to_string(GameData::getGold()));
}

void MainLayerScript::graphicChanged() { Log::info("MainLayer.graphicChanged"); }

void MainLayerScript::enterGame(int songID, LayerManager::Layer layer, int _is_replay) {
    // An open loading screen means a run is already starting, so a second tap neither plays the
    // sound nor logs another event.
    if (GameLoadLayer::s_instance()) return;
    Log::info("main enterGame:" + std::to_string(songID));
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound("playsong", 1.0f);
    if (GameLayer* run = GameLayer::s_instance()) run->destroy();
    const SongListData* row = SongListEntity::getInstance().getDataBySongId(songID);
    std::string songname = row ? row->song_name : std::string();
    // Stays null for a layer without a play event of its own, and nothing is logged then. A song
    // missing from the catalogue is still logged, with an empty name.
    const char* event = nullptr;
    switch (layer) {
        case LayerManager::Layer::MainLayer: event = "click_home_play"; break;
        case LayerManager::Layer::GameResult: event = "click_settlement_play"; break;
        case LayerManager::Layer::RecommendUnlockLayer: event = "click_recommendunlock_play"; break;
        case LayerManager::Layer::PassTicket: event = "click_passticket_play"; break;
        default: break;
    }
    if (event) AnalyticsUtil::LogEventWithParam(event, {{"songname", songname}});
    if (GlobalComponent* g = GlobalComponent::s_instance())
        if (GameObject* w = g->MainWorld.get()) w->setActive(false);
    GameObject* screen = LayerManager::showLayer(LayerManager::Layer::GameLoadLayer, true);
    GameLoadLayer* load = screen ? screen->getComponent<GameLoadLayer>() : nullptr;
    if (load) load->init(songID, _is_replay);
    else Log::error("MainLayer.enterGame: no song loading screen");
    // Written on every entry, so the flag of an earlier pass ticket run does not carry over to a
    // song started elsewhere.
    GameTempData::setIsPassTicketSong(layer == LayerManager::Layer::PassTicket);
}

void MainLayerScript::setMainSomeShow(bool b) {
    if (GlobalComponent* g = GlobalComponent::s_instance())
        if (GameObject* bg = g->Canvas_bg.get()) bg->setActive(b);
}

// Undoes the hiding of MainWorld in enterGame, and also switches on this object and the background
// in case they were hidden elsewhere. The panel is only logged here.
void MainLayerScript::resumeShow(Consts::LayerChildPanel childPanel) {
    gameObject()->setActive(true);
    if (GlobalComponent* g = GlobalComponent::s_instance())
        if (GameObject* w = g->MainWorld.get()) w->setActive(true);
    setMainSomeShow(true);
    refreshTopUI();
    Log::info("MainLayer.resumeShow " + std::to_string(static_cast<int>(childPanel)));
}

void MainLayerScript::showTabSongType(int type) { Log::info("MainLayer.showTabSongType " + std::to_string(type)); }

}  // namespace bw
