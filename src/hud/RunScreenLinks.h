// The run screens' calls into the classes around them: the audio player, the
// car, the banner advertisement and the home screen's counters. Each call
// works out at build time whether its partner (and the member it needs) is
// part of the game; without it the call does nothing (sounds, banner) or
// answers from the profile (counters), so the screens work on their own.
#pragma once
#include <string>

namespace bw {

struct RunScreenLinks {
    // A sound effect by name, at volume 1.
    static void playSound(const std::string& name);
    // The button sound ("tap").
    static void playSound_btn();
    // The unlock sound ("unlock").
    static void playSound_unlock();
    // The equip sound ("use").
    static void playSound_use();

    // The run's car comes back with one hit point; false when there is no car to revive.
    static bool carRelive();
    // The run's car spins as a double tap would.
    static void carRotateCar();

    // The bottom banner advertisement on and off.
    static void bannerShow();
    static void bannerHide();

    // Song and car records the player owns.
    static int unlockSongCount();
    static int unlockCarCount();
};

}  // namespace bw
