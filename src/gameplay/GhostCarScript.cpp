#include "gameplay/GhostCarScript.h"

#include <algorithm>
#include <exception>

#include "frame/Instance.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameLayerLinks.h"
#include "gameplay/GhostPathFile.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "profile/GameData.h"

namespace bw {

GhostCarScript* GhostCarScript::s_instance() { return instanceOf<GhostCarScript>(); }

void GhostCarScript::loadFor(GameLayer* run) {
    if (!run || !GameData::isRecordPath()) return;
    try {
        if (GhostCarScript* old = s_instance()) old->destroy();
        std::vector<GhostPathData> samples;
        std::string why;
        if (!GhostPathFile::read(run->songID, samples, why)) {
            if (!why.empty()) Log::warn("GameLayer.startGame: ghost file ignored: " + why);
            return;
        }
        GameObject* ghost = instantiate(kTemplate, run->gameObject());
        if (!ghost) {
            Log::error(std::string("GameLayer加载影子汽车异常:no template ") + kTemplate);
            return;
        }
        ghost->addComponent<GhostCarScript>()->init(GameData::getUsingCar(), samples);
    } catch (const std::exception& e) {
        Log::error(std::string("GameLayer加载影子汽车异常:") + e.what());
    }
}

void GhostCarScript::awake() {
    registerInstance(this);
    GameObject* car = gameObject();
    carParent = car->find("carParent");
    trans_car = car->find("carParent/BC_Car");
    if (!carParent.get() || !trans_car.get())
        Log::error("GhostCarScript.awake: the ghost '" + car->name() + "' lacks carParent/BC_Car");
    if (car->childCount() > 0 && car->child(0)->childCount() > 0)
        animator = car->child(0)->child(0)->getComponent<Animator>();
}

void GhostCarScript::onDestroy() { unregisterInstance(this); }

void GhostCarScript::init(int _carId, const std::vector<GhostPathData>& _ghostPathDataList) {
    carId = _carId;
    ghostPathDataList.clear();
    for (const GhostPathData& g : _ghostPathDataList)
        if (g.t > tiqianTime) ghostPathDataList.push_back(g);
    // On its mark at once, not for a frame where the template left it.
    if (GameLayer* g = GameLayer::s_instance()) placeOnRoad(g->passTime + tiqianTime);
    Log::info("GhostCarScript.init: car " + std::to_string(carId) + ", " + std::to_string(ghostPathDataList.size()) +
              " of " + std::to_string(_ghostPathDataList.size()) + " samples to replay");
}

void GhostCarScript::rotateCar() {
    if (Animator* a = animator.get()) a->play("yuandixuanzhuan");
}

void GhostCarScript::destroy() {
    unregisterInstance(this);
    GameObject::destroy(gameObject());
}

void GhostCarScript::update(float) {
    GameLayer* g = GameLayer::s_instance();
    if (!g || g->gameState != Consts::GameState::Gaming) return;
    float ahead = g->passTime + tiqianTime;
    if (!isArriveEndFlag) placeOnRoad(ahead);
    if (ghostPathDataList.empty() || ahead < ghostPathDataList.front().t) return;
    const GhostPathData& next = ghostPathDataList.front();
    if (GameObject* p = carParent.get()) p->transform().setLocalPosition({next.x, 0, 0});
    if (next.a == GhostPathData::kRotate) rotateCar();
    ghostPathDataList.pop_front();
}

// Where the player will be tiqianTime from now: on a straight road that is
// (passTime + tiqianTime) x block_juli_beishu along +z, and through a curve the
// ghost stays on the road instead of running on straight into the scenery.
void GhostCarScript::placeOnRoad(float time) {
    GameObject* ghost = gameObject();
    ghost->transform().setPosition(GameLayerLinks::roadPos(time));
    ghost->transform().setRotation(GameLayerLinks::roadRotate(time));
    // The first placement and a revival's rewind are jumps, not drives: the
    // trigger volume must not sweep across the road in between.
    if (!placedOnce_ || time < lastPlacedTime_)
        if (GameObject* p = carParent.get())
            if (auto* volume = p->getComponent<Collider>()) volume->restartSweep();
    placedOnce_ = true;
    lastPlacedTime_ = time;
}

}  // namespace bw
