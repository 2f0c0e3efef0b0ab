/*
 * Carries the run's calls over to the screens that show them: the HUD, the settlement and the gift
 * car pop-up. Nothing is cached between calls except the HUD object, kept in the game's state from
 * openHud to hudClose; the screens themselves are looked up through their live instance each time.
 * A call that finds no HUD does nothing, and the two that return bool answer false, so the run can
 * go on without one.
 */
#include "boot/RunViewBinding.h"

#include "frame/GlobalComponent.h"
#include "frame/LayerManager.h"
#include "gameplay/ObjectPool.h"
#include "hud/GameUILayer.h"
#include "pass/PassGiveCarLayer.h"
#include "platform/anim/Tween.h"
#include "platform/assets/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "result/GameResultLayer.h"
#include "util/AtlasUtil.h"

namespace bw {
namespace {

// The HUD object of this run, so that it goes with the run even when its
// component is gone before the run ends.
struct HudObject {
    Ref<GameObject> obj;
};

GameObject* findChild(GameObject* parent, const std::string& name) { return parent ? parent->find(name) : nullptr; }

// Leaves the current picture in place when the bar, its Image, the atlas or the sprite is missing.
void setFeverSprite(GameObject* bar, const char* sprite) {
    Image* img = bar ? bar->getComponent<Image>() : nullptr;
    if (!img) return;
    if (auto atlas = AtlasUtil::getAtlas_game())
        if (auto s = atlas->getSprite(sprite)) img->setSprite(s);
}

GameObject* nodeOf(const Ref<Image>& img) { return img ? img->gameObject() : nullptr; }

}  // namespace

bool RunViewBinding::hudExists() { return GameUILayer::s_instance() != nullptr; }

// Prefers the template already held in the object pool and loads it by path only when the pool has
// none. The parent is the canvas known to GlobalComponent, or failing that the object named
// Canvas.
void RunViewBinding::openHud() {
    TemplatePtr tpl = ObjectPool::getInstance().gameUILayer_template;
    if (!tpl) tpl = Resources::get().loadTemplate("Prefabs/Layers/GameUILayer");
    if (!tpl) return;  // logged by the loader
    GameObject* canvas = nullptr;
    if (GlobalComponent* g = GlobalComponent::s_instance()) canvas = g->Canvas.get();
    if (!canvas) canvas = GameObject::findGlobal("Canvas");
    GameObject* obj = instantiate(tpl, canvas);
    if (!obj) return;
    // Recorded before init runs and whether or not a GameUILayer is found inside, so hudClose can
    // still remove the object.
    gameState<HudObject>().obj = obj;
    if (GameUILayer* u = obj->getComponentInChildren<GameUILayer>(true)) u->init();
}

void RunViewBinding::hudClose() {
    Ref<GameObject>& obj = gameState<HudObject>().obj;
    // A live layer closes itself; the recorded object is destroyed directly only when no layer
    // answers. Clearing the reference afterwards means a second call has nothing left to destroy.
    if (GameUILayer* u = GameUILayer::s_instance())
        u->close();
    else if (obj)
        GameObject::destroy(obj.get());
    obj.reset();
}

void RunViewBinding::setStarProgress(const std::vector<float>& times) {
    if (GameUILayer* u = GameUILayer::s_instance()) u->setStarProgress(times);
}

// False tells the caller that no HUD was there to show the hit.
bool RunViewBinding::showHitPinZhi(const MissBlockData& data, int n, const std::string& from) {
    GameUILayer* u = GameUILayer::s_instance();
    if (u) u->showHitPinZhi(data, n, from);
    return u != nullptr;
}

void RunViewBinding::setProgress(float progress) {
    if (GameUILayer* u = GameUILayer::s_instance()) u->setProgress(progress);
}

void RunViewBinding::guideDoubleClick() {
    if (GameUILayer* u = GameUILayer::s_instance()) u->guideDoubleClick();
}

void RunViewBinding::showPauseButton() {
    if (GameUILayer* u = GameUILayer::s_instance())
        if (GameObject* b = u->btn_pause.get()) b->setActive(true);
}

// Switches the bar's sprite, the score badge and the point effect together. Each part is optional:
// one that is not found is skipped and the others still change.
void RunViewBinding::fever(bool on) {
    GameUILayer* u = GameUILayer::s_instance();
    if (!u) return;
    GameObject* bar = nodeOf(u->img_fever_front);
    GameObject* bg = u->trans_fever_bg.get();
    setFeverSprite(bar, on ? "kr_pic_1_2" : "kr_pic_1_3");
    // The badge is hidden by shrinking it to scale 0 over 0.3 s, not by deactivating it, so the
    // same tween brings it back.
    if (GameObject* badge = findChild(bg, "scorex2")) Tween::scale(badge, on ? 1.0f : 0.0f, 0.3f);
    // The effect may hang under the background or under the front bar; the background is searched
    // first.
    GameObject* point = findChild(bg, "UI_fever_point");
    if (!point) point = findChild(bar, "UI_fever_point");
    if (point) point->setActive(on);
}

void RunViewBinding::feverBar(float progress) {
    GameUILayer* u = GameUILayer::s_instance();
    // The width stays at 35 and the height follows progress in proportion: 0.5 gives 157.5 and 1
    // gives the full 315. The value is used as given, without clamping.
    if (GameObject* bar = u ? nodeOf(u->img_fever_front) : nullptr)
        if (Rect* r = bar->getComponent<Rect>()) r->size = {35.0f, progress * 315.0f};
}

void RunViewBinding::showFinish() {
    if (GameUILayer* u = GameUILayer::s_instance())
        if (GameObject* o = u->obj_finish.get()) o->setActive(true);
}

// True only when the panel object exists and has been activated.
bool RunViewBinding::showWheelPanel() {
    GameUILayer* u = GameUILayer::s_instance();
    GameObject* o = u ? u->panel_zhuanpan.get() : nullptr;
    if (o) o->setActive(true);
    return o != nullptr;
}

void RunViewBinding::setBloodProgress(int fullBlood, int curBlood) {
    if (GameUILayer* u = GameUILayer::s_instance()) u->setBloodProgress(fullBlood, curBlood);
}

void RunViewBinding::showRelive() {
    if (GameUILayer* u = GameUILayer::s_instance()) u->showRelive();
}

void RunViewBinding::showScreenEffect() {
    if (GameUILayer* u = GameUILayer::s_instance()) u->showScreenEffect();
}

void RunViewBinding::showJumpMEffect() {
    if (GameUILayer* u = GameUILayer::s_instance()) u->showJumpMEffect();
}

void RunViewBinding::getStar(float time) {
    if (GameUILayer* u = GameUILayer::s_instance()) u->getStar(time);
}

void RunViewBinding::openResult(bool isSuccess) {
    // isSuccess is captured by value, so the callback does not depend on this call's local
    // variables.
    LayerManager::showLayerWith<GameResultLayer>(LayerManager::Layer::GameResult, false, "GameResultLayer",
                                                 [isSuccess](GameResultLayer& r) { r.init(isSuccess); });
}

int RunViewBinding::nextRewardCar() { return PassGiveCarLayer::getNextRewardCar(); }

void RunViewBinding::openPassGiveCar() { LayerManager::showLayer(LayerManager::Layer::PassGiveCarLayer, false); }

void RunViewBinding::destroyPassGiveCar() {
    if (PassGiveCarLayer* p = PassGiveCarLayer::s_instance()) GameObject::destroy(p->gameObject());
}

}  // namespace bw
