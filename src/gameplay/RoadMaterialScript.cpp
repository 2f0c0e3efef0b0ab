#include "gameplay/RoadMaterialScript.h"

#include <cmath>

#include "gameplay/GameLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/path/BezierPath.h"
#include "platform/path/RoadMesh.h"

namespace bw {

void RoadMaterialScript::start() {
    GameLayer* gl = GameLayer::s_instance();
    if (!gl) return;
    mainTextureScale = {gl->lastBlockTime * gl->block_juli_beishu / kTileUnits, 1};
    RoadMesh* mesh = gameObject()->getComponentInChildren<RoadMesh>(true);
    BezierPath* path = mesh ? mesh->gameObject()->getComponent<BezierPath>() : nullptr;
    if (!mesh || !path) {
        Log::warn("RoadMaterialScript.start: no road mesh on " + gameObject()->name());
        return;
    }
    float repeats = mainTextureScale.x;
    if (!(repeats > 0) || !std::isfinite(repeats)) return;
    // Texture v runs distance / tileLength along the mesh.
    float tile = path->length() / repeats;
    // Roads come with this tile length already (to template precision); sweep again only when it differs.
    if (!(tile > 0) || std::fabs(tile - mesh->tileLength) < 1e-3f) return;
    mesh->tileLength = tile;
    mesh->rebuild();
}

}  // namespace bw
