// The single instance of a table class in the live game, loaded (init) on first use.
#pragma once
#include "frame/Game.h"

namespace bw {

template <class Table>
Table& tableInstance() {
    struct Slot {
        Table table;
        bool loaded = false;
    };
    Slot& s = gameState<Slot>();
    if (!s.loaded) {
        s.loaded = true;
        s.table.init();
    }
    return s.table;
}

}  // namespace bw
