/*
 * Reacts to the ghost's trigger contacts and animation events by playing a roll, starting the
 * final coast or spawning a landing effect. Each handler looks up the GhostCarScript above this
 * node and does nothing without one. The finish state is kept there, in isArriveEndFlag, not in
 * this component.
 */
#include "gameplay/GhostTriggerEvent.h"

#include "gameplay/GameLayer.h"
#include "gameplay/GhostCarScript.h"
#include "platform/anim/Tween.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "profile/GameData.h"

namespace bw {

GhostCarScript* GhostTriggerEvent::ghost() const { return gameObject()->getComponentInParent<GhostCarScript>(); }

void GhostTriggerEvent::onTriggerEnter(Collider& other) {
    GhostCarScript* g = ghost();
    if (!g) return;
    const std::string& tag = other.tag();
    const char* roll = tag == "Jump_L"   ? "Car_fangun_left"
                       : tag == "Jump_R" ? "Car_fangun_right"
                       : tag == "Jump_M" ? "Car_zhidaofangun"
                                         : nullptr;
    if (roll) {
        if (Animator* a = g->animator.get()) a->play(roll);
        return;
    }
    if (tag != "EndFlag" || g->isArriveEndFlag) return;
    // Set before the tween starts, so touching a second flag collider cannot start another coast
    // from further down the road.
    g->isArriveEndFlag = true;
    GameLayer* run = GameLayer::s_instance();
    float perSecond = run ? run->block_juli_beishu : 80;
    GameObject* car = g->gameObject();
    Vec3 at = car->transform().position();
    // Linear easing keeps the speed constant: at 80 units a second the target lies 80 * 3.5 = 280
    // units ahead along z, with x and y unchanged.
    Tween::move(car, {at.x, at.y, at.z + kEndCoastSeconds * perSecond}, kEndCoastSeconds).setEase(Ease::Linear);
}

void GhostTriggerEvent::onAnimationEvent(const std::string& name, int intArg) {
    if (name == "luodi")
        luodi(intArg);
    else if (name == "vibrate")
        vibrate();
    else if (name == "fangunLuoDi")
        fangunLuoDi();
}

void GhostTriggerEvent::luodi(int) {
    GhostCarScript* g = ghost();
    // The ring is skipped at graphic settings of 1 and below.
    if (!g || GameData::getSetData<int>(SetData::graphic) <= 1) return;
    GameObject* root = g->gameObject();
    if (root->childCount() > 0 && root->child(0)->childCount() > 0)
        instantiate("Prefabs/Effects/EF_chongjibo", root->child(0)->child(0));
}

}  // namespace bw
