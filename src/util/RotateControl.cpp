/*
 * Turns the showroom node by dragging and swings it between two framings, one for the garage and
 * one for the other tabs. The inShop_ flag picks the framing and makes repeated enterShop or
 * exitShop calls harmless, while swing drives the node's rotation and its camera child with two
 * tweens.
 */
#include "util/RotateControl.h"

#include "frame/Instance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "util/CommonUtil.h"

namespace bw {
namespace {

// Degrees of turn per pixel of drag at 60 frames per second.
constexpr float kDegreesPerPixel = 0.5f * 60.0f;
// Shared by the turn and the camera move, so both end together.
constexpr float kSwingSeconds = 1.0f;

}  // namespace

void RotateControl::describe(Fields<RotateControl>& f) {
    f.ref("player_touch_content", &RotateControl::player_touch_content)
        .add("shopTurn", &RotateControl::shopTurn)
        .add("shopCamera", &RotateControl::shopCamera)
        .add("homeTurn", &RotateControl::homeTurn)
        .add("homeCamera", &RotateControl::homeCamera);
}

RotateControl* RotateControl::s_instance() { return instanceOf<RotateControl>(); }

void RotateControl::awake() { registerInstance(this); }

void RotateControl::onDestroy() { unregisterInstance(this); }

// On the frame of the press before_x equals x, so the showroom does not jump. At 60 frames per
// second, 10 pixels in a frame turn it 10 * 30 / 60 = 5 degrees.
void RotateControl::update(float dt) {
    if (Input::getMouseButtonDown(0)) before_x = Input::mousePosition().x;
    if (!Input::getMouseButton(0)) return;
    float x = Input::mousePosition().x;
    // before_x follows the pointer everywhere, so only movement inside the area turns.
    if (CommonUtil::mousePosIsInContent(player_touch_content.get()))
        transform().rotate({0, 1, 0}, (x - before_x) * kDegreesPerPixel * dt);
    before_x = x;
}

void RotateControl::enterShop() {
    if (inShop_) return;
    inShop_ = true;
    swing(shopTurn, shopCamera);
}

void RotateControl::exitShop() {
    if (!inShop_) return;
    inShop_ = false;
    swing(homeTurn, homeCamera);
}

void RotateControl::placeCamera() {
    if (cameraTween_.isActive()) return;
    if (GameObject* camera = gameObject()->find("Camera"))
        camera->transform().setLocalPosition(inShop_ ? shopCamera : homeCamera);
}

void RotateControl::swing(Vec3 euler, Vec3 cameraPos) {
    // Both old tweens must end first, or they would keep writing the same rotation and position as
    // the new ones.
    turnTween_.kill();
    cameraTween_.kill();
    turnTween_ = Tween::localRotate(gameObject(), euler, kSwingSeconds).setEase(Ease::InOutQuad);
    GameObject* camera = gameObject()->find("Camera");
    if (!camera) {
        Log::error("RotateControl: the showroom has no child \"Camera\"");
        return;
    }
    cameraTween_ = Tween::localMove(camera, cameraPos, kSwingSeconds).setEase(Ease::InOutQuad);
}

}  // namespace bw
