// The single live instance of a screen or service component, per game.
// Held weakly: once the object is destroyed, the instance reads as null,
// which is how "the screen still exists" checks are written.
#pragma once
#include "frame/Game.h"
#include "platform/core/Object.h"

namespace bw {

template <class T>
struct SingleInstance {
    Ref<T> ref;
};

// The live instance of T, or null.
template <class T>
T* instanceOf() {
    Game* g = Game::currentOrNull();
    return g ? g->state<SingleInstance<T>>().ref.get() : nullptr;
}

// Makes p the live instance of T.
template <class T>
void registerInstance(T* p) {
    Game::current().state<SingleInstance<T>>().ref = Ref<T>(p);
}

// Clears the instance when it is still p.
template <class T>
void unregisterInstance(T* p) {
    Game* g = Game::currentOrNull();
    if (!g) return;
    auto& r = g->state<SingleInstance<T>>().ref;
    if (r.get() == p) r.reset();
}

}  // namespace bw
