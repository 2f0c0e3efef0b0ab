// CarScript: the double tap (or the spin key), steering from pointer drags and
// from the steering keys and controllers, and the tilt and drift that follow a
// sideways flick.
#include <algorithm>
#include <cmath>

#include "gameplay/CarScript.h"
#include "gameplay/GameLayer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "profile/GameTempData.h"
#include "profile/GhostPathData.h"

namespace bw {
namespace {

constexpr float kTiltPerPx = 1.5f;
constexpr float kTiltSeconds = 0.2f;
// This and the drift below scale with the lean, counted in tens of degrees.
constexpr float kReturnSecondsPerTen = 0.15f;
constexpr float kDriftPerTen = 0.9f;
// Below this frame time only every recordPathNeedFrame-th steering step is sampled.
constexpr float kFastFrame = 0.02f;

float round2(float v) { return static_cast<float>(roundGhostValue(v)); }

}  // namespace

void CarScript::checkDoubleTap() {
    // The spin key is the double tap in one press.
    if (Input::getActionDown(InputAction::Spin)) {
        rotateCar();
        return;
    }
    if (!Input::getMouseButtonDown(0)) return;
    int64_t now = Clock::nowMs();
    if (now - beforeTouchTime <= kDoubleTapMs) rotateCar();
    beforeTouchTime = now;
}

void CarScript::steer(float dt) {
    Vec2 pointer = Input::mousePosition();
    Vec3 here{pointer.x, pointer.y, 0};
    if (Input::getMouseButtonDown(0)) {
        // The press only sets the starting point, so the car does not jump towards the finger.
        beforeTouchPos = here;
        return;
    }
    if (!Input::getMouseButton(0)) return;
    if (beforeTouchPos.x == kNoTouch) {
        // A hold whose press was not seen (it began outside the run).
        beforeTouchPos = here;
        return;
    }
    float dx = pointer.x - beforeTouchPos.x;
    if (dx != 0) {
        // Moving the reference point along makes each dx the change since the last step, not since
        // the press.
        beforeTouchPos = here;
        moveBy(dx, dt);
    }
    if (std::fabs(dx) > kTiltThresholdPx) tilt(dx);
}

// A held key is a finger dragging at a steady speed: each frame it covers the
// pixels a 60-frames-a-second drag covers, and the step is scaled by the frame
// time as a drag's is, so the car crosses the road as fast at any frame rate.
// No lean: re-started every frame, its drift would depend on the frame rate.
void CarScript::steerByAxis(float dt) {
    float axis = std::clamp(Input::steeringAxis(), -1.0f, 1.0f);
    if (axis == 0) return;
    moveBy(axis * kKeyDragPxPerSecond * kReferenceFrame, dt);
}

void CarScript::claimKeys(bool steering) {
    if (Engine* e = Engine::currentOrNull()) e->inputState().uiKeys = !steering;
}

void CarScript::moveBy(float dx, float dt) {
    GameObject* p = carParent.get();
    if (!p) return;
    Vec3 local = p->transform().localPosition();
    local.x = std::clamp(local.x + dx * sensitivity * dt, -moveRange, moveRange);
    p->transform().setLocalPosition(local);
    if (!isRecordPath) return;
    // With recordPathNeedFrame at 3, two fast steps are skipped and the third is recorded. Slower
    // frames bypass the counter and are all recorded.
    if (dt <= kFastFrame) {
        if (++curRecordPathFrame < recordPathNeedFrame) return;
        curRecordPathFrame = 0;
    }
    recordGhost("");
}

void CarScript::tilt(float dx) {
    float target = std::clamp(dx * kTiltPerPx, -kMaxTiltDegrees, kMaxTiltDegrees);
    bool idle = curTargetAngle_y == 0;
    bool otherWay = target * curTargetAngle_y < 0;
    bool steeper = !otherWay && std::fabs(target) > std::fabs(curTargetAngle_y);
    if (!idle && !otherWay && !steeper) return;
    curTargetAngle_y = target;
    if (isStartLuoXuan) return;
    GameObject* p = carParent.get();
    if (!p) return;
    tween_rotate_y.kill();
    tween_move_x.kill();
    Vec3 e = p->transform().localEulerAngles();
    Ref<CarScript> self(this);
    tween_rotate_y = Tween::localRotate(p, {e.x, target, e.z}, kTiltSeconds).setEase(Ease::OutSine).onComplete([self] {
        if (CarScript* me = self.get()) me->onTiltDone();
    });
}

// The car straightens up again and carries on a little in the direction it leaned.
void CarScript::onTiltDone() {
    // Cleared before the return starts, so a new flick of any strength can interrupt the
    // straightening.
    curTargetAngle_y = 0;
    GameObject* p = carParent.get();
    if (!p) return;
    Vec3 e = p->transform().localEulerAngles();
    // Turns a left lean read as 350 into -10, which then gives 0.15 s and a drift of -0.9.
    float yaw = e.y >= 270 ? e.y - 360 : e.y;
    float k = std::fabs(yaw / 10);
    float seconds = k * kReturnSecondsPerTen;
    float drift = (yaw > 0 && yaw <= 90) ? kDriftPerTen * k : -kDriftPerTen * k;
    tween_rotate_y = Tween::localRotate(p, {e.x, 0, e.z}, seconds).setEase(Ease::OutSine);
    // Relative, so the drift is added to the car's current x and is not a target position.
    tween_move_x = Tween::localMoveX(p, drift, seconds).setRelative().setEase(Ease::OutSine);
}

float CarScript::driftToCome() const {
    GameObject* p = carParent.get();
    if (!p) return 0;
    float yaw = p->transform().localEulerAngles().y;
    if (yaw >= 270) yaw -= 360;
    // A spin is not a lean: it carries the car nowhere.
    if (yaw > 90) return 0;
    // The drift and the straightening run on the same curve over the same time, so what
    // is left of the drift goes with what is left of the lean.
    return kDriftPerTen * yaw / 10;
}

void CarScript::recordGhost(const std::string& action) {
    GameLayer* g = run();
    GameObject* p = carParent.get();
    float x = p ? p->transform().localPosition().x : 0;
    GhostPathData sample{round2(g ? g->passTime : 0), round2(x), action};
    // A revival winds the clock back: the stretch driven before it is driven
    // again, so its samples give way and the path keeps running forward in time.
    auto& samples = GameTempData::ghostPathDataList();
    while (!samples.empty() && samples.back().t > sample.t) samples.pop_back();
    samples.push_back(std::move(sample));
}

}  // namespace bw
