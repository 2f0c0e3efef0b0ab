// The pop-ups' calls into the screens they hand over to: the home screen's
// showroom and garage, the settlement and the 3D world. Each call does nothing
// when its screen is not open. The garage shop's paint tab is reached only when
// the garage screen is part of the game (worked out at build time).
#pragma once
#include "frame/LayerManager.h"

namespace bw {

struct PopupLinks {
    // The showroom shows car `id` as it is dressed now.
    static void homeSetCar(int id);
    // The showroom takes the graphics setting.
    static void homeGraphicChanged();
    // Starts song `songID` as a play button of screen `from` would.
    static void homeEnterGame(int songID, LayerManager::Layer from);
    // The home screen's garage tab.
    static void homeOnClickShop();
    // The song list redraws the row of song `id`.
    static void homeRefreshSongItem(int id);
    // Opens the garage's paint tab; false when the garage is not open.
    static bool shopOpenPaintTab();

    // The settlement's light sweep over its first song, on or off.
    static void resultLightSweep(bool on);
    // The settlement goes on to the next song.
    static void resultOnClickNext();
    // The settlement shows the player's car.
    static void resultShowCar();

    // The showroom's 3D world on or off.
    static void setWorld(bool on);
};

}  // namespace bw
