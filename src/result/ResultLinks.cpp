/*
 * Forwards the settlement's requests to other screens and services, adapting at compile time to
 * the headers and members that exist. The helpers ending in Via are templates whose `requires`
 * tests pick a call that compiles; the public methods instantiate them with their default type.
 * Where nothing fits, they log through missing() or return a neutral value. Home-screen calls also
 * check at run time that the screen exists, and openWith holds the shared steps of the pop-ups
 * that take arguments.
 */
#include "result/ResultLinks.h"

#include <concepts>
#include <stdexcept>

#include "config/SongListEntity.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "home/MainLayerScript.h"

#if __has_include("pass/PassTicketLayer.h")
#include "pass/PassTicketLayer.h"
#endif
#if __has_include("popups/RewardLayer.h")
#include "popups/RewardLayer.h"
#endif
#if __has_include("popups/RecommendUnlockLayer.h")
#include "popups/RecommendUnlockLayer.h"
#endif
#if __has_include("popups/GetWealthLayer.h")
#include "popups/GetWealthLayer.h"
#endif
#if __has_include("progression/ReviewLayer.h")
#include "progression/ReviewLayer.h"
#endif
#if __has_include("services/AttributionUtil.h")
#include "services/AttributionUtil.h"
#endif
#if __has_include("debug/DebugPanelScript.h")
#include "debug/DebugPanelScript.h"
#endif

