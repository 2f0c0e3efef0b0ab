/*
 * Forwards calls from car code to the audio, HUD, airplane, material colour and debug panel
 * classes, whether or not those classes or the members used exist in the build. Each public method
 * goes through a template helper that tests the partner type with if constexpr and then, where an
 * object is needed, fetches the live one at run time. Music, siren and HUD calls pass that object
 * to a lambda, which tests for the one member it needs. When a test or lookup fails, nothing is
 * called and a getter returns its starting value. Nothing is cached here, so a partner may come
 * and go between calls.
 */
#include "gameplay/CarScriptLinks.h"

#include <concepts>
#include <string>

#include "gameplay/GameLayerLinkDetect.h"
#include "profile/GameData.h"

#if __has_include("debug/DebugPanelScript.h")
#include "debug/DebugPanelScript.h"
#endif

namespace bw {

// Declared even when the header above is absent, so that isWuDiVia can still name the type as its
// default argument.
class DebugPanelScript;

namespace {

using links::Complete;
using links::live;
using links::nodeOf;

// The music player's source, however the audio player exposes it.
template <class A>
auto* musicPlayerOf(A* a) {
    // A method that returns a plain pointer is preferred; otherwise the field is taken to be an
    // owning holder and its raw pointer is read. The caller gets a borrowed pointer either way.
    if constexpr (requires { { a->musicPlayer() } -> std::convertible_to<const void*>; }) {
        return a->musicPlayer();
    } else {
        return a->m_musicPlayer.get();
    }
}

// Runs fn with the music player's source when the game has one; answers whether it ran.
template <class A = AudioScript>
bool withMusicPlayer(auto&& fn) {
    // The completeness test comes first because musicPlayerOf looks inside A, which a merely
    // declared class does not allow.
    if constexpr (Complete<A>) {
        if constexpr (requires(A* a) { musicPlayerOf(a); }) {
            if (A* a = links::audio<A>())
                if (auto* p = musicPlayerOf(a)) {
                    fn(p);
                    return true;
                }
        }
    }
    return false;
}

// Runs fn with the looping siren's source when it exists.
template <class A = AudioScript>
bool withPoliceMid(auto&& fn) {
    // The test needs no separate completeness check: with an incomplete A the member access is
    // invalid, so the requires expression is simply false.
    if constexpr (requires(A* a) { a->m_soundPlayerPoliceMid.get(); }) {
        if (A* a = links::audio<A>())
            if (auto* p = a->m_soundPlayerPoliceMid.get()) {
                fn(p);
                return true;
            }
    }
    return false;
}

// A template although it has a single use: only in a dependent context does a missing member make
// requires false instead of failing to compile.
template <class A = AudioScript>
void playPoliceBeginVia() {
    if constexpr (requires(A* a) { a->playPoliceBegin(std::string("police_begin"), 1.0f); }) {
        if (A* a = links::audio<A>()) a->playPoliceBegin(std::string("police_begin"), 1.0f);
    }
}

// Runs fn with the live HUD when the game has one.
template <class U = GameUILayer>
void withHud(auto&& fn) {
    if constexpr (Complete<U>) {
        if (U* u = live<U>()) fn(u);
    }
}

// False covers three cases alike: no such field in the class, no live AirPlane, and an airPlane
// reference that holds no node.
template <class P = AirPlane>
bool airplanePresentVia() {
    if constexpr (requires(P* p) { nodeOf(p->airPlane); }) {
        if (P* p = live<P>()) return nodeOf(p->airPlane) != nullptr;
    }
    return false;
}

template <class P = AirPlane>
void addAirPlaneVia() {
    if constexpr (requires(P* p) { p->addAirPlane(); }) {
        if (P* p = live<P>()) p->addAirPlane();
    } else if constexpr (requires { P::addAirPlane(); }) {
        P::addAirPlane();
    }
}

template <class M = MaterialColorManager>
void setMaterialColorVia(int color) {
    // The static form is tested first because m->setColor would also accept a static function, and
    // that branch does nothing without a live object.
    if constexpr (requires { M::setColor(color); }) {
        M::setColor(color);
    } else if constexpr (requires(M* m) { m->setColor(color); }) {
        if (M* m = live<M>()) m->setColor(color);
    }
}

template <class D = DebugPanelScript>
bool isWuDiVia() {
    if constexpr (requires(D* d) { { d->isWuDi } -> std::convertible_to<bool>; }) {
        if (D* d = live<D>()) return d->isWuDi;
    }
    return false;
}

}  // namespace

float CarScriptLinks::musicVolume() {
    // The stored setting is only the fallback. With a setting of 0.8 and a source reporting 0.4,
    // the result is 0.4.
    float v = GameData::getSetData<float>(SetData::volume);
    withMusicPlayer([&](auto* p) {
        // The lambda takes auto* so that this test depends on the source's type and a source
        // without volume() still compiles.
        if constexpr (requires { { p->volume() } -> std::convertible_to<float>; }) v = p->volume();
    });
    return v;
}

void CarScriptLinks::setMusicVolume(float volume) {
    withMusicPlayer([&](auto* p) {
        if constexpr (requires { p->setVolume(volume); }) p->setVolume(volume);
    });
}

void CarScriptLinks::setMusicTime(float seconds) {
    withMusicPlayer([&](auto* p) {
        if constexpr (requires { p->setTime(seconds); }) p->setTime(seconds);
    });
}

float CarScriptLinks::musicPitch() {
    float pitch = 1;
    withMusicPlayer([&](auto* p) {
        if constexpr (requires { { p->pitch() } -> std::convertible_to<float>; }) pitch = p->pitch();
    });
    return pitch;
}

void CarScriptLinks::playPoliceBegin() { playPoliceBeginVia<>(); }

bool CarScriptLinks::policeMidPlaying() {
    bool playing = false;
    withPoliceMid([&](auto* p) {
        if constexpr (requires { { p->isPlaying() } -> std::convertible_to<bool>; }) playing = p->isPlaying();
    });
    return playing;
}

float CarScriptLinks::policeMidVolume() {
    // A result of 0 can mean a muted siren or no siren at all; policeMidPlaying tells more.
    float v = 0;
    withPoliceMid([&](auto* p) {
        if constexpr (requires { { p->volume() } -> std::convertible_to<float>; }) v = p->volume();
    });
    return v;
}

void CarScriptLinks::setPoliceMidVolume(float volume) {
    withPoliceMid([&](auto* p) {
        if constexpr (requires { p->setVolume(volume); }) p->setVolume(volume);
    });
}

void CarScriptLinks::hudSetBloodProgress(int fullBlood, int curBlood) {
    withHud([&](auto* u) {
        if constexpr (requires { u->setBloodProgress(fullBlood, curBlood); }) u->setBloodProgress(fullBlood, curBlood);
    });
}

void CarScriptLinks::hudShowRelive() {
    withHud([](auto* u) {
        if constexpr (requires { u->showRelive(); }) u->showRelive();
    });
}

void CarScriptLinks::hudShowScreenEffect() {
    withHud([](auto* u) {
        if constexpr (requires { u->showScreenEffect(); }) u->showScreenEffect();
    });
}

void CarScriptLinks::hudShowJumpMEffect() {
    withHud([](auto* u) {
        if constexpr (requires { u->showJumpMEffect(); }) u->showJumpMEffect();
    });
}

void CarScriptLinks::hudGetStar(float time) {
    withHud([&](auto* u) {
        if constexpr (requires { u->getStar(time); }) u->getStar(time);
    });
}

bool CarScriptLinks::airplanePresent() { return airplanePresentVia<>(); }
void CarScriptLinks::addAirPlane() { addAirPlaneVia<>(); }
void CarScriptLinks::setMaterialColor(int color) { setMaterialColorVia<>(color); }
bool CarScriptLinks::isWuDi() { return isWuDiVia<>(); }

}  // namespace bw
