// TriggerEvent: dispatch by tag, the animation events and the shared effects.
#include "gameplay/TriggerEvent.h"

#include <exception>

#include "frame/TimerUtil.h"
#include "gameplay/CarScript.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameLayerLinks.h"
#include "gameplay/ObjectPool.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "profile/GameData.h"
#include "services/PlatformUtil.h"

namespace bw {
namespace {

// Shared by the pooled smash effects and the one-off bursts, so a change moves them all.
constexpr float kEffectAhead = 2.0f;

bool highGraphics() { return GameData::getSetData<int>(SetData::graphic) > 1; }

}  // namespace

// Built once, on the first call, and shared by handles() and the dispatch, so a new tag needs just
// one entry here. Matching is exact, including case. Several tags may lead to one handler, as the
// three Jump tags do; such a handler can still tell them apart by the collider's tag.
const std::map<std::string, TriggerEvent::Handler>& TriggerEvent::handlers() {
    static const std::map<std::string, Handler> table = {
        {"Block", &TriggerEvent::onBlock},
        {"BlockMove", &TriggerEvent::onBlockMove},
        {"Jump_L", &TriggerEvent::onJump},
        {"Jump_R", &TriggerEvent::onJump},
        {"Jump_M", &TriggerEvent::onJump},
        {"OpenDoor", &TriggerEvent::onOpenDoor},
        {"LuoXuanStart", &TriggerEvent::onLuoXuanStart},
        {"SuiDaoStart", &TriggerEvent::onSuiDaoStart},
        {"SuiDaoEnd", &TriggerEvent::onSuiDaoEnd},
        {"SuiDaoEffect", &TriggerEvent::onSuiDaoEffect},
        {"Police", &TriggerEvent::onPolice},
        {"DaBaiChui", &TriggerEvent::onDaBaiChui},
        {"ShiZiJia", &TriggerEvent::onShiZiJia},
        {"Coin", &TriggerEvent::onCoin},
        {"Star", &TriggerEvent::onStar},
        {"pingzhang", &TriggerEvent::onPingZhang},
        {"Portal", &TriggerEvent::onPortal},
        {"Laser", &TriggerEvent::onLaserOrDiCi},
        {"DiCi", &TriggerEvent::onLaserOrDiCi},
        {"EndFlag", &TriggerEvent::onEndFlag},
    };
    return table;
}

bool TriggerEvent::handles(const std::string& tag) { return handlers().count(tag) > 0; }

void TriggerEvent::onTriggerEnter(Collider& other) {
    auto it = handlers().find(other.tag());
    if (it == handlers().end()) return;
    // An exception from a handler is logged here instead of unwinding into the engine's contact
    // reporting. Whatever the handler did before throwing stays done.
    try {
        (this->*(it->second))(other);
    } catch (const std::exception& e) {
        Log::error("TriggerEvent.onTriggerEnter " + other.tag() + ": " + e.what());
    }
}

void TriggerEvent::onAnimationEvent(const std::string& name, int intArg) {
    if (name == "luodi")
        luodi(intArg);
    else if (name == "vibrate")
        vibrate();
    else if (name == "fangunLuoDi")
        fangunLuoDi();
}

// Searches from this object upwards through its parents; callers must be ready for null.
CarScript* TriggerEvent::car() const { return gameObject()->getComponentInParent<CarScript>(); }

GameLayer* TriggerEvent::run() const { return GameLayer::s_instance(); }

void TriggerEvent::vibrate() { PlatformUtil::getInstance().vibrate(); }

// The vibration comes with every landing, while the shock effect needs high graphics and a car
// whose first child has a child of its own to hang it on. A value of 0 picks jingtou_zhendong, any
// other jingtou_zuoyouzhendong, and once the finish flag is reached the camera is left alone.
void TriggerEvent::luodi(int fangxiang) {
    vibrate();
    CarScript* c = car();
    if (highGraphics() && c) {
        GameObject* root = c->gameObject();
        if (root->childCount() > 0 && root->child(0)->childCount() > 0)
            instantiate("Prefabs/Effects/EF_chongjibo", root->child(0)->child(0));
    }
    GameLayer* g = run();
    if (g && !g->isArriveEndFlag) g->playCameraAni(fangxiang != 0 ? "jingtou_zuoyouzhendong" : "jingtou_zhendong");
}

void TriggerEvent::fangunLuoDi() {
    if (CarScript* c = car()) c->isCanDoubleClick = true;
}

// The timer goes into the group named by the run, so it can be dropped together with the run's
// others. With no run the literal group name stands in.
void TriggerEvent::later(float seconds, std::function<void()> fn) {
    GameLayer* g = run();
    TimerUtil::getInstance().delayTime(g ? g->timerName : std::string("GameLayer"), seconds, std::move(fn));
}

// Switching the effect off is what returns it to the pool, since getBoomEffect() hands out
// inactive members. A longer time therefore means more copies in use at once.
void TriggerEvent::smashEffect(const Collider& c, float seconds) {
    GameObject* fx = ObjectPool::getInstance().getBoomEffect();
    if (!fx) return;
    const Transform& at = c.gameObject()->transform();
    fx->transform().setPosition(at.position() + at.forward() * kEffectAhead);
    fx->transform().setRotation(at.rotation());
    // The callback holds a Ref and checks it again, because the effect hangs under the car or
    // level and may be gone before the timer fires.
    Ref<GameObject> ref(fx);
    later(seconds, [ref] {
        if (GameObject* o = ref.get()) o->setActive(false);
    });
}

// The offset ignores how the collider is turned: at z 100 the effect lands at z 102 whatever its
// rotation. Only the position is set here.
void TriggerEvent::smashEffectAhead(const Collider& c, float seconds) {
    GameObject* fx = ObjectPool::getInstance().getBoomEffect();
    if (!fx) return;
    fx->transform().setPosition(c.gameObject()->transform().position() + Vec3{0, 0, kEffectAhead});
    Ref<GameObject> ref(fx);
    later(seconds, [ref] {
        if (GameObject* o = ref.get()) o->setActive(false);
    });
}

// Unlike the smash effects this makes a fresh copy per call and destroys it afterwards, so nothing
// goes back to a pool. Without a car the copy hangs under this object.
void TriggerEvent::burst(const std::string& resPath, const Collider& c, float seconds) {
    CarScript* owner = car();
    GameObject* fx = instantiate(resPath, owner ? owner->gameObject() : gameObject());
    if (!fx) return;
    const Transform& at = c.gameObject()->transform();
    fx->transform().setPosition(at.position() + at.forward() * kEffectAhead);
    fx->transform().setRotation(at.rotation());
    Ref<GameObject> ref(fx);
    later(seconds, [ref] {
        if (GameObject* o = ref.get()) GameObject::destroy(o);
    });
}

void TriggerEvent::onInvokePoliceMid() {
    CarScript* c = car();
    // Recorded before the pause check, so the siren's stage is already Mid when play continues.
    if (c) c->policeSoundType = CarScript::PoliceSoundType::Mid;
    GameLayer* g = run();
    // Paused or dead: the loop starts with the resume or the revival instead.
    if (!g || g->gameState == Consts::GameState::Pause) return;
    GameLayerLinks::playPoliceMid();
}

// This runs after a delay, so the run or its block holder may be gone by now. Pooled standard
// blocks live under the same holder and are destroyed with the rest; the pool drops such dead
// entries at its next search.
void TriggerEvent::onInvokeDelObj() {
    GameLayer* g = run();
    GameObject* blocks = g ? g->block_array.get() : nullptr;
    if (!blocks) return;
    for (int i = 0; i < blocks->childCount(); ++i) GameObject::destroy(blocks->child(i));
}

}  // namespace bw
