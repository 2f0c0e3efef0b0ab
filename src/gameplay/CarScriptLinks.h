// The car's and its contacts' calls into classes around the run that the
// level's own links (GameLayerLinks.h) do not cover: the music player's volume,
// time and pitch, the police siren, the HUD's hit-point bar, revive offer,
// screen effects and star markers, the airplane set piece, the colour schemes
// and the tester panel's invincibility. Each call works out at build time
// whether its partner (and the member it needs) is part of the game; where it
// is not, the call does nothing and answers what keeps a run going.
#pragma once

namespace bw {

struct CarScriptLinks {
    // --- Music ---
    // The music player's volume; without one, the player's volume setting.
    static float musicVolume();
    // Sets the music player's volume (not the stored setting).
    static void setMusicVolume(float volume);
    // Moves the music to `seconds`.
    static void setMusicTime(float seconds);
    // The music's pitch; 1 without a player.
    static float musicPitch();

    // --- Police siren ---
    // The siren's start sound "police_begin", once.
    static void playPoliceBegin();
    static bool policeMidPlaying();
    static float policeMidVolume();
    static void setPoliceMidVolume(float volume);

    // --- HUD ---
    static void hudSetBloodProgress(int fullBlood, int curBlood);
    static void hudShowRelive();
    // The road's rhythm pulse.
    static void hudShowScreenEffect();
    // The tunnel flash.
    static void hudShowJumpMEffect();
    // Lights the progress-bar marker of the star at `time` (unshifted seconds).
    static void hudGetStar(float time);

    // --- Set pieces ---
    // Whether the airplane of the laser section is on screen.
    static bool airplanePresent();
    static void addAirPlane();
    // Switches the colour scheme of every recolourable object.
    static void setMaterialColor(int color);

    // --- Tester panel ---
    // The panel's invincibility switch.
    static bool isWuDi();
};

}  // namespace bw
