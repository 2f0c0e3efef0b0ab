/*
 * Drives MountainScript::stepRow() with a limit read afresh from another object each frame, so
 * moving that object shifts the point where children are recycled.
 */
#include "gameplay/MountainScript2.h"

#include "gameplay/GameLayerLinks.h"
#include "gameplay/MountainScript.h"
#include "platform/core/GameObject.h"

namespace bw {

void MountainScript2::describe(Fields<MountainScript2>& f) {
    f.add("isToFront", &MountainScript2::isToFront)
        .add("speed", &MountainScript2::speed)
        .add("quickSpeed", &MountainScript2::quickSpeed)
        .ref("endPos", &MountainScript2::endPos)
        .add("jiange", &MountainScript2::jiange);
}

void MountainScript2::update(float) {
    GameObject* limit = endPos.get();
    // A missing or destroyed limit object halts the row, since there is no z to compare against.
    if (!isToFront || !limit || !MountainScript::runIsGoing() || !GameLayerLinks::carCameraCanMove()) return;
    MountainScript::stepRow(*gameObject(), limit->transform().position().z, speed, jiange);
}

}  // namespace bw
