/*
 * Lays a chain of bones along a stretch of the road path, given as start and end times in the
 * song. Setting condition requests one layout; update carries it out when a path is present and
 * clears the flag.
 */
#include "gameplay/GetPathBlackTunnel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/path/BezierPath.h"

namespace bw {
namespace {

// Parents come before their children, so placing a bone cannot shift one laid earlier.
void gatherSubtree(GameObject* o, std::vector<GameObject*>& out) {
    out.push_back(o);
    for (int i = 0; i < o->childCount(); ++i) gatherSubtree(o->child(i), out);
}

}  // namespace

void GetPathBlackTunnel::describe(Fields<GetPathBlackTunnel>& f) {
    f.add("condition", &GetPathBlackTunnel::condition)
        .ref("path", &GetPathBlackTunnel::path)
        .add("songTime", &GetPathBlackTunnel::songTime)
        .add("endPosTime", &GetPathBlackTunnel::endPosTime)
        .add("startPosTime", &GetPathBlackTunnel::startPosTime)
        .add("boneCount", &GetPathBlackTunnel::boneCount);
}

void GetPathBlackTunnel::update(float) {
    if (!condition || !path) return;
    layBones();
    condition = false;
}

void GetPathBlackTunnel::layBones() {
    BezierPath* p = path.get();
    std::vector<GameObject*> bones;
    gatherSubtree(gameObject(), bones);
    if (bones.size() < 3 || boneCount <= 0 || !(songTime > 0)) return;
    float len = p->length();
    float step = (endPosTime - startPosTime) / static_cast<float>(boneCount);
    // The first entry is this object and the last is left alone: of five, entries 1 to 3 are
    // placed.
    for (size_t i = 0; i + 2 < bones.size(); ++i) {
        // With times 10 to 20, boneCount 5, songTime 100 and length 1000, the second bone lies at
        // time 12, distance 120.
        float d = (startPosTime + static_cast<float>(i) * step) / songTime * len;
        if (!std::isfinite(d)) return;
        d = std::clamp(d, 0.0f, len);
        Transform& t = bones[i + 1]->transform();
        t.setPosition(p->pointAt(d));
        t.setRotation(p->rotationAt(d));
    }
}

}  // namespace bw
