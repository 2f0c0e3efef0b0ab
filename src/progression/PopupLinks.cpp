/*
 * Forwards pop-up requests to the home screen, the garage, the settlement and the 3D world. Calls
 * whose target may lack a member go through templates that test for it at build time, and the open
 * instance is then looked up at run time. A closed screen is mostly passed over in silence;
 * homeEnterGame logs an error, and shopOpenPaintTab reports it as false.
 */
#include "progression/PopupLinks.h"

#include <concepts>

#include "frame/GlobalComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "profile/Consts.h"
#include "screens/MainLayerScript.h"

#if __has_include("progression/GameResultLayer.h")
#include "progression/GameResultLayer.h"
#endif
#if __has_include("screens/ShopLayerScript.h")
#include "screens/ShopLayerScript.h"
#endif

namespace bw {

// Declared again so that the templates below can name both types as defaults even when their
// headers were not found; Complete then tells the two cases apart.
class GameResultLayer;
class ShopLayerScript;

namespace {

// sizeof is invalid for a type that is only declared, which makes the concept false rather than
// stopping the build.
template <class T>
concept Complete = requires { sizeof(T); };

void missing(const char* what) { Log::warn(std::string("PopupLinks: ") + what + " is not part of this build"); }

// The tab is passed as the enum where setCar accepts it, otherwise as its number. The warning is
// reached when neither form compiles and a home screen is open.
template <class M = MainLayerScript>
void setCarVia(int id) {
    M* home = M::s_instance();
    if (!home) return;
    if constexpr (requires { home->setCar(Consts::CurShopShowTab::Car, id); })
        home->setCar(Consts::CurShopShowTab::Car, id);
    else if constexpr (requires { home->setCar(static_cast<int>(Consts::CurShopShowTab::Car), id); })
        home->setCar(static_cast<int>(Consts::CurShopShowTab::Car), id);
    else
        missing("MainLayerScript.setCar");
}

template <class M = MainLayerScript>
void onClickShopVia() {
    M* home = M::s_instance();
    if (!home) return;
    if constexpr (requires { home->onClickShop(); })
        home->onClickShop();
    else
        missing("MainLayerScript.onClickShop");
}

template <class M = MainLayerScript>
void refreshSongItemVia(int id) {
    M* home = M::s_instance();
    if (!home) return;
    if constexpr (requires { home->refreshSongItem(id); })
        home->refreshSongItem(id);
    else
        missing("MainLayerScript.refreshSongItem");
}

// True means onClickTab(2) was really called. An absent class, an unsuitable s_instance, a closed
// garage or a missing onClickTab all give false, so the caller can fall back on one test.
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
            missing("ShopLayerScript.onClickTab");
            return false;
        }
    } else {
        return false;
    }
}

// Null covers three cases at once: the class is only declared, it has no s_instance giving an R*,
// or no settlement is open. Callers therefore need a single check.
template <class R = GameResultLayer>
R* result() {
    if constexpr (!Complete<R>) {
        return nullptr;
    } else if constexpr (requires { { R::s_instance() } -> std::convertible_to<R*>; }) {
        return R::s_instance();
    } else {
        return nullptr;
    }
}

template <class R = GameResultLayer>
void lightSweepVia(bool on) {
    if constexpr (Complete<R>) {
        R* r = result<R>();
        if (!r) return;
        // A settlement without this field is skipped without a warning, unlike the calls below,
        // which log a missing member.
        if constexpr (requires { r->obj_liuguang.get(); })
            if (GameObject* o = r->obj_liuguang.get()) o->setActive(on);
    }
}

// The outer test keeps a build without the class silent; the warning is for an open settlement
// that lacks onClickNext.
template <class R = GameResultLayer>
void onClickNextVia() {
    if constexpr (Complete<R>) {
        R* r = result<R>();
        if (!r) return;
        if constexpr (requires { r->onClickNext(); })
            r->onClickNext();
        else
            missing("GameResultLayer.onClickNext");
    }
}

template <class R = GameResultLayer>
void showCarVia() {
    if constexpr (Complete<R>) {
        R* r = result<R>();
        if (!r) return;
        if constexpr (requires { r->showCar(); })
            r->showCar();
        else
            missing("GameResultLayer.showCar");
    }
}

}  // namespace

void PopupLinks::homeSetCar(int id) { setCarVia<>(id); }

void PopupLinks::homeGraphicChanged() {
    if (MainLayerScript* home = MainLayerScript::s_instance()) home->graphicChanged();
}

void PopupLinks::homeEnterGame(int songID, LayerManager::Layer from) {
    if (MainLayerScript* home = MainLayerScript::s_instance())
        home->enterGame(songID, from, 0);
    else
        Log::error("PopupLinks.homeEnterGame: no home screen to start song " + std::to_string(songID));
}

void PopupLinks::homeOnClickShop() { onClickShopVia<>(); }
void PopupLinks::homeRefreshSongItem(int id) { refreshSongItemVia<>(id); }
bool PopupLinks::shopOpenPaintTab() { return paintTabVia<>(); }

void PopupLinks::resultLightSweep(bool on) { lightSweepVia<>(on); }
void PopupLinks::resultOnClickNext() { onClickNextVia<>(); }
void PopupLinks::resultShowCar() { showCarVia<>(); }

// Does nothing while the global component or its world object is absent, so it can be called
// before either exists.
void PopupLinks::setWorld(bool on) {
    if (GlobalComponent* g = GlobalComponent::s_instance())
        if (GameObject* w = g->world.get()) w->setActive(on);
}

}  // namespace bw
