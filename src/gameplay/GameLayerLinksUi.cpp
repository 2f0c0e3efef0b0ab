// The run's calls into the HUD and the screens around a run.
#include <type_traits>

#include "frame/Game.h"
#include "frame/GlobalComponent.h"
#include "frame/LayerManager.h"
#include "gameplay/GameLayerLinkDetect.h"
#include "gameplay/GameLayerLinks.h"
#include "gameplay/ObjectPool.h"
#include "platform/anim/Tween.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "util/AtlasUtil.h"

namespace bw {
namespace {

using links::Complete;
using links::live;
using links::nodeOf;

// The HUD object of this run, so that it goes with the run even when no HUD
// component is there to close it.
struct HudObject {
    // Set by openHud and emptied by hudClose, which destroys this object itself when no live HUD
    // component took the close.
    Ref<GameObject> obj;
};

// Runs fn with the live HUD when the game has one.
template <class U = GameUILayer>
bool withHud(auto&& fn) {
    // U is a template parameter so that this test and the member probes inside fn depend on it: a
    // HUD type that fails Complete, or lacks a member, drops the code instead of breaking the
    // build. Callers pass generic lambdas taking auto* for the same reason. The result only says
    // that a live HUD was found, not that fn did anything with it.
    if constexpr (Complete<U>) {
        if (U* u = live<U>()) {
            fn(u);
            return true;
        }
    }
    return false;
}

// Works on the object just instantiated rather than through live(), so it reaches the component of
// this very copy. A HUD without an init() is left as the template made it.
template <class U = GameUILayer>
void initHud(GameObject* obj) {
    if constexpr (Complete<U>) {
        if (U* u = obj->getComponentInChildren<U>(true)) {
            if constexpr (requires { u->init(); }) u->init();
        }
    }
}

// A null parent gives null, so hudFever can search under nodes the HUD may not have.
GameObject* findChild(GameObject* parent, const std::string& name) { return parent ? parent->find(name) : nullptr; }

// A missing bar, Image, atlas or sprite leaves the present picture in place.
void setFeverSprite(GameObject* bar, const char* sprite) {
    Image* img = bar ? bar->getComponent<Image>() : nullptr;
    if (!img) return;
    if (auto atlas = AtlasUtil::getAtlas_game())
        if (auto s = atlas->getSprite(sprite)) img->setSprite(s);
}

// Hands the outcome to the result component in the screen's subtree. The screen stays up without
// it when there is no such component or no matching init.
template <class R = GameResultLayer>
void initResult(GameObject* screen, bool isSuccess) {
    if constexpr (Complete<R>) {
        if (R* r = screen->getComponentInChildren<R>(true)) {
            if constexpr (requires { r->init(isSuccess); }) r->init(isSuccess);
        }
    }
}

// 0 stands for no car to give, and is also the answer when the class has no usable static
// getNextRewardCar; finishAniEnd opens the gift screen on any other value.
template <class P = PassGiveCarLayer>
int nextRewardCarVia() {
    if constexpr (requires { { P::getNextRewardCar() } -> std::convertible_to<int>; })
        return P::getNextRewardCar();
    return 0;
}

template <class P = PassGiveCarLayer>
void destroyPassGiveCarVia() {
    if constexpr (Complete<P>) {
        if (P* p = live<P>()) GameObject::destroy(p->gameObject());
    }
}

// A clear() callable without an object is preferred; failing that, clear() is called on the live
// instance if there is one. With neither form the call does nothing.
template <class M = MaterialColorManager>
void clearMaterialColorsVia() {
    if constexpr (requires { M::clear(); }) {
        M::clear();
    } else if constexpr (requires(M* m) { m->clear(); }) {
        if (M* m = live<M>()) m->clear();
    }
}

template <class T = CloudTubeScript>
void showRoadLightVia(const std::string& roadLight) {
    if constexpr (requires(T* t) { t->show(roadLight); }) {
        if (T* t = live<T>()) t->show(roadLight);
    }
}

template <class P = AirPlane>
bool airplanePresentVia() {
    return live<P>() != nullptr;
}

}  // namespace

// The empty function makes withHud a plain presence test.
bool GameLayerLinks::hudExists() {
    return withHud([](auto*) {});
}

void GameLayerLinks::openHud() {
    // The template held by the pool is used first, and the load by path is only the fallback.
    TemplatePtr tpl = ObjectPool::getInstance().gameUILayer_template;
    if (!tpl) tpl = Resources::get().loadTemplate("Prefabs/Layers/GameUILayer");
    if (!tpl) return;  // logged by the loader
    GameObject* canvas = nullptr;
    if (GlobalComponent* g = GlobalComponent::s_instance()) canvas = g->Canvas.get();
    // The canvas is searched by name only when GlobalComponent has none to offer.
    if (!canvas) canvas = GameObject::findGlobal("Canvas");
    GameObject* obj = instantiate(tpl, canvas);
    if (!obj) return;
    // Recorded before init runs, so hudClose can find the object from this point on.
    gameState<HudObject>().obj = obj;
    initHud<>(obj);
}

void GameLayerLinks::hudSetStarProgress(const std::vector<float>& times) {
    withHud([&](auto* u) {
        if constexpr (requires { u->setStarProgress(times); }) u->setStarProgress(times);
    });
}

// True only when a live HUD with a matching method took the row. GameLayer::showHitPinZhi judges
// the row itself on false, so a wrong answer here would score a row twice or not at all.
bool GameLayerLinks::hudShowHitPinZhi(const MissBlockData& data, int n, const std::string& from) {
    bool shown = false;
    withHud([&](auto* u) {
        if constexpr (requires { u->showHitPinZhi(data, n, from); }) {
            u->showHitPinZhi(data, n, from);
            shown = true;
        }
    });
    return shown;
}

void GameLayerLinks::hudSetProgress(float progress) {
    withHud([&](auto* u) {
        if constexpr (requires { u->setProgress(progress); }) u->setProgress(progress);
    });
}

void GameLayerLinks::hudGuideDoubleClick() {
    withHud([](auto* u) {
        if constexpr (requires { u->guideDoubleClick(); }) u->guideDoubleClick();
    });
}

void GameLayerLinks::hudShowPauseButton() {
    withHud([](auto* u) {
        if constexpr (requires { nodeOf(u->btn_pause); })
            if (GameObject* b = nodeOf(u->btn_pause)) b->setActive(true);
    });
}

void GameLayerLinks::hudFever(bool on) {
    withHud([on](auto* u) {
        GameObject* bar = nullptr;
        GameObject* bg = nullptr;
        if constexpr (requires { nodeOf(u->img_fever_front); }) bar = nodeOf(u->img_fever_front);
        if constexpr (requires { nodeOf(u->trans_fever_bg); }) bg = nodeOf(u->trans_fever_bg);
        setFeverSprite(bar, on ? "kr_pic_1_2" : "kr_pic_1_3");
        if (GameObject* badge = findChild(bg, "scorex2")) Tween::scale(badge, on ? 1.0f : 0.0f, 0.3f);
        // The effect may hang under the background or under the bar; the background is tried
        // first.
        GameObject* point = findChild(bg, "UI_fever_point");
        if (!point) point = findChild(bar, "UI_fever_point");
        if (point) point->setActive(on);
    });
}

void GameLayerLinks::hudFeverBar(float progress) {
    withHud([progress](auto* u) {
        if constexpr (requires { nodeOf(u->img_fever_front); }) {
            // The width stays 35 and the height follows the progress, so 0.5 gives 157.5 and a
            // full bar 315.
            if (GameObject* bar = nodeOf(u->img_fever_front))
                if (Rect* r = bar->getComponent<Rect>()) r->size = {35.0f, progress * 315.0f};
        }
    });
}

void GameLayerLinks::hudShowFinish() {
    withHud([](auto* u) {
        if constexpr (requires { nodeOf(u->obj_finish); })
            if (GameObject* o = nodeOf(u->obj_finish)) o->setActive(true);
    });
}

// The answer tells finishAniEnd whether a wheel is there to end the run; on false it schedules the
// end itself.
bool GameLayerLinks::hudShowWheelPanel() {
    bool shown = false;
    withHud([&](auto* u) {
        if constexpr (requires { nodeOf(u->panel_zhuanpan); }) {
            if (GameObject* o = nodeOf(u->panel_zhuanpan)) {
                o->setActive(true);
                shown = true;
            }
        }
    });
    return shown;
}

// A live HUD closes through its own close(), or is destroyed when it has none. The recorded object
// is destroyed here only if no live HUD was found, so it is not torn down twice. The record is
// emptied either way.
void GameLayerLinks::hudClose() {
    bool closed = withHud([](auto* u) {
        if constexpr (requires { u->close(); }) u->close();
        else GameObject::destroy(u->gameObject());
    });
    Ref<GameObject>& obj = gameState<HudObject>().obj;
    if (!closed && obj) GameObject::destroy(obj.get());
    obj.reset();
}

void GameLayerLinks::openResult(bool isSuccess) {
    GameObject* screen = LayerManager::showLayer(LayerManager::Layer::GameResult, false);
    // No result is passed on when the layer manager gives no screen.
    if (screen) initResult<>(screen, isSuccess);
}

int GameLayerLinks::nextRewardCar() { return nextRewardCarVia<>(); }

void GameLayerLinks::openPassGiveCar() { LayerManager::showLayer(LayerManager::Layer::PassGiveCarLayer, false); }

void GameLayerLinks::destroyPassGiveCar() { destroyPassGiveCarVia<>(); }

void GameLayerLinks::clearMaterialColors() { clearMaterialColorsVia<>(); }

void GameLayerLinks::showRoadLight(const std::string& roadLight) { showRoadLightVia<>(roadLight); }

bool GameLayerLinks::airplanePresent() { return airplanePresentVia<>(); }

}  // namespace bw
