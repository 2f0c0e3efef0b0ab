// The colour schemes the glass barriers switch between: for every scene, the
// road's material and the sky's material of each scheme. Scheme 1 is the
// scene's own look (so a run starts as the scene template shows it); scheme 2
// turns the sky, the ridges and the road to other hues over the same fog, so
// the far road still melts into the horizon.
#pragma once
#include <string>

#include "Palette.h"
#include "TemplateNode.h"

namespace roadgen {

// Schemes 1..kSchemes have variants; the shipped maps' barriers name 1 and 2.
inline constexpr int kSchemes = 2;
// The road's emission, kept through every scheme (its materials give only a colour). The
// lighter road has no glowing markings: a larger unlit share keeps its painted lanes readable.
inline constexpr double kRoadEmission = 0.05;
inline constexpr double kLowRoadEmission = 0.65;
// The folder of the road's materials under Materials/, and of the lighter road's: without its
// glowing markings that road is tinted lighter, so its painted lanes still read.
inline constexpr const char* kRoadMaterial = "road";
inline constexpr const char* kLowRoadMaterial = "road/low";

// The colour the road's grey asphalt picture is tinted with: the palette's road,
// brighter, since the picture darkens it again and its markings should stand out.
bw::Color roadSurfaceColor(const Palette& p, bool low = false);
// The palette of scene `scene` in scheme `scheme`.
Palette schemePalette(int scene, int scheme);
// The variant resource paths ("Materials/road/3_2", "Materials/SkyBox/Sky/3_2").
std::string roadMaterialPath(int scene, int scheme, bool low = false);
std::string skyMaterialPath(int scene, int scheme);
// The materials' text.
std::string roadMaterial(int scene, int scheme, bool low = false);
std::string skyMaterial(int scene, int scheme);

}  // namespace roadgen
