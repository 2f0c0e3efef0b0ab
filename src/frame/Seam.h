// Calls up the layer list (the run telling its HUD, the settlement telling the
// home screen) go through a small interface that the lower folder declares.
// The composition root binds each interface to the part that implements it;
// until then the interface answers through its null object, which says
// "not built: NAME" once per game so that a missing part shows in the log.
//
// An interface I declares a nested `struct Null : I` whose members call
// notBuilt("NAME") and answer what keeps the game going.
#pragma once
#include <string>

#include "frame/Game.h"

namespace bw {

// Logs "not built: NAME" the first time a game reaches that missing part.
void notBuilt(const std::string& name);
// Whether this game has reached the missing part NAME; for tests.
bool wasNotBuilt(const std::string& name);

template <class I>
struct SeamSlot {
    I* bound = nullptr;
    typename I::Null null;
};

// The implementation bound to I in this game, or I's null object.
template <class I>
I& seam() {
    SeamSlot<I>& slot = gameState<SeamSlot<I>>();
    return slot.bound ? *slot.bound : slot.null;
}

// Binds I to `impl` for this game (null restores the null object). `impl`
// outlives the game: implementations are stateless and reach their screens
// through the screens' own instances.
template <class I>
void bindSeam(I* impl) {
    gameState<SeamSlot<I>>().bound = impl;
}

}  // namespace bw
