// The player's car during a run. Its place along the road is not simulated:
// every frame it stands at the road position of the run clock, so it always
// runs on the beat. The player controls the lateral offset (a finger drag,
// with a short tilt and drift) and a double-tap spin. The car also holds the
// run's hit points, the invulnerability after a hit, death and revival, the
// police siren's states and the ducking of the music after a hit, and dresses
// itself in the player's paint, sticker, wheels and licence plate.
//
// Sources: CarScript.cpp (life cycle, frame step, placement), CarScriptSteer.cpp
// (double tap, steering, tilt and drift), CarScriptHealth.cpp (spin, damage,
// death, revival), CarScriptDress.cpp (paint, sticker, wheels, plates, low
// graphics), CarScriptLinks.h (the calls into the HUD, audio and set pieces).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bw {

class GameItemScript;
class GameLayer;

class CarScript : public Component {
public:
    enum class PoliceSoundType { Null = 0, Begin = 1, Mid = 2, Fail = 3 };

    // Largest step between two presses that still counts as a double tap, milliseconds.
    static constexpr int64_t kDoubleTapMs = 300;
    // Marks "no pointer position yet" in beforeTouchPos.
    static constexpr float kNoTouch = -99999.0f;
    // Furthest a sideways flick leans the car, degrees of yaw: its corners then reach
    // further sideways than its straight box, which the hazards' sizes allow for.
    static constexpr float kMaxTiltDegrees = 10.0f;
    // A drag step wider than this many pixels in one frame is a flick: the car leans,
    // then drifts on a little in that direction as it straightens up.
    static constexpr float kTiltThresholdPx = 2.0f;
    // Held steering keys (or a controller pushed fully over) move the car as a steady
    // drag of this many pixels a second moves it at the reference 60 frames a second,
    // on every frame rate alike.
    static constexpr float kKeyDragPxPerSecond = 600.0f;
    static constexpr float kReferenceFrame = 1.0f / 60.0f;
    // How far sideways the lean the car has now will still carry it once it straightens
    // up: the drift that follows a flick, or what is left of it while it runs.
    float driftToCome() const;

    // The car of the run in progress, or null.
    static CarScript* s_instance();

    Ref<GameObject> trans_car;  // "carParent/BC_Car", the body
    Ref<GameObject> carParent;  // "carParent": its local x is the lateral offset
    Ref<Animator> animator;     // on the first child of the first child
    std::vector<Ref<GameObject>> list_wheel;
    std::vector<Tween> list_wheel_tween;
    Ref<GameObject> mainCameraPoint;
    Vec3 beforeTouchPos{kNoTouch, kNoTouch, kNoTouch};
    float sensitivity = 0.9f;
    float moveRange = 4;
    bool isStartLuoXuan = false;
    bool cameraCanMove = true;
    bool isCanDoubleClick = true;
    bool isCanMove = true;
    int fullBlood = 2;
    int curBlood = 2;
    float wudiTime = 2;
    float restWuDiTime = 0;
    Ref<GameItemScript> hitSelfItem;
    int64_t beforeTouchTime = 0;
    bool isResumeVolume = false;
    int carId = 0;
    int recordPathNeedFrame = 2;
    int curRecordPathFrame = 0;
    bool isRecordPath = false;
    bool isSmallPoliceSound = false;
    PoliceSoundType policeSoundType = PoliceSoundType::Null;
    float curTargetAngle_y = 0;
    Tween tween_rotate_y;
    Tween tween_move_x;

    // Keeps the id and takes the car's hit points from the car table.
    void init(int _carId);
    // Starts the wheel spins (the run begins).
    void startGame();
    // Writes the player's licence plate onto the rear and front plates.
    void setLicensePlate();
    // The double-tap spin.
    void rotateCar();
    // Takes hit points unless invulnerable; `gameItemScript` is the element that hit (may be null).
    void damage(int damage, GameItemScript* gameItemScript);
    void die();
    // Back to the run with one hit point, two seconds of road earlier.
    void relive();
    // Removes the car object.
    void destroy();

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

    // --- Dressing shared with the car setup's live preview (CarScriptDress.cpp) ---
    // The paint's colour on the car's painted parts; false when the paint is unknown.
    static bool applyPaint(GameObject* car, int paintId, bool lowGraphics);
    // The sticker's texture on the sticker surface "tiehua".
    static void applySticker(GameObject* car, int stickerId);
    // The wheel's texture on every wheel.
    static void applyWheel(GameObject* car, int wheelId);
    // The colour every renderer of a painted part takes: a node with a renderer
    // is one mesh; a node without one stands for the meshes below it.
    static void paintNode(GameObject* node, Color c);

private:
    // Frame steps (CarScript.cpp, CarScriptSteer.cpp).
    void restoreMusic(float dt);
    void fadeSiren(float dt);
    void placeOnRoad(float passTime);
    void followWithCamera(float dt);
    void checkDoubleTap();
    void steer(float dt);
    void steerByAxis(float dt);
    // While the car is steered the keys belong to it, not to the interface.
    void claimKeys(bool steering);
    void moveBy(float dx, float dt);
    void tilt(float dx);
    void onTiltDone();
    void recordGhost(const std::string& action);
    // Dressing (CarScriptDress.cpp).
    void dress();
    void trimForLowGraphics();

    GameLayer* run() const;
    bool placedOnce_ = false;
    float lastPlacedTime_ = 0;
};

}  // namespace bw
