// TriggerEvent: contacts with the spawned elements — blocks, doors, hazards,
// coins, stars and the glass barrier.
#include <string>

#include "gameplay/CarScript.h"
#include "gameplay/CarScriptLinks.h"
#include "gameplay/GameItemScript.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameLayerLinks.h"
#include "gameplay/MaterialColorManager.h"
#include "gameplay/RunView.h"
#include "gameplay/TriggerEvent.h"
#include "platform/anim/Tween.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "profile/GameData.h"

namespace bw {
namespace {

constexpr int kGoldPerCoin = 10;
constexpr float kFloorSlideZ = 800;
constexpr float kFloorSlideSeconds = 3;

// Gates the extra effects below. The home screen reports a graphic setting of 1 as "low", and 1
// gives false here.
bool highGraphics() { return GameData::getSetData<int>(SetData::graphic) > 1; }

// The element of a contact, looked up `up` levels above the touched collider (0 = itself).
GameItemScript* elementAt(const Collider& c, int up) {
    // The script may sit above the touched collider: with `up` = 1 the loop climbs once, and it
    // stops early when the parents run out. An item without data counts as no element, so callers
    // need just one null check before reading gameItemData.
    GameObject* o = c.gameObject();
    for (int i = 0; i < up && o; ++i) o = o->parent();
    GameItemScript* e = o ? o->getComponent<GameItemScript>() : nullptr;
    return e && e->gameItemData.has() ? e : nullptr;
}

// Coins and stars are scored like a row of one.
void collect(GameLayer* g, GameItemScript* e, const char* from) {
    if (!g) return;
    g->playHitBlockSound(e->gameItemData);
    g->showHitPinZhi(MissBlockData::of(e->gameItemData), 1, from);
}

}  // namespace

// The collider goes off first so that one block is not hit twice. Effects and vibration play even
// when no element is found; score, sound and removal need one.
void TriggerEvent::onBlock(Collider& c) {
    c.setEnabled(false);
    GameItemScript* e = elementAt(c, 1);
    if (highGraphics()) seam<RunView>().showScreenEffect();
    vibrate();
    smashEffect(c, 0.4f);
    if (!e) return;
    GameLayer* g = run();
    if (g) {
        g->hitBlock(e->gameItemData);
        g->playHitBlockSound(e->gameItemData);
    }
    // Comes last because hitBlock() and playHitBlockSound() still read the element's data.
    e->destroy();
}

// Differs from onBlock() in order and strength: the sound comes before the effects, the score
// after them, and smashEffect() gets 0.6 instead of 0.4.
void TriggerEvent::onBlockMove(Collider& c) {
    c.setEnabled(false);
    GameItemScript* e = elementAt(c, 1);
    GameLayer* g = run();
    if (e && g) g->playHitBlockSound(e->gameItemData);
    if (highGraphics()) seam<RunView>().showScreenEffect();
    vibrate();
    smashEffect(c, 0.6f);
    if (!e) return;
    if (g) g->hitBlock(e->gameItemData);
    e->destroy();
}

// The element is on the touched node itself, hence 0 levels up. Nothing is reported to the
// GameLayer, so a door brings no score.
void TriggerEvent::onOpenDoor(Collider& c) {
    c.setEnabled(false);
    if (GameItemScript* e = elementAt(c, 0)) e->destroy();
    if (highGraphics()) seam<RunView>().showScreenEffect();
    vibrate();
    smashEffectAhead(c, 1.0f);
}

// The collider stays enabled, and the element is looked up two levels above it. With none found,
// damage() receives null, as it does for the other hazards.
void TriggerEvent::onDaBaiChui(Collider& c) {
    // The hammer goes along so that a revival can re-time its swing.
    if (CarScript* car_ = car()) car_->damage(1, elementAt(c, 2));
}

void TriggerEvent::onShiZiJia(Collider&) {
    if (CarScript* car_ = car()) car_->damage(1, nullptr);
}

void TriggerEvent::onLaserOrDiCi(Collider&) {
    if (CarScript* car_ = car()) car_->damage(1, nullptr);
    vibrate();
}

void TriggerEvent::onCoin(Collider& c) {
    c.setEnabled(false);
    GameLayer* g = run();
    if (GameItemScript* e = elementAt(c, 1)) {
        collect(g, e, "TriggerEvent.Coin");
        e->destroy();
    }
    vibrate();
    if (highGraphics()) burst("Prefabs/Effects/jinbi_boom", c, 1.0f);
    // Paid outside the element check: a coin without data still adds its 10, but is neither scored
    // nor destroyed. Three coins make 30.
    if (g) g->gold += kGoldPerCoin;
}

void TriggerEvent::onStar(Collider& c) {
    c.setEnabled(false);
    GameLayer* g = run();
    if (GameItemScript* e = elementAt(c, 0)) {
        Log::info("获得星星");
        if (g) g->playHitBlockSound(e->gameItemData);
        // Needs the element's song time, so it has to run before destroy().
        seam<RunView>().getStar(e->gameItemData.songTime());
        if (g) g->showHitPinZhi(MissBlockData::of(e->gameItemData), 1, "TriggerEvent.Star");
        e->destroy();
    }
    vibrate();
    if (highGraphics()) burst("Prefabs/Effects/Star_boom", c, 1.0f);
    if (g) g->star += 1;
}

// Breaks the barrier first and recolours the level afterwards, from the element's Other. With "3"
// the scene's animator plays "Color3" and setColor() gets 3.
void TriggerEvent::onPingZhang(Collider& c) {
    GameItemScript* e = elementAt(c, 1);
    vibrate();
    c.setEnabled(false);
    GameLayerLinks::playSound("glass");
    burst("Prefabs/Effects/EF_pingzhang_suipian", c, 1.0f);
    GameObject* barrier = c.gameObject()->parent();
    if (highGraphics() && barrier) {
        if (GameObject* floor = barrier->find("diban")) {
            // Child 0 is passed over; children 1 and 2 play their particles if they exist.
            for (int i = 1; i <= 2 && i < floor->childCount(); ++i)
                if (auto* ps = floor->child(i)->getComponent<ParticleSystem>()) ps->play();
            // The element may be gone before the three-second slide ends, so the callback holds a
            // Ref and checks it. Removal waits for the end because the floor is a child of the
            // element's node.
            Ref<GameItemScript> element(e);
            Tween::localMoveZ(floor, kFloorSlideZ, kFloorSlideSeconds).setEase(Ease::Linear).onComplete([element] {
                if (GameItemScript* el = element.get()) el->destroy();
            });
        }
    }
    c.gameObject()->setActive(false);
    if (!e) return;
    const std::string& scheme = e->gameItemData.songData->Other;
    GameLayer* g = run();
    if (GameObject* scene = g ? g->obj_scene.get() : nullptr)
        if (Animator* a = scene->getComponent<Animator>()) a->play("Color" + scheme);
    int color = 0;
    try {
        // std::stoi throws on text that does not start with a number and on one too large for int.
        // Either way the material colours stay as they were, though the animator has already been
        // asked for its state.
        color = std::stoi(scheme);
    } catch (const std::exception&) {
        Log::error("TriggerEvent.pingzhang: the colour scheme '" + scheme + "' is not a number");
        return;
    }
    MaterialColorManager::setColor(color);
}

}  // namespace bw
