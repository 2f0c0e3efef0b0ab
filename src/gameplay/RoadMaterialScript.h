// The road texture's tiling: the texture repeats lastBlockTime x
// block_juli_beishu / 25 times over the road, once every 25 units of a road
// built at 80 units per second. The road mesh carries the texture
// coordinates, so the scale is applied there, as the mesh's tile length,
// and only there: a second scale on top would tile the texture twice over.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bw {

class RoadMaterialScript : public Component {
public:
    // Units of road one texture repeat stands for at the reference speed.
    static constexpr float kTileUnits = 25.0f;

    Vec2 mainTextureScale{1, 1};  // repeats along and across the road, worked out at start

    void start() override;
};

}  // namespace bw
