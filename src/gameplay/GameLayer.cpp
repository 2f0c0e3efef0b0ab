// GameLayer: life cycle, template fields and read-outs.
#include "gameplay/GameLayer.h"

#include <algorithm>
#include <cmath>

#include "frame/GlobalComponent.h"
#include "frame/Instance.h"
#include "frame/TimerUtil.h"
#include "gameplay/ObjectPool.h"
#include "platform/core/GameObject.h"
#include "profile/GameData.h"

namespace bw {

// Object references go through ref, plain strings and numbers through add. The quoted names tie
// members to the template, so renaming a member alone must leave its string unchanged.
void GameLayer::describe(Fields<GameLayer>& f) {
    f.ref("block_array", &GameLayer::block_array)
        .add("demo_block", &GameLayer::demo_block)
        .add("demo_move", &GameLayer::demo_move)
        .add("demo_jump_L", &GameLayer::demo_jump_L)
        .add("demo_jump_M", &GameLayer::demo_jump_M)
        .add("demo_jump_R", &GameLayer::demo_jump_R)
        .add("demo_endFlag", &GameLayer::demo_endFlag)
        .add("demo_blockArrow", &GameLayer::demo_blockArrow)
        .ref("mainCamera", &GameLayer::mainCamera)
        .ref("mainCameraPoint", &GameLayer::mainCameraPoint)
        .ref("cameraFollow", &GameLayer::cameraFollow)
        .ref("trans_null", &GameLayer::trans_null)
        .ref("road_Rhythm_ani", &GameLayer::road_Rhythm_ani)
        .ref("mainCameraAnimator", &GameLayer::mainCameraAnimator)
        .ref("cameraSuiDaoAnimator", &GameLayer::cameraSuiDaoAnimator)
        .ref("cameraPoliceAnimator", &GameLayer::cameraPoliceAnimator)
        .ref("lensFlare", &GameLayer::lensFlare)
        .add("block_juli_beishu", &GameLayer::block_juli_beishu);
}

GameLayer* GameLayer::s_instance() { return instanceOf<GameLayer>(); }

void GameLayer::awake() {
    registerInstance(this);
    ObjectPool::getInstance().gameLayer = this;
    TimerUtil::getInstance().registerEvent(timerName);
}

void GameLayer::onEnable() {
    // Hiding happens once per level: switching the object off and on again leaves the background
    // as others have set it since.
    if (backgroundHidden_) return;
    backgroundHidden_ = true;
    // The run draws its own world; the menu's background would only sit behind it.
    if (GlobalComponent* g = GlobalComponent::s_instance())
        if (GameObject* bg = g->Canvas_bg.get()) bg->setActive(false);
}

void GameLayer::onDestroy() {
    unregisterInstance(this);
    if (ObjectPool* pool = ObjectPool::existing())
        if (pool->gameLayer.get() == this) pool->gameLayer.reset();
}

int GameLayer::getMusicPlayPercent() const {
    // Written as a negated test so that a NaN length is refused along with zero and negative ones.
    if (!(songAllTime > 0)) return 0;
    float p = passTime / songAllTime * 100.0f;
    if (!std::isfinite(p) || p < 0) return 0;
    // The cast drops the fraction: 59 s of a 60 s song is 98.33, reported as 98. Time running past
    // the end stays at 100.
    return std::min(100, static_cast<int>(p));
}

bool GameLayer::isSendEvent() const { return GameData::getIsNewUser(); }

void GameLayer::destroy() {
    // Unregistering comes first, so s_instance() stops answering with this level before its object
    // is destroyed; onDestroy repeats it for levels removed another way.
    unregisterInstance(this);
    GameObject::destroy(gameObject());
}

}  // namespace bw
