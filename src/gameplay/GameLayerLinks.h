// The run's calls into the classes around it: the song's road, the car, the
// music player, the HUD and the screens that follow a run. Each call works
// out at build time whether its partner (and the member it needs) is part of
// the game; where it is not, the call falls back to what keeps a run going:
// a straight road at block_juli_beishu units per second, the frame clock
// instead of the music's, and no display.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/MissBlockData.h"
#include "platform/core/Math.h"

namespace bw {

class GameObject;

struct GameLayerLinks {
    // --- Road ---
    // Attaches the road's component to the copied road object; false when the game has none.
    static bool attachRoad(GameObject* road);
    static Vec3 roadPos(float time);
    static Quat roadRotate(float time);
    static Vec3 roadPosByProgress(float progress);
    static Quat roadRotateByProgress(float progress);

    // --- Car ---
    // Gives the new car object its car component, initialised with the car's id.
    static void attachCar(GameObject* car, int carId);
    // Paint (2), sticker (3) or wheels (4) of `id` on the car; false when the game cannot dress cars.
    static bool dressCar(GameObject* car, int curShowTab, int id);
    static void carStartGame();
    // Whether the car's camera rig still follows it (true without a car component).
    static bool carCameraCanMove();
    // The car's siren state (0 none, 1 begin, 2 mid, 3 fail), or 0.
    static int carPoliceSoundType();
    static std::optional<int> carCurBlood();
    // Freezes the wheel spins at the finish.
    static void freezeWheels();

    // --- Music and sounds ---
    static void stopMusic();
    static void playMusic(const std::string& resPath, bool loop);
    // Loads a downloaded song; `loaded` runs once it plays. False when there is no player.
    static bool playMusicByDownFile(const std::string& file, bool loop, std::function<void()> loaded);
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
    // The run clock after a frame of dt, kept in step with the music when the player offers it.
    static float advanceClock(float passTime, float dt);

    // --- HUD ---
    static bool hudExists();
    // Copies the HUD template under the canvas and hides it.
    static void openHud();
    static void hudSetStarProgress(const std::vector<float>& times);
    // The HUD's judgement display; false when there is no HUD to show it.
    static bool hudShowHitPinZhi(const MissBlockData& data, int n, const std::string& from);
    static void hudSetProgress(float progress);
    static void hudGuideDoubleClick();
    static void hudShowPauseButton();
    // Fever look: bar sprite, the "scorex2" badge, the bar's glow point.
    static void hudFever(bool on);
    // Bar size for a gauge of 0..1.
    static void hudFeverBar(float progress);
    static void hudShowFinish();
    // Shows the coin-multiplier wheel; false when there is none to show.
    static bool hudShowWheelPanel();
    static void hudClose();

    // --- Around the run ---
    static void openResult(bool isSuccess);
    // The battle pass's next reward car, or 0.
    static int nextRewardCar();
    static void openPassGiveCar();
    static void destroyPassGiveCar();
    static void clearMaterialColors();
    static void showRoadLight(const std::string& roadLight);
    static bool airplanePresent();
};

}  // namespace bw
