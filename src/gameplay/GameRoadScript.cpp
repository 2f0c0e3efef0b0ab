#include "gameplay/GameRoadScript.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "frame/Instance.h"
#include "gameplay/GameLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/path/BezierPath.h"
#include "platform/path/RoadMesh.h"
#include "platform/render/MeshRenderer.h"

namespace bw {
namespace {

float clampTo(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

GameRoadScript* GameRoadScript::s_instance() { return instanceOf<GameRoadScript>(); }

void GameRoadScript::awake() {
    registerInstance(this);
    GameObject* road = nullptr;
    if (GameLayer* gl = GameLayer::s_instance()) road = gl->obj_road.get();
    if (road) path = road->getComponentInChildren<BezierPath>(true);
    if (!path) path = gameObject()->getComponentInChildren<BezierPath>(true);
    if (!path) Log::error("GameRoadScript.awake: the road " + gameObject()->name() + " has no path");
    if (BezierPath* p = path.get()) {
        roadMesh_ = p->gameObject()->getComponent<RoadMesh>();
        roadRenderer_ = p->gameObject()->getComponent<MeshRenderer>();
    }
    showRoadMesh();
}

void GameRoadScript::onDestroy() { unregisterInstance(this); }

void GameRoadScript::update(float) { showRoadMesh(); }

// The renderer draws code-built meshes through MeshRenderer::customMesh; the
// road hands it the swept mesh whenever the mesh was rebuilt (the texture
// tiling of RoadMaterialScript rebuilds it once at the start).
void GameRoadScript::showRoadMesh() {
    RoadMesh* mesh = roadMesh_.get();
    MeshRenderer* renderer = roadRenderer_.get();
    if (!mesh || !renderer || mesh->version() == shownMeshVersion_) return;
    shownMeshVersion_ = mesh->version();
    auto data = std::make_shared<MeshData>();
    const TexturedMesh& src = mesh->mesh();
    data->positions = src.positions;
    data->normals = src.normals;
    data->indices = src.indices;
    data->uvs = src.uvs;
    renderer->customMesh = std::move(data);
}

float GameRoadScript::pathLength() const {
    BezierPath* p = path.get();
    return p ? p->length() : 0.0f;
}

float GameRoadScript::distanceOfTime(float time) const {
    GameLayer* gl = GameLayer::s_instance();
    float all = gl ? gl->songAllTime : 0.0f;
    // Before the song length is fixed (or with a broken one) every time is the start.
    if (!(all > 0) || !std::isfinite(all) || !std::isfinite(time)) return 0.0f;
    float len = pathLength();
    return clampTo(time / all * len, 0.0f, len);
}

Vec3 GameRoadScript::pointAtDistance(float d) const {
    BezierPath* p = path.get();
    if (!p) return transform().position();
    return p->pointAt(clampTo(d, 0.0f, p->length()));
}

Quat GameRoadScript::pathRotationAtDistance(float d) const {
    BezierPath* p = path.get();
    if (!p) return transform().rotation();
    return p->rotationAt(clampTo(d, 0.0f, p->length()));
}

// The rotation goes through the level's spare transform and back out of its
// local angles, so the result is expressed in the frame the level's objects
// live in. The path already has +y as the road's up: no roll is added.
Quat GameRoadScript::roadAligned(Quat pathRotation) const {
    GameLayer* gl = GameLayer::s_instance();
    GameObject* spare = gl ? gl->trans_null.get() : nullptr;
    if (!spare) return pathRotation;
    spare->transform().setRotation(pathRotation);
    return Quat::euler(spare->transform().localEulerAngles());
}

Vec3 GameRoadScript::getRoadPos(float time) const { return pointAtDistance(distanceOfTime(time)); }

Quat GameRoadScript::getRoadPathRotate(float time) const { return pathRotationAtDistance(distanceOfTime(time)); }

Quat GameRoadScript::getRoadRotate(float time) const { return roadAligned(getRoadPathRotate(time)); }

Vec3 GameRoadScript::getRoadPosByProgress(float progress) const {
    if (!std::isfinite(progress)) progress = 0;
    return pointAtDistance(clampTo(progress, 0.0f, 1.0f) * pathLength());
}

Quat GameRoadScript::getRoadRotateByProgress(float progress) const {
    if (!std::isfinite(progress)) progress = 0;
    return roadAligned(pathRotationAtDistance(clampTo(progress, 0.0f, 1.0f) * pathLength()));
}

}  // namespace bw
