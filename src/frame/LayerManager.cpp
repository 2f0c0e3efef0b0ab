/*
 * Opens screens by turning a Layer into a name, the name into a template path, and the path into
 * an object under the chosen canvas. It also holds the scale animations for pop-ups and the button
 * names that keys and controllers act on.
 */
#include "frame/LayerManager.h"

#include "frame/GlobalComponent.h"
#include "platform/anim/Tween.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiSystem.h"

namespace bw {

namespace {
// Indexed by the Layer value, so the order must match the enum. A new layer needs its name at the
// same index and a larger kLayerCount; an entry left out at the end would be a null pointer, which
// layerName cannot turn into a string.
const char* const kNames[LayerManager::kLayerCount] = {
    "MainLayer",          "GameUILayer",
    "LanguageLayer",      "DownMusicLayer",
    "GameResult",         "GetWealthLayer",
    "GuideLayer",         "ReviewLayer",
    "SetLayer",           "GameLoadLayer",
    "GameSetCarLayer",    "ChoiceFirstCarLayer",
    "RewardLayer",        "RhythmCalibrationLayer",
    "SensitityLayer",     "PassGiveCarLayer",
    "GoldNotEnoughLayer", "RecommendUnlockLayer",
    "PassTicket",         "ShowRewardLayer",
    "RankLayer",          "BPRewardLayer",
};
}  // namespace

// A value outside the table still gets a printable name: 22 gives "Layer22".
std::string LayerManager::layerName(Layer layer) {
    int i = static_cast<int>(layer);
    return i >= 0 && i < kLayerCount ? kNames[i] : "Layer" + std::to_string(i);
}

void LayerManager::logScreen(Layer layer) {
    auto* e = Engine::currentOrNull();
    if (e && e->headless()) Log::info("screen: " + layerName(layer));
}

GameObject* LayerManager::showLayer(Layer layer, bool isHigh) {
    std::string name = layerName(layer);
    Log::info("----LayerManager.showLayer------" + name);
    GameObject* parent = isHigh ? GameObject::findGlobal("Canvas_High/Layer") : nullptr;
    if (!isHigh) {
        GlobalComponent* g = GlobalComponent::s_instance();
        // The reference held by GlobalComponent is preferred; the search by name covers the time
        // when that component or its reference is absent.
        parent = g && g->Canvas ? g->Canvas.get() : GameObject::findGlobal("Canvas");
    }
    // A missing canvas is only logged; the template is still instantiated, with a null parent.
    if (!parent) Log::error("LayerManager.showLayer: no canvas for " + name);
    GameObject* screen = instantiate("Prefabs/Layers/" + name, parent);
    if (!screen) {
        Log::error("LayerManager.showLayer: cannot open " + name);
        return nullptr;
    }
    logScreen(layer);
    return screen;
}

void LayerManager::layerShowAni(GameObject* aniTrans) {
    if (!aniTrans) return;
    // Zero is set before the tween is built, so the screen does not appear at full size first.
    aniTrans->transform().setLocalScale({0, 0, 0});
    Tween::sequence()
        .append(Tween::scale(aniTrans, {1.1f, 1.1f, 1.1f}, 0.3f))
        .append(Tween::scale(aniTrans, {1, 1, 1}, 0.1f));
}

void LayerManager::layerCloseAni(GameObject* aniTrans, std::function<void()> callback) {
    // Without an object the callback runs at once, inside this call, so a caller waiting for the
    // close still continues; otherwise it comes after 0.1 + 0.2 = 0.3 s.
    if (!aniTrans) {
        if (callback) callback();
        return;
    }
    Tween::sequence()
        .append(Tween::scale(aniTrans, {1.2f, 1.2f, 1.2f}, 0.1f))
        .append(Tween::scale(aniTrans, {0, 0, 0}, 0.2f))
        .onComplete(std::move(callback));
}

// Needs the interface to exist already, which is why Game calls it after installEngineUi; earlier
// it would only warn and the roles would stay unset.
void LayerManager::useKeys() {
    UiSystem* ui = UiSystem::current();
    if (!ui) {
        Log::warn("LayerManager.useKeys: no interface to teach");
        return;
    }
    // The pause panel's Continue closes it like a pop-up's close; declining a revive is
    // left to a deliberate tap, as it ends the run.
    ui->roles.back = {"btn_close", "btn_back", "btn_continue", "btn_noThanks"};
    ui->roles.pause = {"btn_pause"};
    ui->roles.confirm = {"btn_continue", "btn_ok", "btn_get", "btn_next"};
}

void LayerManager::missingComponent(Layer layer, const char* typeName) {
    Log::warn("LayerManager.showLayerWith: the template of " + layerName(layer) + " has no " + typeName);
}

}  // namespace bw
