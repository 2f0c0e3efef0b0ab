/*
 * Forwards calls from the pop-ups to the home screen, the settlement and the 3D world, looking up
 * the open screen each time and keeping no pointer to it. The paint tab is the special case:
 * whether its code is compiled at all depends on what is known of ShopLayerScript in this build.
 */
#include "popups/PopupLinks.h"

#include <concepts>

#include "frame/GlobalComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "profile/Consts.h"
#include "result/GameResultLayer.h"
#include "home/MainLayerScript.h"

#if __has_include("screens/ShopLayerScript.h")
#include "screens/ShopLayerScript.h"
#endif

namespace bw {

// Lets the name serve as a default template argument even when no header has defined the class.
class ShopLayerScript;

namespace {

// False for a class that is only declared, since sizeof needs the full definition.
template <class T>
concept Complete = requires { sizeof(T); };

// S is a template parameter so that the branches not taken are discarded without being compiled;
// naming ShopLayerScript directly would break the build where the class is only declared.
template <class S = ShopLayerScript>
bool paintTabVia() {
    if constexpr (!Complete<S>) {
        return false;
    } else if constexpr (requires { { S::s_instance() } -> std::convertible_to<S*>; }) {
        S* shop = S::s_instance();
        if (!shop) return false;
        if constexpr (requires { shop->onClickTab(2); }) {
            shop->onClickTab(2);
            return true;
        } else {
            Log::warn("PopupLinks: the garage has no paint tab to open");
            return false;
        }
    } else {
        return false;
    }
}

}  // namespace

void PopupLinks::homeSetCar(int id) {
    if (MainLayerScript* home = MainLayerScript::s_instance()) home->setCar(Consts::CurShopShowTab::Car, id);
}

void PopupLinks::homeGraphicChanged() {
    if (MainLayerScript* home = MainLayerScript::s_instance()) home->graphicChanged();
}

void PopupLinks::homeEnterGame(int songID, LayerManager::Layer from) {
    if (MainLayerScript* home = MainLayerScript::s_instance())
        home->enterGame(songID, from, 0);
    else
        Log::error("PopupLinks.homeEnterGame: no home screen to start song " + std::to_string(songID));
}

void PopupLinks::homeOnClickShop() {
    if (MainLayerScript* home = MainLayerScript::s_instance()) home->onClickShop();
}

void PopupLinks::homeRefreshSongItem(int id) {
    if (MainLayerScript* home = MainLayerScript::s_instance()) home->refreshSongItem(id);
}

bool PopupLinks::shopOpenPaintTab() { return paintTabVia<>(); }

void PopupLinks::resultLightSweep(bool on) {
    if (GameResultLayer* r = GameResultLayer::s_instance())
        if (GameObject* o = r->obj_liuguang.get()) o->setActive(on);
}

void PopupLinks::resultOnClickNext() {
    if (GameResultLayer* r = GameResultLayer::s_instance()) r->onClickNext();
}

void PopupLinks::resultShowCar() {
    if (GameResultLayer* r = GameResultLayer::s_instance()) r->showCar();
}

void PopupLinks::setWorld(bool on) {
    if (GlobalComponent* g = GlobalComponent::s_instance())
        if (GameObject* w = g->world.get()) w->setActive(on);
}

}  // namespace bw
