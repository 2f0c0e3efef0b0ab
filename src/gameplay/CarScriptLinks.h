// The car's calls into the music player: its volume, time and pitch, and the
// police siren. Without a song playing they answer the player's settings.
#pragma once

namespace bw {

struct CarScriptLinks {
    // The music player's volume; without one, the player's volume setting.
    static float musicVolume();
    // Sets the music player's volume (not the stored setting).
    static void setMusicVolume(float volume);
    // Moves the music to `seconds`.
    static void setMusicTime(float seconds);
    // The music's pitch; 1 without a player.
    static float musicPitch();

    // The siren's start sound "police_begin", once.
    static void playPoliceBegin();
    static bool policeMidPlaying();
    static float policeMidVolume();
    static void setPoliceMidVolume(float volume);
};

}  // namespace bw
