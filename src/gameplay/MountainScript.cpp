/*
 * Scrolls a row of child objects along world z and recycles those that reach the limit. update()
 * gates the work on isToFront and runIsGoing(), while stepRow() holds no state of its own, so
 * MountainScript2 can share it.
 */
#include "gameplay/MountainScript.h"

#include "gameplay/GameLayer.h"
#include "platform/core/GameObject.h"

namespace bw {

void MountainScript::describe(Fields<MountainScript>& f) {
    f.add("isToFront", &MountainScript::isToFront)
        .add("speed", &MountainScript::speed)
        .add("quickSpeed", &MountainScript::quickSpeed)
        .add("endPos", &MountainScript::endPos)
        .add("jiange", &MountainScript::jiange);
}

bool MountainScript::runIsGoing() {
    GameLayer* gl = GameLayer::s_instance();
    return gl && !gl->isGameOver && gl->gameState == Consts::GameState::Gaming;
}

void MountainScript::stepRow(GameObject& row, float limit, float speed, float jiange) {
    // Stays null only for an empty row, and then the second loop has no child to use it on.
    GameObject* farthest = nullptr;
    for (const auto& child : row.children())
        if (!farthest || child->transform().position().z > farthest->transform().position().z) farthest = child.get();
    for (const auto& child : row.children()) {
        Transform& t = child->transform();
        Vec3 p = t.position();
        if (p.z > limit) {
            t.setPosition({p.x, p.y, p.z - speed});
            continue;
        }
        t.setPosition({p.x, p.y, farthest->transform().position().z + jiange});
        // One child at most jumps per frame, and those after it wait for the next. With limit 20
        // and jiange 50, children at 19.9, 70 and 120 become 170, 70 and 120.
        break;
    }
}

void MountainScript::update(float) {
    if (!isToFront || !runIsGoing()) return;
    stepRow(*gameObject(), endPos, speed, jiange);
}

}  // namespace bw
