/*
 * Passes requests from the run screens to the audio player, the car, the banner and the home
 * screen without depending on the exact form of those classes. Small templates test at compile
 * time whether a class is complete and which accessor or method it has, and use the first form
 * that fits. Where none fits, the call does nothing or returns false or null, while the two unlock
 * counts fall back to the lists in GameData. Targets are looked up anew on each call, so no
 * pointer is kept here.
 */
#include "hud/RunScreenLinks.h"

#include <concepts>

#include "frame/Game.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"
#include "home/MainLayerScript.h"

#if __has_include("audio/AudioScript.h")
#include "audio/AudioScript.h"
#endif
#if __has_include("gameplay/CarScript.h")
#include "gameplay/CarScript.h"
#endif
#if __has_include("services/AdBannerUtil.h")
#include "services/AdBannerUtil.h"
#endif

namespace bw {

// These let the names below compile even if a header was not found; after the full definition they
// are harmless repeats.
class AudioScript;
class CarScript;
class AdBannerUtil;

namespace {

// sizeof is ill-formed for a type that is only declared, which makes the concept false. The
// headers must stay above this point, since the answer for a type may not change later in the
// file.
template <class T>
concept Complete = requires { sizeof(T); };

// The audio player, created on first use as its class promises.
template <class A = AudioScript>
A* audio() {
    // The class is a template parameter, although it has a default, so that branches that do not
    // fit are discarded instead of failing to compile.
    if constexpr (!Complete<A>) {
        return nullptr;
    } else if constexpr (requires { { &A::getAudioScript() } -> std::convertible_to<A*>; }) {
        // This form is for an accessor that returns a reference; the next one is for a pointer.
        return &A::getAudioScript();
    } else if constexpr (requires { { A::getAudioScript() } -> std::convertible_to<A*>; }) {
        return A::getAudioScript();
    } else {
        return nullptr;
    }
}

// The live car of the run, however its class publishes it.
template <class C = CarScript>
C* car() {
    // Tries in turn a static function, a static handle with get(), and a plain static pointer. Any
    // of them may still yield null when no car exists.
    if constexpr (!Complete<C>) {
        return nullptr;
    } else if constexpr (requires { { C::s_instance() } -> std::convertible_to<C*>; }) {
        return C::s_instance();
    } else if constexpr (requires { { C::s_instance.get() } -> std::convertible_to<C*>; }) {
        return C::s_instance.get();
    } else if constexpr (requires { { C::s_instance } -> std::convertible_to<C*>; }) {
        return C::s_instance;
    } else {
        return nullptr;
    }
}

template <class A = AudioScript>
void playNamed(const std::string& name) {
    if constexpr (Complete<A>) {
        if (A* a = audio<A>()) {
            if constexpr (requires { a->playSound(name, 1.0f); }) a->playSound(name, 1.0f);
        }
    }
}

// True only if a live car was found and its relive was really called, which is what carRelive
// reports on.
template <class C = CarScript>
bool reliveVia() {
    if constexpr (Complete<C>) {
        if (C* c = car<C>()) {
            if constexpr (requires { c->relive(); }) {
                c->relive();
                return true;
            }
        }
    }
    return false;
}

template <class C = CarScript>
void rotateVia() {
    if constexpr (Complete<C>) {
        if (C* c = car<C>()) {
            if constexpr (requires { c->rotateCar(); }) c->rotateCar();
        }
    }
}

template <class B = AdBannerUtil>
void banner(bool on) {
    // No completeness test is needed: for a class that is only declared both checks fail and the
    // call is empty. Static methods are preferred; otherwise an instance is needed, and a null one
    // is skipped.
    if constexpr (requires { B::show(); B::hide(); }) {
        on ? B::show() : B::hide();
    } else if constexpr (requires(B* b) { b->show(); b->hide(); }) {
        B* b = nullptr;
        if constexpr (requires { { B::s_instance() } -> std::convertible_to<B*>; }) b = B::s_instance();
        if (b) on ? b->show() : b->hide();
    }
}

template <class M = MainLayerScript>
int songCount() {
    if constexpr (requires { { M::getUnlockSongCount() } -> std::convertible_to<int>; }) {
        return M::getUnlockSongCount();
    } else {
        int n = 0;
        // Each comparison adds 1 or 0, so only entries whose isUnlock is exactly 1 count.
        for (const LocalSongData& d : GameData::songDataList()) n += d.isUnlock == 1;
        return n;
    }
}

template <class M = MainLayerScript>
int carCount() {
    if constexpr (requires { { M::getUnlockCarCount() } -> std::convertible_to<int>; }) {
        return M::getUnlockCarCount();
    } else {
        int n = 0;
        for (const LocalCarData& d : GameData::carDataList()) n += d.isUnlock == 1;
        return n;
    }
}

}  // namespace

void RunScreenLinks::playSound(const std::string& name) { playNamed<>(name); }
void RunScreenLinks::playSound_btn() { playNamed<>("tap"); }
void RunScreenLinks::playSound_unlock() { playNamed<>("unlock"); }
void RunScreenLinks::playSound_use() { playNamed<>("use"); }

bool RunScreenLinks::carRelive() {
    if (reliveVia<>()) return true;
    Log::warn("RunScreenLinks.carRelive: no car to revive");
    return false;
}

// Without a car this passes silently, unlike carRelive, which logs a warning and returns false.
void RunScreenLinks::carRotateCar() { rotateVia<>(); }

void RunScreenLinks::bannerShow() { banner<>(true); }
void RunScreenLinks::bannerHide() { banner<>(false); }

int RunScreenLinks::unlockSongCount() { return songCount<>(); }
int RunScreenLinks::unlockCarCount() { return carCount<>(); }

}  // namespace bw
