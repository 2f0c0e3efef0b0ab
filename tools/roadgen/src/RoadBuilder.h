// A song's road template, built from its beat map: the path, the road mesh
// and its texture tiling, the road lines with their switch, the rhythm strip,
// the triggers the collision rules know by tag (police, portal, spiral start,
// doors, tunnels) at the times of their elements, the arch gates, the spiral
// decorations, the black tunnel after a portal, and the lamps along the road.
// The low variant keeps every trigger and the road lines but leaves out the
// rhythm strip, the black tunnel and most decoration.
#pragma once
#include <string>
#include <vector>

#include "BeatMap.h"
#include "RoadLayout.h"
#include "TemplateNode.h"

namespace roadgen {

enum class RoadDetail { High, Low };

struct RoadBuild {
    Node root;
    std::vector<std::string> warnings;  // map elements the road could not honour
};

// The road's shape for this map (turns at its Curve cues).
RoadLayout layoutFor(const BeatMap& map, const LayoutOptions& options = {});
// The road template of song `songId` in scene `scene`, in look `variant` of the scene (SongVariant).
RoadBuild buildRoad(const BeatMap& map, const RoadLayout& layout, int songId, int scene, RoadDetail detail,
                    int variant = 0);
// The resource folder of a variant: "curvedRoad" or "curvedRoadLow".
const char* roadFolder(RoadDetail detail);

}  // namespace roadgen
