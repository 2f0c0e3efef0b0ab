// The pop-ups' calls into the screens they hand over to: the home screen's
// showroom and garage, the settlement and the 3D world. Each call works out at
// build time whether the screen (and the member it needs) is part of the
// game; without it the call logs a warning and does nothing, so the pop-ups
// work on their own.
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
