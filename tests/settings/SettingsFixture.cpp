/*
 * Opens the settings screens for the tests and gives them short ways to read and change what those
 * screens share. The constructor clears the home screen first, then an opener shows one screen and
 * hands back its component, or null if there is none. The other helpers go straight to the stored
 * profile and to the global 3D world object.
 */
#include "settings/SettingsFixture.h"

#include "frame/GlobalComponent.h"
#include "frame/LayerManager.h"
#include "home/MainLayerScript.h"
#include "platform/core/GameObject.h"
#include "popups/ChoiceFirstCarLayer.h"
#include "profile/LocalDataScript.h"
#include "settings/LanguageLayer.h"
#include "settings/ReviewLayer.h"
#include "settings/SetLayerScript.h"
#include "util/CommonUtil.h"

namespace bw::test {

SettingsTest::SettingsTest() {
    // A fresh profile opens the first-car choice on the home screen; these tests open their own screens.
    if (ChoiceFirstCarLayer* c = ChoiceFirstCarLayer::s_instance()) GameObject::destroy(c->gameObject());
    LocalDataScript::setLocalData<int32_t>("isChoiceFirstCar", 1);
    // The destroyed choice goes away during a frame, so one runs before a test opens anything.
    fx.frames(1);
}

SetLayerScript* SettingsTest::openSettings() {
    MainLayerScript* home = MainLayerScript::s_instance();
    if (!home) return nullptr;
    home->onClickSet();
    fx.frames(1);
    return SetLayerScript::s_instance();
}

LanguageLayer* SettingsTest::openLanguages() {
    GameObject* o = LayerManager::showLayer(LayerManager::Layer::LanguageLayer, false);
    fx.frames(1);  // the rows are built on the first frame
    return o ? o->getComponent<LanguageLayer>() : nullptr;
}

// Unlike the other openers this runs no frame, so a test can close the request before its first
// one.
ReviewLayer* SettingsTest::openReview() {
    GameObject* o = LayerManager::showLayer(LayerManager::Layer::ReviewLayer, false);
    return o ? o->getComponent<ReviewLayer>() : nullptr;
}

// A missing world reads as off.
bool SettingsTest::worldOn() {
    GlobalComponent* g = GlobalComponent::s_instance();
    return g && g->world && g->world->activeSelf();
}

void SettingsTest::setWorld(bool on) {
    if (GlobalComponent* g = GlobalComponent::s_instance())
        if (g->world) g->world->setActive(on);
}

int SettingsTest::storedInt(const std::string& key, int def) {
    return LocalDataScript::getLocalData<int32_t>(key, def);
}

std::string SettingsTest::todayCountKey() { return "ShowReviewLayerCount_" + CommonUtil::getCurYearMonthDay(); }

}  // namespace bw::test
