// Build-time detection of the run's partner classes, for GameLayerLinks*.cpp
// only. Each partner is declared here; when its header is part of the game it
// is included and complete, and the checks below look for the members the run
// uses, so a partner that is absent, or lacks a member, leaves the fallback
// in place instead of breaking the build.
#pragma once
#include <concepts>

#include "platform/core/GameObject.h"

#if __has_include("gameplay/GameRoadScript.h")
#include "gameplay/GameRoadScript.h"
#endif
#if __has_include("gameplay/CarScript.h")
#include "gameplay/CarScript.h"
#endif
#if __has_include("audio/AudioScript.h")
#include "audio/AudioScript.h"
#endif
#if __has_include("hud/GameUILayer.h")
#include "hud/GameUILayer.h"
#endif
#if __has_include("result/GameResultLayer.h")
#include "result/GameResultLayer.h"
#endif
#if __has_include("pass/PassGiveCarLayer.h")
#include "pass/PassGiveCarLayer.h"
#endif
#if __has_include("gameplay/MaterialColorManager.h")
#include "gameplay/MaterialColorManager.h"
#endif
#if __has_include("gameplay/CloudTubeScript.h")
#include "gameplay/CloudTubeScript.h"
#endif
#if __has_include("gameplay/MusicVisualization.h")
#include "gameplay/MusicVisualization.h"
#endif
#if __has_include("gameplay/AirPlane.h")
#include "gameplay/AirPlane.h"
#endif

namespace bw {

class GameRoadScript;
class CarScript;
class AudioScript;
class GameUILayer;
class GameResultLayer;
class PassGiveCarLayer;
class MaterialColorManager;
class CloudTubeScript;
class AirPlane;
class MusicVisualization;

namespace links {

template <class T>
concept Complete = requires { sizeof(T); };

// The live single instance of a screen or component class, however it is reached.
template <class T>
T* live() {
    if constexpr (!Complete<T>) {
        return nullptr;
    } else if constexpr (requires { { T::s_instance() } -> std::convertible_to<T*>; }) {
        return T::s_instance();
    } else if constexpr (requires { { T::s_instance.get() } -> std::convertible_to<T*>; }) {
        return T::s_instance.get();
    } else if constexpr (requires { { T::s_instance } -> std::convertible_to<T*>; }) {
        return T::s_instance;
    } else {
        return nullptr;
    }
}

// The audio player, created on first use as its class promises.
template <class A>
A* audio() {
    if constexpr (!Complete<A>) {
        return nullptr;
    } else if constexpr (requires { { &A::getAudioScript() } -> std::convertible_to<A*>; }) {
        return &A::getAudioScript();
    } else if constexpr (requires { { A::getAudioScript() } -> std::convertible_to<A*>; }) {
        return A::getAudioScript();
    } else if constexpr (requires { { &A::getInstance() } -> std::convertible_to<A*>; }) {
        return &A::getInstance();
    } else {
        return nullptr;
    }
}

// The scene node behind a field that names one: a node, or a component on it.
template <class F>
GameObject* nodeOf(const F& field) {
    if constexpr (requires { { field.get() } -> std::convertible_to<GameObject*>; }) {
        return field.get();
    } else if constexpr (requires { field.get()->gameObject(); }) {
        auto* c = field.get();
        return c ? c->gameObject() : nullptr;
    } else if constexpr (requires { { field } -> std::convertible_to<GameObject*>; }) {
        return field;
    } else if constexpr (requires { field->gameObject(); }) {
        return field ? field->gameObject() : nullptr;
    } else {
        return nullptr;
    }
}

}  // namespace links
}  // namespace bw
