// GameResultLayer: the buttons. Every way out of the screen is taken once;
// a second tap in the same frame, or any tap while the screen closes, is ignored.
#include <exception>
#include <string>

#include "audio/AudioScript.h"
#include "config/CarEntity.h"
#include "frame/GlobalComponent.h"
#include "frame/LayerManager.h"
#include "frame/ToastScript.h"
#include "home/MainLayerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "popups/GetWealthLayer.h"
#include "popups/RecommendUnlockLayer.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"
#include "result/GameResultLayer.h"
#include "rules/ResultRules.h"
#include "services/AdBannerUtil.h"
#include "services/AnalyticsUtil.h"
#include "util/CommonUtil.h"

namespace bw {

namespace {

void buttonSound() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
}

// The home list names the recommended song's item after the song's id; 0 when
// there is no recommendation.
int recommendedSongId() {
    MainLayerScript* h = MainLayerScript::s_instance();
    GameObject* node = h ? h->recommendSong.get() : nullptr;
    if (!node) return 0;
    try {
        // `used` rejects names that merely begin with a number: "12a" yields 12 but uses 2 of 3
        // characters. A name with no number at all, or one too large for int, throws; both cases
        // reach the warning and give 0.
        size_t used = 0;
        int id = std::stoi(node->name(), &used);
        if (used == node->name().size()) return id;
    } catch (const std::exception&) {
    }
    Log::warn("GameResultLayer.onClickMain: the recommended song's item is named '" + node->name() +
              "', not a song id");
    return 0;
}

}  // namespace

// A true answer has already set closing_, so a caller that then finds it cannot leave must clear
// the flag itself, as onClickReplay does; otherwise the buttons would stay dead.
bool GameResultLayer::beginClosing(const char* operation) {
    if (closing_) {
        Log::info(std::string("GameResultLayer.") + operation + ": the screen is closing; ignored");
        return false;
    }
    closing_ = true;
    return true;
}

bool GameResultLayer::popupStillOpen(const Ref<GameObject>& popup, const char* operation) const {
    // Also answers true for a closing screen, which lets the callers refuse a tap with one test.
    if (closing_) return true;
    GameObject* o = popup.get();
    // A Ref can still yield an object already marked as destroyed, so that is checked too; such a
    // pop-up no longer blocks a new one.
    if (!o || o->isDestroyed()) return false;
    Log::info(std::string("GameResultLayer.") + operation + ": the pop-up is still open");
    return true;
}

void GameResultLayer::onClickMain() {
    if (!beginClosing("onClickMain")) return;
    AdBannerUtil::hide();
    AnalyticsUtil::LogEventWithParam("click_settlement_back", {{"songname", songNameOf(songId)}});
    // The settlement leaves before the home screen resumes, so s_instance() is already null while
    // home rebuilds itself. The name for the event above is read beforehand.
    destroy();
    if (MainLayerScript* h = home("onClickMain")) {
        h->resumeShow(Consts::LayerChildPanel::main);
        h->showTabSongType(0);
    }
    // A due rating request takes the way home's place of the unlock offer.
    if (isShowReviewLayer) {
        LayerManager::showLayer(LayerManager::Layer::ReviewLayer, false);
        // Hides the 3D world while the review screen is up; the return then skips the unlock
        // offer.
        if (GlobalComponent* g = GlobalComponent::s_instance())
            if (GameObject* w = g->world.get()) w->setActive(false);
        return;
    }
    offerRecommendUnlock();
}

void GameResultLayer::offerRecommendUnlock() {
    // The day is part of the key, so each day starts again from the default step 1. The stored
    // step is only read here, not advanced.
    const std::string key = "ClickToMain" + CommonUtil::getCurYearMonthDay();
    const int step = LocalDataScript::getLocalData<int32_t>(key, 1);
    if (step == 1) {
        int id = recommendedSongId();
        // Id 0 means no recommendation and skips the lookup. The offer needs a record with
        // isUnlock 0, so an unknown or already unlocked song gives none.
        const LocalSongData* rec = id ? GameData::getLocalSongData(id) : nullptr;
        if (rec && rec->isUnlock == 0) RecommendUnlockLayer::open(1, id);
    } else if (step == 2) {
        // Offers the first locked car in the catalogue's sorted order and stops there; when no car
        // is locked nothing opens. Step 3 means no offer at all.
        for (const CarData& car : CarEntity::getInstance().dataSortList) {
            const LocalCarData* rec = GameData::getLocalCarData(car.id);
            if (rec && rec->isUnlock == 0) {
                RecommendUnlockLayer::open(2, car.id);
                return;
            }
        }
    } else if (step != 3) {
        Log::warn("GameResultLayer: stored " + key + " = " + std::to_string(step) + " is impossible; no offer");
    }
}

