/*
 * Ties a settlement component's members to their template names and keeps the component reachable
 * through s_instance(). awake registers the instance first and then calls payout, and start passes
 * straight on to firstFrame. destroy() and onDestroy both take the registration back, so the
 * screen stops being found whichever way it ends.
 */
#include "progression/GameResultLayer.h"

#include "frame/Instance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bw {

void GameResultLayer::describe(Fields<GameResultLayer>& f) {
    // The strings are the lookup keys and match the member names one for one; renaming a member
    // here leaves its key as it was.
    f.ref("obj_liuguang", &GameResultLayer::obj_liuguang)
        .ref("demo_songItem", &GameResultLayer::demo_songItem)
        .ref("songListContent", &GameResultLayer::songListContent)
        .ref("text_songName", &GameResultLayer::text_songName)
        .ref("text_score", &GameResultLayer::text_score)
        .ref("text_getGold", &GameResultLayer::text_getGold)
        .ref("text_star", &GameResultLayer::text_star)
        .ref("text_jinbi", &GameResultLayer::text_jinbi)
        .ref("btn_shoucang", &GameResultLayer::btn_shoucang)
        .ref("btn_replay", &GameResultLayer::btn_replay)
        .ref("trans_level", &GameResultLayer::trans_level)
        .add("isShowAd", &GameResultLayer::isShowAd);
}

GameResultLayer* GameResultLayer::s_instance() { return instanceOf<GameResultLayer>(); }

void GameResultLayer::awake() {
    registerInstance(this);
    payout();
}

void GameResultLayer::start() { firstFrame(); }

void GameResultLayer::onDestroy() { unregisterInstance(this); }

void GameResultLayer::payout() {}
void GameResultLayer::firstFrame() {}
void GameResultLayer::init(bool) {}
void GameResultLayer::showStarAni() {}
void GameResultLayer::showCar() {}
void GameResultLayer::refreshTopUI() {}
void GameResultLayer::showSongList() {}
void GameResultLayer::recordPath() {}

// Unregisters before asking for the object's removal, so s_instance() stops answering this screen
// at once and does not depend on when onDestroy runs.
void GameResultLayer::destroy() {
    unregisterInstance(this);
    GameObject::destroy(gameObject());
}

void GameResultLayer::onClickNext() {}
void GameResultLayer::onClickReplay() {}
void GameResultLayer::onClickMain() {}
void GameResultLayer::onClickAddJinBi() {}
void GameResultLayer::onClickShouCang() {}
void GameResultLayer::onClickBPReward() {}
void GameResultLayer::onClickLevelReward() {}

}  // namespace bw
