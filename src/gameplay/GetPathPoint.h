// Authoring aid for a gate beside the road: keeps its object at the
// distance gongMenTime / songTime x path length along its path (and, with
// isRotation, at the path's rotation there). Both times are the author's
// own entries, independent of the song that runs.
#pragma once

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class BezierPath;

class GetPathPoint : public Component {
public:
    static void describe(Fields<GetPathPoint>& f);

    Ref<BezierPath> path;
    bool isRotation = false;
    float songTime = 50;
    float gongMenTime = 10;

    void update(float dt) override;
};

}  // namespace bw
