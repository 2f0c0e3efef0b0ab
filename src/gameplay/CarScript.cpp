// CarScript: life cycle, the frame step and the placement on the road.
#include "gameplay/CarScript.h"

#include <algorithm>

#include "config/CarEntity.h"
#include "frame/Instance.h"
#include "gameplay/CameraFollowScript.h"
#include "gameplay/CarScriptLinks.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameLayerLinks.h"
#include "gameplay/GhostCarScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "profile/Config.h"
#include "profile/GameData.h"

namespace bw {
namespace {

constexpr float kVolumeRisePerSecond = 0.4f;
constexpr float kSirenFadePerSecond = 0.5f;
constexpr float kWheelTurnSeconds = 0.2f;

}  // namespace

CarScript* CarScript::s_instance() { return instanceOf<CarScript>(); }

GameLayer* CarScript::run() const { return GameLayer::s_instance(); }

// Parts are looked up by path under the car's root. A missing part is only logged, so code that
// uses these references later has to test them for null.
void CarScript::awake() {
    registerInstance(this);
    GameObject* car = gameObject();
    carParent = car->find("carParent");
    trans_car = car->find("carParent/BC_Car");
    if (!carParent.get() || !trans_car.get())
        Log::error("CarScript.awake: the car '" + car->name() + "' lacks carParent/BC_Car");
    // The animator is found by position, not by name: putting another node first at either level
    // would leave it null or pick a different one.
    if (car->childCount() > 0 && car->child(0)->childCount() > 0)
        animator = car->child(0)->child(0)->getComponent<Animator>();
    if (GameObject* wheels = car->find("carParent/BC_Car/wheel"))
        for (int i = 0; i < wheels->childCount(); ++i) list_wheel.emplace_back(wheels->child(i));
    isRecordPath = GameData::isRecordPath();
}

void CarScript::onDestroy() {
    unregisterInstance(this);
    claimKeys(false);
}

// Has to run before start(), because dress() looks up the player's record by carId and shows these
// hit points on the HUD. An unknown id is still stored, and the hit points keep their defaults of
// 2.
void CarScript::init(int _carId) {
    carId = _carId;
    if (const CarData* row = CarEntity::getInstance().getDataById(carId)) {
        fullBlood = row->hp;
        curBlood = row->hp;
    } else {
        Log::error("CarScript.init: no car " + std::to_string(carId) + " in the car table");
    }
}

void CarScript::start() { dress(); }

void CarScript::startGame() {
    for (auto& t : list_wheel_tween) t.kill();
    list_wheel_tween.clear();
    for (auto& w : list_wheel) {
        GameObject* wheel = w.get();
        if (!wheel) continue;
        list_wheel_tween.push_back(Tween::localRotateBy(wheel, {360, 0, 0}, kWheelTurnSeconds)
                                       .setEase(Ease::Linear)
                                       .setLoops(-1, LoopType::Incremental));
    }
    // The best run's ghost sets off together with the player's car.
    GhostCarScript::loadFor(run());
}

void CarScript::destroy() { GameObject::destroy(gameObject()); }

void CarScript::update(float dt) {
    restoreMusic(dt);
    fadeSiren(dt);
    // A tester's shortcut for a hit; a player's keyboard must not cost hit points.
    if (Input::getKeyDown('d') && Config::getConfigData().isDebug) damage(1, nullptr);
    if (restWuDiTime > 0) restWuDiTime -= dt;

    GameLayer* g = run();
    bool gaming = g && g->gameState == Consts::GameState::Gaming;
    claimKeys(gaming && isCanMove);
    if (!gaming) return;
    placeOnRoad(g->passTime);
    if (isCanDoubleClick && isCanMove) checkDoubleTap();
    if (isCanMove) {
        steer(dt);
        steerByAxis(dt);
    }
    followWithCamera(dt);
}

// After a hit the music comes back up to the player's volume.
void CarScript::restoreMusic(float dt) {
    if (!isResumeVolume) return;
    float target = GameData::getSetData<float>(SetData::volume);
    // Climbing from the ducked 0.2 to a player volume of 0.8 takes 1.5 s at 0.4 per second. The
    // step that would pass the target lands on it and clears the flag.
    float v = CarScriptLinks::musicVolume() + kVolumeRisePerSecond * dt;
    if (v > target) {
        v = target;
        isResumeVolume = false;
    } else if (v >= 1) {
        v = 1;
        isResumeVolume = false;
    }
    CarScriptLinks::setMusicVolume(v);
}

// At the finish the looping siren fades out, then stops.
void CarScript::fadeSiren(float dt) {
    // A siren at volume 1 takes two seconds to fade, at 0.5 per second. Once it is stopped, the
    // playing test ends the work here.
    if (!isSmallPoliceSound || !CarScriptLinks::policeMidPlaying()) return;
    float v = std::max(0.0f, CarScriptLinks::policeMidVolume() - kSirenFadePerSecond * dt);
    CarScriptLinks::setPoliceMidVolume(v);
    if (v <= 0) GameLayerLinks::stopPoliceMid();
}

// After steering, so the camera sees where the car is this frame, not the last.
void CarScript::followWithCamera(float dt) {
    GameLayer* g = run();
    CameraFollowScript* follow = g ? g->cameraFollow.get() : nullptr;
    GameObject* p = carParent.get();
    if (follow && p) follow->step(p->transform().localPosition().x, dt, cameraCanMove);
}

// Only the root is moved, so the lateral offset held in carParent's local x survives each
// placement.
void CarScript::placeOnRoad(float passTime) {
    GameObject* car = gameObject();
    Vec3 pos = GameLayerLinks::roadPos(passTime);
    Quat rot = GameLayerLinks::roadRotate(passTime);
    car->transform().setPosition(pos);
    car->transform().setRotation(rot);
    // A jump of the clock (the first placement, a revival winding back) is a
    // teleport: the trigger volume must not sweep across the road in between.
    if (!placedOnce_ || passTime < lastPlacedTime_) {
        // For example, a revival at 30 s places the car at 28 s; 28 is less than the last 30, so
        // the sweep restarts and elements between the two spots are not hit.
        if (GameObject* p = carParent.get())
            if (auto* volume = p->getComponent<Collider>()) volume->restartSweep();
    }
    placedOnce_ = true;
    lastPlacedTime_ = passTime;
    // The rig gets the road's own position, without the car's lateral offset. Clearing
    // cameraCanMove leaves it standing where it is while the car drives on.
    if (!cameraCanMove) return;
    if (GameObject* rig = mainCameraPoint.get()) {
        rig->transform().setPosition(pos);
        rig->transform().setRotation(rot);
    }
}

}  // namespace bw
