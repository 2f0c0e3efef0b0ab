// The colours of each scene, shared by the scene templates and the roads
// laid in them, so a song's road matches the world it runs through.
#pragma once

#include "platform/core/Math.h"

namespace roadgen {

struct Palette {
    const char* title;
    bw::Color skyTop, skyMid, skyHorizon;  // the sky's gradient, top to horizon
    bw::Color fog;                         // the haze over the far ground
    bw::Color lightColor;
    float lightIntensity;
    float ambient;
    bw::Vec3 lightAngles;  // Euler degrees of the sun
    bw::Color ground;
    bw::Color mountainNear, mountainFar;
    bw::Color road, roadLine, accent, accent2;
    // Depth fog: the far world melts into the sky's horizon between these distances.
    float fogStart, fogEnd;
};

// Scenes 1..kScenes have a look of their own.
inline constexpr int kScenes = 6;

// Scenes 1..kScenes; any other number answers scene 1's palette.
const Palette& paletteOf(int scene);
// Whether a scene number has a look of its own.
bool hasPalette(int scene);

}  // namespace roadgen
