/*
 * Offers a new player two cars and turns the first click into the car in use and the start of the
 * first song. awake() ties both buttons to onClickChoice(), and start() hides the world and fills
 * the two cards. The click records the choice, shows the world again, passes the car to the home
 * screen and destroys the pop-up.
 */
#include "popups/ChoiceFirstCarLayer.h"

#include "frame/GlobalComponent.h"
#include "frame/Instance.h"
#include "home/MainLayerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "popups/PopupArt.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"
#include "services/AnalyticsUtil.h"
#include "setup/UnlockRules.h"
#include "util/GarageItemArt.h"

namespace bw {

void ChoiceFirstCarLayer::describe(Fields<ChoiceFirstCarLayer>& f) {
    f.add("car1_id", &ChoiceFirstCarLayer::car1_id)
        .add("car2_id", &ChoiceFirstCarLayer::car2_id)
        .ref("icon1", &ChoiceFirstCarLayer::icon1)
        .ref("icon2", &ChoiceFirstCarLayer::icon2)
        .ref("btn_left", &ChoiceFirstCarLayer::btn_left)
        .ref("btn_right", &ChoiceFirstCarLayer::btn_right);
}

ChoiceFirstCarLayer* ChoiceFirstCarLayer::s_instance() { return instanceOf<ChoiceFirstCarLayer>(); }

void ChoiceFirstCarLayer::awake() {
    registerInstance(this);
    Ref<ChoiceFirstCarLayer> self(this);
    for (auto [btn, left] : {std::pair{btn_left.get(), true}, std::pair{btn_right.get(), false}}) {
        if (!btn) continue;
        btn->removeAllListeners();
        // Holds a Ref instead of a bare this, so a click that finds the Ref empty does nothing.
        btn->addListener([self, left = left] {
            if (ChoiceFirstCarLayer* me = self.get()) me->onClickChoice(left);
        });
    }
}

void ChoiceFirstCarLayer::start() {
    if (GlobalComponent* g = GlobalComponent::s_instance())
        if (GameObject* w = g->world.get()) w->setActive(false);
    AnalyticsUtil::LogEvent("tutorial_enter_firstcar");
    // Each card tells the car's name, hit points and rarity beside its picture.
    for (auto [icon, id] : {std::pair{icon1.get(), car1_id}, std::pair{icon2.get(), car2_id}}) {
        PopupArt::setCarIcon(icon, id);
        // The card is the parent of the icon's object, so without an icon there is no card to
        // fill.
        if (icon) GarageItemArt::fillCar(icon->gameObject()->parent(), id);
    }
}

void ChoiceFirstCarLayer::onDestroy() { unregisterInstance(this); }

void ChoiceFirstCarLayer::onClickChoice(bool isLfet) {
    // Nothing sets chosen_ back, so a double click, or a click on the other card, cannot unlock a
    // second car or enter the game twice.
    if (chosen_) return;
    chosen_ = true;
    int id = isLfet ? car1_id : car2_id;
    int kind = static_cast<int>(Consts::CurShopShowTab::Car);
    AnalyticsUtil::LogEventWithParam("tutorial_click_firstcar", {{"item_id", UnlockRules::itemId(kind, id)}});
    // Stored before the id is checked: if car 5 is clicked but has no data, this still holds 5
    // while the game goes on with the car in use.
    LocalDataScript::setLocalData<int32_t>("firstChoiceCar", id);
    if (GameData::getLocalCarData(id)) {
        UnlockRules::unlock(Consts::CurShopShowTab::Car, id);
        GameData::changeUsingCar(id);
    } else {
        // The player still gets on with the car already in use.
        Log::error("ChoiceFirstCarLayer.onClickChoice: no car " + std::to_string(id));
        id = GameData::getUsingCar();
    }
    // Reached on both branches, so the choice counts as made even when the clicked car was not
    // found.
    LocalDataScript::setLocalData<int32_t>("isChoiceFirstCar", 1);
    if (GlobalComponent* g = GlobalComponent::s_instance())
        if (GameObject* w = g->world.get()) w->setActive(true);
    if (MainLayerScript* home = MainLayerScript::s_instance()) {
        home->setCar(Consts::CurShopShowTab::Car, id);
        home->graphicChanged();
        home->enterGame(GameData::firstSongId, LayerManager::Layer::MainLayer, 0);
    } else {
        Log::error("ChoiceFirstCarLayer.onClickChoice: no home screen to start song " +
                   std::to_string(GameData::firstSongId));
    }
    // Also runs when there is no home screen: the pop-up closes although no song was started.
    unregisterInstance(this);
    GameObject::destroy(gameObject());
}

}  // namespace bw