void GameResultLayer::onClickNext() {
    // Tests closing_ directly instead of using beginClosing, because the two "Error" exits below
    // must leave the screen open and its buttons working.
    if (closing_) {
        Log::info("GameResultLayer.onClickNext: the screen is closing; ignored");
        return;
    }
    AdBannerUtil::hide();
    if (nextSongId == 0) {
        ToastScript::show(std::string("Error"));
        return;
    }
    // The list may have changed since the first frame (a song unlocked from this screen).
    const int id = ResultRules::nextUnlockedSong(GameData::songDataList(), songId);
    if (id == 0) {
        ToastScript::show(std::string("Error"));
        return;
    }
    closing_ = true;
    AnalyticsUtil::LogEventWithParam("click_settlement_next", {{"songname", songNameOf(id)}});
    MainLayerScript* h = home("onClickNext");
    if (!h) {
        closing_ = false;  // nowhere to go: the screen stays usable
        return;
    }
    // The last argument is 0 for a next song, while onClickReplay passes 1. The game is entered
    // first and the settlement removed after it.
    h->enterGame(id, LayerManager::Layer::GameResult, 0);
    destroy();
}

void GameResultLayer::onClickReplay() {
    if (!beginClosing("onClickReplay")) return;
    AdBannerUtil::hide();
    MainLayerScript* h = home("onClickReplay");
    if (!h) {
        closing_ = false;  // nowhere to go: the screen stays usable
        return;
    }
    h->enterGame(songId, LayerManager::Layer::GameResult, 1);
    // songId is still this screen's own member here; the event is logged after the start succeeded
    // in finding a home screen and before the removal.
    AnalyticsUtil::LogEventWithParam("click_settlement_replay", {{"songname", songNameOf(songId)}});
    destroy();
}

void GameResultLayer::onClickAddJinBi() {
    // The pop-up opened last is remembered, so tapping again does not stack a second one on top.
    if (popupStillOpen(wealthPopup_, "onClickAddJinBi")) return;
    buttonSound();
    wealthPopup_ = Ref<GameObject>(GetWealthLayer::open(1));
}

void GameResultLayer::onClickShouCang() {
    if (closing_) return;
    buttonSound();
    const LocalSongData* rec = GameData::getLocalSongData(songId);
    if (!rec) {
        Log::warn("GameResultLayer.onClickShouCang: song " + std::to_string(songId) + " has no record");
        return;
    }
    // The record is changed as a copy and handed back through changeLocalSongData, since the
    // lookup gives read-only access. A value of 1 becomes 0 and anything else becomes 1.
    LocalSongData changed = *rec;
    changed.isLike = changed.isLike == 1 ? 0 : 1;
    setLikeSprite(changed.isLike == 1);
    GameData::changeLocalSongData(changed);
    // Asks for the home screen directly, not through home(), so its absence is not logged; the
    // like is already stored by then.
    if (MainLayerScript* h = MainLayerScript::s_instance()) h->refreshSongItem(songId);
}

void GameResultLayer::onClickBPReward() {
    if (popupStillOpen(bpPopup_, "onClickBPReward")) return;
    buttonSound();
    bpPopup_ = Ref<GameObject>(LayerManager::showLayer(LayerManager::Layer::BPRewardLayer, true));
}

// Unlike replay and next, this closes the settlement even when there is no home screen. Home is
// resumed on its main panel before the pass screen is opened from it.
void GameResultLayer::onClickLevelReward() {
    if (!beginClosing("onClickLevelReward")) return;
    destroy();
    if (MainLayerScript* h = home("onClickLevelReward")) {
        h->resumeShow(Consts::LayerChildPanel::main);
        h->onClickPassTicket();
    }
    AdBannerUtil::hide();
}

}  // namespace bw
