// The song's road during a run: where the road is at a moment of the song.
// The whole path stands for the song length (GameLayer.songAllTime), so a
// time t lies at distance t / songAllTime x path length; the car, the
// elements, the background and the rhythm strip all ask here. Distances
// beyond either end answer that end, which is how the car comes to rest at
// the finish flag.
#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bw {

class BezierPath;
class MeshRenderer;
class RoadMesh;

class GameRoadScript : public Component {
public:
    // The road of the run in progress, or null.
    static GameRoadScript* s_instance();

    // The path of the road object (found on GameLayer.obj_road when the component is created).
    Ref<BezierPath> path;

    // The path point at the distance of song time `time`.
    Vec3 getRoadPos(float time) const;
    // The path's own rotation at the distance of `time`.
    Quat getRoadPathRotate(float time) const;
    // The road-aligned rotation at the distance of `time` (what the car and the elements take).
    Quat getRoadRotate(float time) const;
    // The path point at `progress` (0..1) of the path's length.
    Vec3 getRoadPosByProgress(float progress) const;
    // The road-aligned rotation at `progress` of the path's length.
    Quat getRoadRotateByProgress(float progress) const;

    // The path's length; 0 without a path.
    float pathLength() const;
    // The distance along the path that song time `time` stands for, within [0, length];
    // 0 while the song length is not known yet.
    float distanceOfTime(float time) const;

    void awake() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    Vec3 pointAtDistance(float d) const;
    Quat pathRotationAtDistance(float d) const;
    Quat roadAligned(Quat pathRotation) const;
    void showRoadMesh();

    Ref<RoadMesh> roadMesh_;
    Ref<MeshRenderer> roadRenderer_;
    uint64_t shownMeshVersion_ = 0;
};

}  // namespace bw
