// TriggerEvent: contacts with the set pieces the song's road carries — ramps,
// the spiral, tunnels, the police chase, the portal and the finish flag.
#include <cmath>
#include <string>

#include "gameplay/AirPlane.h"
#include "gameplay/CarScript.h"
#include "gameplay/CarScriptLinks.h"
#include "gameplay/GameItemScript.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameLayerLinks.h"
#include "gameplay/RunView.h"
#include "gameplay/TriggerEvent.h"
#include "platform/anim/Tween.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "profile/GameData.h"

namespace bw {
namespace {

constexpr float kEndSlideSeconds = 0.5f;

bool highGraphics() { return GameData::getSetData<int>(SetData::graphic) > 1; }

void playOn(const Ref<Animator>& animator, const char* state) {
    if (Animator* a = animator.get()) a->play(state);
}

// One whole roll about the forward axis in `seconds`, from no rotation.
Tween roll(GameObject* node, float seconds) {
    // Starting from no rotation makes the turn the same whatever tilt was left over. Beyond360
    // lets it run the full circle, which the shortest path would reduce to nothing.
    node->transform().setLocalRotation(Quat{});
    return Tween::localRotate(node, {0, 0, -360}, seconds, RotateMode::Beyond360).setEase(Ease::Linear);
}

}  // namespace

// The road copies the spiral's beat-map element onto its start trigger (GameRoadScriptElement).
std::shared_ptr<SongData> TriggerEvent::spiralElement(const Collider& trigger) {
    // A missing item, missing data and an element of another type all come back as null, so the
    // caller has one case to handle.
    auto* item = trigger.gameObject()->getComponent<GameItemScript>();
    if (!item || !item->gameItemData.has() || item->gameItemData.blockType != BlockType::LuoXuanRoad) return nullptr;
    return item->gameItemData.songData;
}

// The tag picks the clips. Jump_L and Jump_R have their own car rolls and share one camera clip;
// the straight car roll is the fallback for other tags. The collider stays enabled.
void TriggerEvent::onJump(Collider& c) {
    CarScript* car_ = car();
    const std::string& tag = c.tag();
    const char* carAni = tag == "Jump_L"   ? "Car_fangun_left"
                         : tag == "Jump_R" ? "Car_fangun_right"
                                           : "Car_zhidaofangun";
    if (car_) {
        car_->isCanDoubleClick = false;  // the roll's landing gives double taps back
        playOn(car_->animator, carAni);
    }
    vibrate();
    GameLayerLinks::playSound("fly");
    if (GameLayer* g = run()) g->playCameraAni(tag == "Jump_M" ? "Camera_zhidaofangun" : "Camera_LR_Roll");
}

// Rolls the car body and the camera rig once round, timed to finish when the spiral does.
// isStartLuoXuan is raised at the start and lowered when the body's roll completes.
void TriggerEvent::onLuoXuanStart(Collider& c) {
    c.setEnabled(false);
    CarScript* car_ = car();
    if (!car_) return;
    car_->isStartLuoXuan = true;
    // Both tweens are stopped before the beat-map data is checked, so they end even when no roll
    // follows.
    car_->tween_rotate_y.kill();
    car_->tween_move_x.kill();

    std::shared_ptr<SongData> spiral = spiralElement(c);
    if (!spiral) {
        Log::error("TriggerEvent.LuoXuanStart: the trigger names no LuoXuanRoad element");
        return;
    }
    float endMs = 0;
    if (!GameItemScript::readNumber(spiral->Other, endMs)) {
        Log::error("TriggerEvent.LuoXuanStart: the spiral at " + std::to_string(spiral->Time) +
                   " s has no end time ('" + spiral->Other + "')");
        return;
    }
    // Other is in milliseconds and Time in seconds. Faster music reaches the end sooner, hence the
    // division: Time 34.5 and Other "38500" at pitch 1.25 give (38.5 - 34.5) / 1.25 = 3.2 seconds.
    float seconds = (endMs / 1000.0f - spiral->Time) / CarScriptLinks::musicPitch();
    // A pitch of 0 would give infinity or NaN, and an end at or before the start gives zero or
    // less; neither can serve as a tween's length.
    if (!std::isfinite(seconds) || seconds <= 0) {
        Log::error("TriggerEvent.LuoXuanStart: the spiral at " + std::to_string(spiral->Time) +
                   " s ends before it starts");
        car_->isStartLuoXuan = false;
        return;
    }
    if (GameObject* body = car_->carParent.get()) {
        // The car can be destroyed while the roll runs, so the callback checks a Ref instead of
        // keeping the raw pointer.
        Ref<CarScript> owner(car_);
        roll(body, seconds).onComplete([owner] {
            if (CarScript* me = owner.get()) me->isStartLuoXuan = false;
        });
    }
    // The same length as the body's roll keeps camera and car turning in step.
    if (GameLayer* g = run())
        if (GameObject* rig = g->mainCameraPoint.get()) roll(rig, seconds);
}

// onSuiDaoEnd() and onPortal() drive this same animator, so a change to its states affects all
// three contacts.
void TriggerEvent::onSuiDaoStart(Collider&) {
    if (GameLayer* g = run()) playOn(g->cameraSuiDaoAnimator, "Enter_suidao");
}

void TriggerEvent::onSuiDaoEnd(Collider&) {
    if (GameLayer* g = run()) playOn(g->cameraSuiDaoAnimator, "Leave_suidao");
}

// With the collider off, one trigger shows the effect once.
void TriggerEvent::onSuiDaoEffect(Collider& c) {
    c.setEnabled(false);
    seam<RunView>().showJumpMEffect();
}

// Sound, light and camera only; the collider stays on.
void TriggerEvent::onPolice(Collider&) {
    if (GameLayer* g = run()) {
        playOn(g->cameraPoliceAnimator, "Start");
        if (GameObject* cam = g->mainCamera.get())
            if (GameObject* light = cam->find("CarPoliceLight_Camera")) light->setActive(true);
    }
    CarScriptLinks::playPoliceBegin();
    if (CarScript* car_ = car()) car_->policeSoundType = CarScript::PoliceSoundType::Begin;
    // policeSoundType marks the opening stage; the middle stage follows through
    // onInvokePoliceMid() after kPoliceMidDelay.
    invoke([this] { onInvokePoliceMid(); }, kPoliceMidDelay);
}

// Shatters the portal, covers the change with a transition effect and brings in the airplane. Each
// part checks its own object, so a missing car, run or airplane does not stop the others.
void TriggerEvent::onPortal(Collider& c) {
    vibrate();
    c.setEnabled(false);
    GameLayerLinks::playSound("glass");
    CarScript* car_ = car();
    if (GameObject* shards = instantiate("Prefabs/Effects/EF_pingzhang_suipian", car_ ? car_->gameObject() : nullptr)) {
        // Set after parenting, and as a world position: the shards start 2 units beyond the portal
        // along z, and as children of the car they then travel with it.
        shards->transform().setPosition(c.gameObject()->transform().position() + Vec3{0, 0, 2});
        // The shards may go with the car before the second is up; the Ref then yields null and
        // nothing is destroyed twice.
        Ref<GameObject> ref(shards);
        later(1.0f, [ref] {
            if (GameObject* o = ref.get()) GameObject::destroy(o);
        });
    }
    GameLayer* g = run();
    if (GameObject* scene = g ? g->obj_scene.get() : nullptr)
        if (GameObject* fade = instantiate("Prefabs/Effects/Zhuanchang", scene)) {
            Ref<GameObject> ref(fade);
            later(2.0f, [ref] {
                if (GameObject* o = ref.get()) GameObject::destroy(o);
            });
        }
    c.gameObject()->setActive(false);
    if (AirPlane* plane = AirPlane::s_instance())
        plane->addAirPlane();
    else
        Log::error("TriggerEvent.Portal: this level has no airplane set piece");
    if (g) playOn(g->cameraSuiDaoAnimator, "Airplane_start");
    GameLayerLinks::playSound("warning");
}

// Ends the drive: the car stops taking movement, slides to the middle and plays its closing state,
// while onInvokeDelObj() follows after kDelObjDelay. The run is marked as arrived before anything
// else happens.
void TriggerEvent::onEndFlag(Collider& c) {
    GameLayer* g = run();
    if (g) g->isArriveEndFlag = true;
    c.setEnabled(false);
    if (CarScript* car_ = car()) {
        car_->cameraCanMove = false;
        car_->isCanMove = false;
        car_->isSmallPoliceSound = true;
        if (GameObject* body = car_->carParent.get()) {
            car_->tween_move_x.kill();  // a drift still running would fight the slide
            // Local x = 0 is the centre line of the body's parent, so the slide ends there from
            // either side.
            Tween::localMoveX(body, 0, kEndSlideSeconds);
        }
        playOn(car_->animator, "Car_end");
        // trans_car is tested before find() is called through it, because the Ref can be empty.
        if (highGraphics())
            if (GameObject* brake = car_->trans_car.get() ? car_->trans_car->find("EF_shache") : nullptr)
                brake->setActive(true);
    }
    if (g) g->playCameraAni("End");
    invoke([this] { onInvokeDelObj(); }, kDelObjDelay);
}

}  // namespace bw
