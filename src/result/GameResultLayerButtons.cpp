// GameResultLayer: the buttons. Every way out of the screen is taken once;
// a second tap in the same frame, or any tap while the screen closes, is ignored.
#include "audio/AudioScript.h"
#include "config/CarEntity.h"
#include "frame/GlobalComponent.h"
#include "frame/ToastScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"
#include "result/GameResultLayer.h"
#include "result/ResultLinks.h"
#include "rules/ResultRules.h"
#include "services/AdBannerUtil.h"
#include "services/AnalyticsUtil.h"
#include "util/CommonUtil.h"

namespace bw {

namespace {

void buttonSound() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
}

}  // namespace

bool GameResultLayer::beginClosing(const char* operation) {
    if (closing_) {
        Log::info(std::string("GameResultLayer.") + operation + ": the screen is closing; ignored");
        return false;
    }
    closing_ = true;
    return true;
}

bool GameResultLayer::popupStillOpen(const Ref<GameObject>& popup, const char* operation) const {
    if (closing_) return true;
    GameObject* o = popup.get();
    if (!o || o->isDestroyed()) return false;
    Log::info(std::string("GameResultLayer.") + operation + ": the pop-up is still open");
    return true;
}

void GameResultLayer::onClickMain() {
    if (!beginClosing("onClickMain")) return;
    AdBannerUtil::hide();
    AnalyticsUtil::LogEventWithParam("click_settlement_back", {{"songname", songNameOf(songId)}});
    destroy();
    ResultLinks::homeResumeShow(Consts::LayerChildPanel::main);
    ResultLinks::homeShowTabSongType(0);
    // A review screen that cannot be opened leaves the home screen as it is.
    if (isShowReviewLayer && ResultLinks::openReview()) {
        if (GlobalComponent* g = GlobalComponent::s_instance())
            if (GameObject* w = g->world.get()) w->setActive(false);
        return;
    }
    offerRecommendUnlock();
}

void GameResultLayer::offerRecommendUnlock() {
    const std::string key = "ClickToMain" + CommonUtil::getCurYearMonthDay();
    const int step = LocalDataScript::getLocalData<int32_t>(key, 1);
    if (step == 1) {
        int id = ResultLinks::homeRecommendSongId();
        const LocalSongData* rec = id ? GameData::getLocalSongData(id) : nullptr;
        if (rec && rec->isUnlock == 0) ResultLinks::openRecommendUnlock(1, id);
    } else if (step == 2) {
        for (const CarData& car : CarEntity::getInstance().dataSortList) {
            const LocalCarData* rec = GameData::getLocalCarData(car.id);
            if (rec && rec->isUnlock == 0) {
                ResultLinks::openRecommendUnlock(2, car.id);
                return;
            }
        }
    } else if (step != 3) {
        Log::warn("GameResultLayer: stored " + key + " = " + std::to_string(step) + " is impossible; no offer");
    }
}

void GameResultLayer::onClickNext() {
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
    if (!ResultLinks::homeEnterGame(id, 0)) {
        closing_ = false;  // nowhere to go: the screen stays usable
        return;
    }
    destroy();
}

void GameResultLayer::onClickReplay() {
    if (!beginClosing("onClickReplay")) return;
    AdBannerUtil::hide();
    if (!ResultLinks::homeEnterGame(songId, 1)) {
        closing_ = false;  // nowhere to go: the screen stays usable
        return;
    }
    AnalyticsUtil::LogEventWithParam("click_settlement_replay", {{"songname", songNameOf(songId)}});
    destroy();
}

void GameResultLayer::onClickAddJinBi() {
    if (popupStillOpen(wealthPopup_, "onClickAddJinBi")) return;
    buttonSound();
    wealthPopup_ = Ref<GameObject>(ResultLinks::openGetWealth(1));
}

void GameResultLayer::onClickShouCang() {
    if (closing_) return;
    buttonSound();
    const LocalSongData* rec = GameData::getLocalSongData(songId);
    if (!rec) {
        Log::warn("GameResultLayer.onClickShouCang: song " + std::to_string(songId) + " has no record");
        return;
    }
    LocalSongData changed = *rec;
    changed.isLike = changed.isLike == 1 ? 0 : 1;
    setLikeSprite(changed.isLike == 1);
    GameData::changeLocalSongData(changed);
    ResultLinks::homeRefreshSongItem(songId);
}

void GameResultLayer::onClickBPReward() {
    if (popupStillOpen(bpPopup_, "onClickBPReward")) return;
    buttonSound();
    bpPopup_ = Ref<GameObject>(ResultLinks::openBPReward());
}

void GameResultLayer::onClickLevelReward() {
    if (!beginClosing("onClickLevelReward")) return;
    destroy();
    ResultLinks::homeResumeShow(Consts::LayerChildPanel::main);
    ResultLinks::homeOnClickPassTicket();
    AdBannerUtil::hide();
}

}  // namespace bw
