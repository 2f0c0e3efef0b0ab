// The pictures and music glows the generated world wears. The pictures are
// drawn by tools/setpiecegen/worldtextures.py; the names here are the ones it writes.
#pragma once
#include <string>

#include "TemplateNode.h"

namespace roadgen {

// Worn asphalt with the three lanes' markings and kerb stripes, grey so the scene's road colour tints it.
inline constexpr const char* kRoadTexture = "Textures/world/road";
// The markings alone, added unlit over the road so they read at night.
inline constexpr const char* kRoadMarks = "Textures/world/road_marks";
// Rock strata for the ridges beside the road, grey for the scene's colours to tint.
inline constexpr const char* kRockTexture = "Textures/world/rock";
// The aurora's curtain of rays.
inline constexpr const char* kAuroraTexture = "Textures/world/aurora";
// The road's gloss (a highlight of the sun and a grazing reflection of the sky).
inline constexpr double kRoadSheen = 0.35;
inline constexpr double kRoadSheenPower = 20;

// A grid of lit and dark windows in scene `scene`'s colours.
std::string windowsTexture(int scene);

// A MusicGlow component: emission `base` in silence, base + gain at full loudness.
Json musicGlow(double base, double gain, bool children, double scalePulse = 0);

// The sky's bands breathe with the music, gently.
inline constexpr double kSkyGlowBase = 0.85, kSkyGlowGain = 0.15;
// Lit windows throb more.
inline constexpr double kWindowGlowBase = 0.45, kWindowGlowGain = 0.55;
// Lamp heads flare on the beat.
inline constexpr double kLampGlowBase = 0.4, kLampGlowGain = 0.6, kLampPulse = 0.25;

}  // namespace roadgen
