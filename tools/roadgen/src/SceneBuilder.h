// The scene templates "Prefabs/Scenes/scene" + n: the world a road runs
// through. Each holds its camera look ("SkyFog": a switched-off camera with
// the sky's clear colour and the fog), its sun ("Directional Light"), a
// background group "Bg" meant to travel with the car (sky gradient, haze,
// ground, far shapes), two rows of mountains, and its own showpiece: "bg4"
// (a second skyline, left out on low graphics) in scene 1, "tube" (switched
// off on low graphics) in scene 2, "SuiDao" (the tunnel a run starts in) in
// scene 3 and "SpaceTunnel" (a star field) in scene 4. Scenes 5 (a snowy
// aurora night) and 6 (a sunrise coast) carry their far pieces in "Bg".
#pragma once

#include "Palette.h"
#include "TemplateNode.h"

namespace roadgen {

// The template of scene `scene` (1..kScenes).
Node buildScene(int scene);
// The look of scene `scene`'s sky in palette `p`: the SkyBackdrop's fields, as its
// template and its sky materials give them.
Json skyLook(int scene, const Palette& p);
// The folder of the scenes' sky materials under Materials/SkyBox/.
inline constexpr const char* kSkyMaterial = "Sky";

}  // namespace roadgen
