// The run's calls into the song's road, the car and the music player, each
// answering something sensible while that part is not there yet (between
// runs, or in the frame a run is torn down).
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace bw {

struct GameLayerLinks {
    // --- Road --- (the origin and no turn without a road)
    static Vec3 roadPos(float time);
    static Quat roadRotate(float time);
    static Vec3 roadPosByProgress(float progress);
    static Quat roadRotateByProgress(float progress);

    // --- Car ---
    static void carStartGame();
    // Whether the car's camera rig still follows it (true without a car).
    static bool carCameraCanMove();
    // The car's siren state (0 none, 1 begin, 2 mid, 3 fail), or 0.
    static int carPoliceSoundType();
    static std::optional<int> carCurBlood();
    // Freezes the wheel spins at the finish.
    static void freezeWheels();

    // --- Music and sounds ---
    static void stopMusic();
    static void playMusic(const std::string& resPath, bool loop);
    // Loads a downloaded song; `loaded` runs once it plays.
    static void playMusicByDownFile(const std::string& file, bool loop, std::function<void()> loaded);
    static void pauseMusic();
    static void resumeMusic();
    // Pitch 1, position 0, playing.
    static void restartMusicFromZero();
    static std::optional<float> musicTime();
    static std::optional<float> musicLength();
    static bool isMusicPlaying();
    static void playSound(const std::string& name);
    static void stopPoliceBegin();
    static void stopPoliceMid();
    static void playPoliceMid();
    // The run clock after a frame of dt, kept in step with the music.
    static float advanceClock(float passTime, float dt);
};

}  // namespace bw