namespace bw {

// Lets the default template arguments below name these classes even when their headers are absent.
// The type is then incomplete, so the `requires` tests on its members are false. Repeating a
// declaration after the real header does no harm.
class PassTicketLayer;
class RewardLayer;
class RecommendUnlockLayer;
class GetWealthLayer;
class ReviewLayer;
class AttributionUtil;
class DebugPanelScript;

namespace {

// sizeof of an incomplete type makes the requirement false instead of stopping the build. The
// includes must stay above the first use, because the answer for a type must not change within a
// translation unit.
template <class T>
concept Complete = requires { sizeof(T); };

// The choice is made at build time, but this warning appears each time the call is attempted.
void missing(const char* what) { Log::warn(std::string("ResultLinks: ") + what + " is not part of this build"); }

// `what` only names the call in the log; callers must still test the result for null.
MainLayerScript* home(const char* what) {
    MainLayerScript* h = MainLayerScript::s_instance();
    if (!h) Log::warn(std::string("ResultLinks: no home screen for ") + what);
    return h;
}

// M exists only to make `h` a dependent type: `if constexpr` then drops the branch that does not
// fit, whereas in a plain function a missing member would be a compile error. Since home() returns
// a MainLayerScript pointer, M is meant to keep its default.
template <class M = MainLayerScript>
void onClickPassTicketVia() {
    M* h = home("onClickPassTicket");
    if (!h) return;
    if constexpr (requires { h->onClickPassTicket(); })
        h->onClickPassTicket();
    else
        missing("MainLayerScript.onClickPassTicket");
}

template <class M = MainLayerScript>
void onClickTryListenVia(int songId) {
    M* h = home("onClickTryListen");
    if (!h) return;
    if constexpr (requires { h->onClickTryListen(songId); })
        h->onClickTryListen(songId);
    else
        missing("MainLayerScript.onClickTryListen");
}

template <class M = MainLayerScript>
void setSongItemVia(GameObject* item, const SongListData& data, GameObject* source) {
    M* h = home("setSongItem");
    if (!h) return;
    constexpr auto layer = LayerManager::Layer::GameResult;
    // Accepts a home screen that takes the song data by pointer or by reference; the pointer form
    // is tried first.
    if constexpr (requires { h->setSongItem(layer, item, &data, source); })
        h->setSongItem(layer, item, &data, source);
    else if constexpr (requires { h->setSongItem(layer, item, data, source); })
        h->setSongItem(layer, item, data, source);
    else
        missing("MainLayerScript.setSongItem");
}

template <class M = MainLayerScript>
void refreshSongItemVia(int songId) {
    // Asks for the instance directly and not through home(), so refreshing an item with no home
    // screen open stays silent.
    M* h = MainLayerScript::s_instance();
    if (!h) return;
    if constexpr (requires { h->refreshSongItem(songId); })
        h->refreshSongItem(songId);
    else
        missing("MainLayerScript.refreshSongItem");
}

template <class M = MainLayerScript>
void setCarVia(int carId) {
    M* h = home("setCar");
    if (!h) return;
    // Tries a setCar that accepts the tab as the enum, then one that needs it as an int.
    if constexpr (requires { h->setCar(Consts::CurShopShowTab::Car, carId); })
        h->setCar(Consts::CurShopShowTab::Car, carId);
    else if constexpr (requires { h->setCar(static_cast<int>(Consts::CurShopShowTab::Car), carId); })
        h->setCar(static_cast<int>(Consts::CurShopShowTab::Car), carId);
    else
        missing("MainLayerScript.setCar");
}

// These two overloads let recommendSong refer to either a game object or a component. A build uses
// just one of them, hence maybe_unused on the second.
GameObject* asNode(GameObject* o) { return o; }
[[maybe_unused]] GameObject* asNode(Component* c) { return c ? c->gameObject() : nullptr; }

template <class M = MainLayerScript>
int recommendSongIdVia() {
    // The id is read from the name of the recommended song's item. Without a home screen or an
    // item the answer is 0, with no warning.
    M* h = MainLayerScript::s_instance();
    if (!h) return 0;
    if constexpr (requires { asNode(h->recommendSong.get()); }) {
        GameObject* node = asNode(h->recommendSong.get());
        if (!node) return 0;
        try {
            size_t used = 0;
            int id = std::stoi(node->name(), &used);
            // The whole name must be the number: stoi reads 12 from "12(Clone)" but uses 2 of its
            // 9 characters, so the name is refused. Text without a number, or a number too large
            // for int, throws and ends in the same warning.
            if (used == node->name().size()) return id;
        } catch (const std::exception&) {
        }
        Log::warn("ResultLinks: the recommended song's item is named '" + node->name() + "', not a song id");
        return 0;
    } else {
        missing("MainLayerScript.recommendSong");
        return 0;
    }
}

template <class P = PassTicketLayer>
int curLevelVia() {
    // Checks the return type too, so a getCurLevel whose result cannot become an int counts as
    // missing.
    if constexpr (requires { { P::getCurLevel() } -> std::convertible_to<int>; }) {
        return P::getCurLevel();
    } else {
        missing("PassTicketLayer.getCurLevel");
        return 0;
    }
}

// A missing getNeedExp gives 0, a target that ResultRules::barWidth draws as a full bar.
template <class P = PassTicketLayer>
int needExpVia(int level) {
    if constexpr (requires { { P::getNeedExp(level) } -> std::convertible_to<int>; }) {
        return P::getNeedExp(level);
    } else {
        missing("PassTicketLayer.getNeedExp");
        return 0;
    }
}

template <class P = PassTicketLayer>
int passSongSlotVia(int songId) {
    // Tests for firstSongId only; a pass panel that has it must have secondSongId as well, or the
    // branch does not compile.
    if constexpr (requires { { P::s_instance() } -> std::convertible_to<P*>; P::s_instance()->firstSongId; }) {
        P* pass = P::s_instance();
        if (!pass) return 0;
        if (songId == pass->firstSongId) return 1;
        if (songId == pass->secondSongId) return 2;
        return 0;
    } else {
        // No warning here, as 0 is also the normal answer for a song outside the pass.
        return 0;
    }
}

// Opens screen `layer` and hands its component to `fn`, or says what is missing.
template <class C>
GameObject* openWith(LayerManager::Layer layer, bool isHigh, const char* what, auto&& fn) {
    // The screen is opened before its component is sought, so a pop-up without one still appears,
    // uninitialised, and its object is returned with a warning. Null comes back only when
    // showLayer gives no screen.
    GameObject* screen = LayerManager::showLayer(layer, isHigh);
    if (!screen) return nullptr;
    // Keeps the component lookup from being compiled for a class that is only declared.
    if constexpr (Complete<C>) {
        if (C* c = screen->getComponentInChildren<C>(true)) {
            fn(c);
            return screen;
        }
    }
    missing(what);
    return screen;
}

template <class R = RewardLayer>
GameObject* openRewardVia(Consts::CurShopShowTab tab, int id, RewardSource source) {
    return openWith<R>(LayerManager::Layer::RewardLayer, false, "RewardLayer.init", [&](auto* r) {
        // The `auto*` parameter makes the lambda generic, which lets the `requires` test on `r`
        // fail quietly. Tab and source are cast because init is called with plain ints.
        if constexpr (requires { r->init(static_cast<int>(tab), id, static_cast<int>(source)); })
            r->init(static_cast<int>(tab), id, static_cast<int>(source));
        else
            missing("RewardLayer.init");
    });
}

template <class R = RewardLayer>
bool rewardOpenVia() {
    if constexpr (requires { { R::s_instance() } -> std::convertible_to<R*>; })
        return R::s_instance() != nullptr;
    // A class without a usable s_instance counts as not open.
    return false;
}

template <class R = RecommendUnlockLayer>
GameObject* openRecommendVia(int type, int id) {
    return openWith<R>(LayerManager::Layer::RecommendUnlockLayer, false, "RecommendUnlockLayer.init", [&](auto* r) {
        if constexpr (requires { r->init(type, id); })
            r->init(type, id);
        else
            missing("RecommendUnlockLayer.init");
    });
}

template <class W = GetWealthLayer>
GameObject* openWealthVia(int type) {
    return openWith<W>(LayerManager::Layer::GetWealthLayer, false, "GetWealthLayer.init", [&](auto* w) {
        if constexpr (requires { w->init(type); })
            w->init(type);
        else
            missing("GetWealthLayer.init");
    });
}

// Milestone 20 becomes the event name "star_20". Nothing here remembers what was sent, so sending
// once is up to the caller.
template <class A = AttributionUtil>
void attributionVia(int milestone) {
    std::string name = "star_" + std::to_string(milestone);
    if constexpr (requires { A::sendEvent(A::tokenOf(name)); })
        A::sendEvent(A::tokenOf(name));
    else
        missing("AttributionUtil.sendEvent");
}

template <class D = DebugPanelScript>
bool threeStarsVia() {
    // Accepts isSanXing as a static function or a static value. The call must be tested first: a
    // function's bare name also converts to bool, and would read as true whatever the function
    // returns.
    if constexpr (requires { { D::isSanXing() } -> std::convertible_to<bool>; })
        return D::isSanXing();
    else if constexpr (requires { { D::isSanXing } -> std::convertible_to<bool>; })
        return D::isSanXing;
    return false;
}

}  // namespace

// resumeShow, showTabSongType and enterGame are called without a `requires` test, so the home
// screen must have them for this to build.
void ResultLinks::homeResumeShow(Consts::LayerChildPanel panel) {
    if (MainLayerScript* h = home("resumeShow")) h->resumeShow(panel);
}

void ResultLinks::homeShowTabSongType(int type) {
    if (MainLayerScript* h = home("showTabSongType")) h->showTabSongType(type);
}

void ResultLinks::homeOnClickPassTicket() { onClickPassTicketVia<>(); }

bool ResultLinks::homeEnterGame(int id, int isReplay) {
    MainLayerScript* h = home("enterGame");
    if (!h) return false;
    h->enterGame(id, LayerManager::Layer::GameResult, isReplay);
    // True means that enterGame was called, not that the song did start.
    return true;
}

void ResultLinks::homeOnClickTryListen(int songId) { onClickTryListenVia<>(songId); }
void ResultLinks::homeSetSongItem(GameObject* item, const SongListData& data, GameObject* source) {
    setSongItemVia<>(item, data, source);
}
void ResultLinks::homeRefreshSongItem(int songId) { refreshSongItemVia<>(songId); }
void ResultLinks::homeSetCar(int carId) { setCarVia<>(carId); }
int ResultLinks::homeRecommendSongId() { return recommendSongIdVia<>(); }

int ResultLinks::passCurLevel() { return curLevelVia<>(); }
int ResultLinks::passNeedExp(int level) { return needExpVia<>(level); }
int ResultLinks::passSongSlot(int songId) { return passSongSlotVia<>(songId); }

GameObject* ResultLinks::openRewardLayer(Consts::CurShopShowTab tab, int id, RewardSource source) {
    return openRewardVia<>(tab, id, source);
}
bool ResultLinks::rewardLayerOpen() { return rewardOpenVia<>(); }
GameObject* ResultLinks::openRecommendUnlock(int type, int id) { return openRecommendVia<>(type, id); }
GameObject* ResultLinks::openGetWealth(int type) { return openWealthVia<>(type); }
// The review and BPReward screens get no arguments, so they skip openWith and its component
// lookup. BPReward alone is opened with isHigh set.
GameObject* ResultLinks::openReview() { return LayerManager::showLayer(LayerManager::Layer::ReviewLayer, false); }
GameObject* ResultLinks::openBPReward() { return LayerManager::showLayer(LayerManager::Layer::BPRewardLayer, true); }

void ResultLinks::attributionStar(int milestone) { attributionVia<>(milestone); }
bool ResultLinks::debugThreeStars() { return threeStarsVia<>(); }

}  // namespace bw
