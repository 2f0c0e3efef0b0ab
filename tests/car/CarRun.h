// A headless run for the car's tests: the shipped level template and car
// templates, the player's profile, a straight road (no song road is loaded)
// and elements placed on it by hand, so that the car really drives into them
// through the engine's contacts. The device bridge counts vibrations.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "gameplay/BlockType.h"
#include "gameplay/CarScript.h"
#include "gameplay/GameItemScript.h"
#include "gameplay/GameLayer.h"
#include "gameplay/TriggerEvent.h"
#include "services/PlatformUtil.h"
#include "support/TestGame.h"

namespace bw::test {

struct CountingPlatform : PlatformUtil {
    int vibrations = 0;
    void init() override {}
    void vibrate() override { ++vibrations; }
    int64_t getTotalRam() override { return 4000000000LL; }
    std::string getCountryZipCode() override { return "US"; }
    std::string getCPUInfo() override { return "4-1300000"; }
    std::string getDeviceModel() override { return "PC"; }
    int getApiLevel() override { return 27; }
    void getREADPHONESTATE() override {}
    bool checkREADPHONESTATE() override { return true; }
    bool isBlueToothHeadConnected() override { return false; }
};

struct CarRunOptions {
    int fps = 60;
    int carId = 1;
    int graphic = 2;           // 1 low, 2 high
    float sensitivity = 0.9f;  // the player's setting
    float songAllTime = 120;   // seconds the straight road stands for
};

class CarRun {
public:
    explicit CarRun(CarRunOptions o = {});
    ~CarRun();

    TestGame& tg() { return *tg_; }
    GameLayer* level() const { return level_.get(); }
    CarScript* car() const;
    GameObject* carObj() const;
    TriggerEvent* rules() const;
    GameObject* carParent() const { return car() ? car()->carParent.get() : nullptr; }
    int vibrations() const { return platform_->vibrations; }

    // Ready -> Gaming, as the camera's start animation would.
    void start();
    void frames(int n) { tg_->frames(n); }
    // Frames until the run clock reaches `seconds`.
    void runTo(float seconds);
    // Moves the run clock without driving (the car is put there on the next frame).
    void jumpTo(float seconds);

    // A beat-map element that the level spawns as it would from a map.
    GameObject* spawn(BlockType type, float time, float x = 0, const std::string& other = "", float y = 0);
    // A trigger box of the song's road with this tag, across the road at `time`;
    // with `carried`, it carries that beat-map element as the road's triggers do.
    GameObject* roadTrigger(const std::string& tag, float time, float x = 0,
                            std::shared_ptr<SongData> carried = nullptr);
    // The element object a spawn made (the newest child of the level's holder).
    GameObject* lastSpawned() const;

    // Pointer input in screen pixels.
    void press(float x, float y = 780);
    void moveTo(float x, float y = 780);
    void release();
    // Press and release at one point, then one frame.
    void tap(float x = 360);

    // The state the main camera's animator plays, or "".
    std::string cameraState() const;
    std::string carState() const;

    // The clips last given to the effect players, by resource path ("Audios/fly").
    std::vector<std::string> soundClips() const;
    bool heard(const std::string& sound) const;

private:
    std::unique_ptr<TestGame> tg_;
    CountingPlatform* platform_ = nullptr;
    Ref<GameLayer> level_;
    Vec2 pointer_{360, 780};
};

// A beat-map element in seconds.
std::shared_ptr<SongData> element(BlockType type, float time, float x = 0, const std::string& other = "",
                                  int index = 0);

}  // namespace bw::test
