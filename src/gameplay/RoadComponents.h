// Registers the road's component types with the template loader.
#pragma once

namespace bw {

// Makes "GameRoadScript", "GameRoadScriptElement", "GetPathPhythm", "RhythmScript",
// "RoadLineScript", "RoadMatrialScript", "GetPathPoint", "GetPathBlackTunnel" and the
// scenes' scenery ("MountainScript", "MountainScript2", "GameBgScript", "SuiDaoScript",
// "SpaceTunnelScript", "TubeScript") available to templates (safe to call more than once).
void registerRoadComponents();

}  // namespace bw
