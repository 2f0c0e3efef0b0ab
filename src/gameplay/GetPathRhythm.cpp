/*
 * Gathers the strip's subtree once in start, then lets update count frames and call move, which
 * asks the current run's road where each marker belongs at its own song time.
 */
#include "gameplay/GetPathRhythm.h"

#include "gameplay/GameLayer.h"
#include "gameplay/GameRoadScript.h"
#include "platform/core/GameObject.h"

namespace bw {
namespace {

// Parents come before their children, so move places a parent first and the child's own position
// is set after it.
void gatherSubtree(GameObject* o, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(o);
    for (int i = 0; i < o->childCount(); ++i) gatherSubtree(o->child(i), out);
}

}  // namespace

void GetPathRhythm::describe(Fields<GetPathRhythm>& f) {
    f.add("startPosTime", &GetPathRhythm::startPosTime).add("isCanMove", &GetPathRhythm::isCanMove);
}

void GetPathRhythm::start() {
    startPos = transform().position();
    childrenList.clear();
    gatherSubtree(gameObject(), childrenList);
}

void GetPathRhythm::update(float) {
    if (!isCanMove) return;
    // Frames are counted outside Gaming too; move itself then returns without placing anything.
    if (++frame < kEveryFrames) return;
    frame = 0;
    move();
}

void GetPathRhythm::move() {
    GameLayer* gl = GameLayer::s_instance();
    GameRoadScript* road = GameRoadScript::s_instance();
    if (!gl || gl->gameState != Consts::GameState::Gaming || !road || !road->path) return;
    // Written as i + 1 < size so that an empty list does not wrap around. With 5 entries, indices
    // 1 to 3 move; at clock 10 and startPosTime 1 they stand at 11, 11.2 and 11.4 s.
    for (size_t i = 1; i + 1 < childrenList.size(); ++i) {
        float t = gl->passTime + startPosTime + static_cast<float>(i - 1) * kSpacing;
        if (GameObject* o = childrenList[i].get()) {
            o->transform().setPosition(road->getRoadPos(t));
            o->transform().setRotation(road->getRoadPathRotate(t));
        }
        // The end of the song: this pass still places every marker, then the strip rests.
        if (t >= gl->songAllTime) isCanMove = false;
    }
}

}  // namespace bw
