// Registers the run core's component types with the template loader.
#pragma once

namespace bw {

// Makes "GameLayer", "GameItemScript" and the set pieces the level and the airplane carry ("AirPlane",
// "AirPlaneEvent", "CloudTubeScript", "GameBgScript") available to templates (safe to call more than once).
void registerRunComponents();

}  // namespace bw
