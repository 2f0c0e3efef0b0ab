/*
 * Runs the start-up screen: sets up the platform bridge, analytics, configuration and profile
 * data, then loads the home screen's template behind a progress bar. start requests the template,
 * onHomeTemplate stores it in the object pool and releases the bar, update walks the bar to 100,
 * and createHome builds the home screen and destroys this one. The bar shows counted steps, not
 * bytes loaded.
 */
#include "boot/StartLoadLayer.h"

#include <algorithm>

#include "frame/GlobalComponent.h"
#include "frame/Instance.h"
#include "frame/LayerManager.h"
#include "gameplay/ObjectPool.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "profile/Config.h"
#include "profile/GameData.h"
#include "services/AnalyticsUtil.h"
#include "services/PlatformUtil.h"
#include "util/LanguageManager.h"
#include "util/LoadAsyncUtil.h"
#include "util/RandomUtil.h"

namespace bw {

void StartLoadLayer::describe(Fields<StartLoadLayer>& f) {
    f.ref("text_tip", &StartLoadLayer::text_tip)
        .ref("text_progress", &StartLoadLayer::text_progress)
        .ref("img_progress", &StartLoadLayer::img_progress);
}

StartLoadLayer* StartLoadLayer::s_instance() { return instanceOf<StartLoadLayer>(); }

// Registering here and unregistering in onDestroy is what lets s_instance() find this screen while
// it exists.
void StartLoadLayer::awake() {
    registerInstance(this);
    PlatformUtil& bridge = PlatformUtil::getInstance();
    bridge.init();
    bridge.getTotalRam();
    AnalyticsUtil::init();
    AnalyticsUtil::LogEvent("enter_startloadlayer");
}

void StartLoadLayer::onDestroy() { unregisterInstance(this); }

void StartLoadLayer::start() {
    Screen::setTargetFrameRate(60);
    Input::setMultiTouchEnabled(false);
    Screen::setNeverSleep(true);
    GameData::initBefore();
    if (Text* tip = text_tip.get()) tip->setText(LanguageManager::getValueByKey("tip_5"));
    Config::getConfigData();
    GameData::init();

    isLoadAssets = true;
    // The bar first climbs to a small random target and waits there for the template; with 9 drawn
    // it stands at 9%. The target is set before the load is requested, because a callback arriving
    // during that request raises it to 100 and must not be overwritten.
    targetSteps_ = RandomUtil::getRandom(6, 14, 0);
    targetLoadAssetsProgress = static_cast<float>(targetSteps_) / 100.0f;
    // The callback holds a Ref and checks it, so a template that arrives after this screen is
    // destroyed is dropped.
    Ref<StartLoadLayer> self(this);
    auto onLoaded = [self](TemplatePtr tpl) {
        if (StartLoadLayer* me = self.get()) me->onHomeTemplate(std::move(tpl));
    };
    if (LoadAsyncUtil* loader = LoadAsyncUtil::s_instance())
        loader->loadAsset("Prefabs/Layers/MainLayer", onLoaded);
    else
        Resources::get().loadTemplateAsync("Prefabs/Layers/MainLayer", onLoaded);
}

void StartLoadLayer::onHomeTemplate(TemplatePtr tpl) {
    if (!tpl) Log::error("StartLoadLayer: the home screen template Prefabs/Layers/MainLayer did not load");
    ObjectPool::getInstance().mainLayer_template = std::move(tpl);
    // The target is raised even when the load failed: the bar then runs to its end and createHome
    // reports that there is nothing to show.
    targetSteps_ = 100;
    targetLoadAssetsProgress = 1.0f;
}

void StartLoadLayer::update(float) {
    if (!isLoadAssets || targetSteps_ <= curSteps_) return;
    // One step a frame, however fast the load was: from 9 to 100 takes 91 frames, about 1.5 s at
    // 60 frames a second. Whole steps also keep the end test exact, which repeated adding of 0.01
    // would not.
    curSteps_ = std::min(curSteps_ + 1, 100);
    curLoadAssetsProgress = static_cast<float>(curSteps_) / 100.0f;
    std::string label = "Loading..." + std::to_string(curSteps_) + "%";
    if (Text* t = text_progress.get()) t->setText(label);
    // Every tenth step goes to the log, so a headless boot can be followed.
    if (curSteps_ % 10 == 0) Log::info("StartLoadLayer: " + label);
    // The full width is 590, so step 50 gives 295.
    if (Rect* r = img_progress.get()) r->size = {curLoadAssetsProgress * 590.0f, 34.0f};
    if (curSteps_ >= 100 && !handedOver_) {
        handedOver_ = true;
        // The full bar stays up for another 0.2 s before the home screen is built.
        invoke([this] { createHome(); }, 0.2f);
    }
}

void StartLoadLayer::createHome() {
    TemplatePtr tpl = ObjectPool::getInstance().mainLayer_template;
    if (!tpl) {
        // Nothing to hand over to: stay on the start-up screen rather than show an empty frame.
        Log::error("StartLoadLayer: no home screen template; staying on the start-up screen");
        return;
    }
    GlobalComponent* global = GlobalComponent::s_instance();
    GameObject* canvas = global ? global->Canvas.get() : GameObject::findGlobal("Canvas");
    GameObject* home = instantiate(tpl, canvas);
    if (!home) {
        Log::error("StartLoadLayer: the home screen could not be built; staying on the start-up screen");
        return;
    }
    LayerManager::logScreen(LayerManager::Layer::MainLayer);
    // Destroyed last, once the home screen exists, so both early returns above leave this screen
    // standing.
    GameObject::destroy(gameObject());
}

}  // namespace bw
