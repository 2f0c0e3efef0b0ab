// Loads the progress records at boot: one per catalogue row, read from the
// store, or made as on a first launch (and stored) when absent or unreadable.
#pragma once

namespace bw {

struct GameDataState;

class ProfileLoader {
public:
    // Songs, cars, paints, stickers and wheels, each in table order.
    static void loadRecords(GameDataState& s);
};

}  // namespace bw
