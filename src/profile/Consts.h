// The game's shared enumerations and the one memory threshold of the build.
#pragma once
#include <cstdint>

namespace bw {

struct Consts {
    // Above this many bytes of memory the profile starts with high graphics.
    static constexpr int64_t graphic_high_ram = 2100000000LL;

    // State of a run.
    enum class GameState { Ready = 0, Gaming = 1, Pause = 2, Die = 3, End = 4 };
    // Positions (1-based) in an item's unlock string.
    enum class UnlockType { Free = 1, Gold = 2, Diamond = 3, ad = 4 };
    // The home screen's panels.
    enum class LayerChildPanel { main = 0, gameRelive = 1, song = 2, shop = 3, passTicket = 4, set = 5 };
    // Garage tabs.
    enum class CurShopShowTab { Car = 1, Paint = 2, Sticker = 3, Wheel = 4 };
    // Kinds of reward item in the item table.
    enum class MaterialItems { Car = 1, Sticker = 2, Wheel = 3, Paint = 4, Song = 5, Chest = 6, Gold = 7 };
    // What the player lacked coins for; the numbers match CurShopShowTab.
    enum class GoldNotEnoughType { Song = 0, Car = 1, Paint = 2, Sticker = 3, Wheel = 4 };
    // Why a reward pop-up gives something.
    enum class RewardSource { GuideGive = 0, PassGive = 1 };
};

// These three are used on their own throughout the game.
using MaterialItems = Consts::MaterialItems;
using GoldNotEnoughType = Consts::GoldNotEnoughType;
using RewardSource = Consts::RewardSource;

}  // namespace bw
