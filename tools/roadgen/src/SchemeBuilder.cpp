#include "SchemeBuilder.h"

#include <algorithm>
#include <cmath>

#include "SceneBuilder.h"

namespace roadgen {
namespace {

using bw::Color;

// The hue of `c` turned by `degrees`, its lightness and saturation kept.
Color turnHue(Color c, float degrees) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    if (d <= 0) return c;
    float h;
    if (mx == c.r)
        h = std::fmod((c.g - c.b) / d, 6.0f);
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2;
    else
        h = (c.r - c.g) / d + 4;
    h = std::fmod(h * 60 + degrees + 720, 360.0f) / 60;
    float x = d * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h) % 6) {
        case 0: r = d, g = x; break;
        case 1: r = x, g = d; break;
        case 2: g = d, b = x; break;
        case 3: g = x, b = d; break;
        case 4: r = x, b = d; break;
        default: r = d, b = x; break;
    }
    return {r + mn, g + mn, b + mn, c.a};
}

std::string text(const Json& j) { return j.dump(1) + "\n"; }

}  // namespace

bw::Color roadSurfaceColor(const Palette& p, bool low) {
    const float gain = low ? 3.6f : 2.2f;
    auto lift = [gain](float v) { return std::min(v * gain + 0.08f, 1.0f); };
    return {lift(p.road.r), lift(p.road.g), lift(p.road.b), 1};
}

Palette schemePalette(int scene, int scheme) {
    Palette p = paletteOf(scene);
    if (scheme <= 1) return p;
    // Fog, ground and light stay: they belong to the place, the scheme to the moment.
    constexpr float kTurn = -60;
    for (Color* c :
         {&p.skyTop, &p.skyMid, &p.skyHorizon, &p.mountainNear, &p.mountainFar, &p.roadLine, &p.accent, &p.accent2})
        *c = turnHue(*c, kTurn);
    // The road stays dark enough for the pieces on it to stand out, tinted by the new accent.
    p.road = Color::lerp(p.road, p.accent, 0.3f);
    return p;
}

std::string roadMaterialPath(int scene, int scheme, bool low) {
    return std::string("Materials/") + (low ? kLowRoadMaterial : kRoadMaterial) + "/" + std::to_string(scene) + "_" +
           std::to_string(scheme);
}

std::string skyMaterialPath(int scene, int scheme) {
    return std::string("Materials/SkyBox/") + kSkyMaterial + "/" + std::to_string(scene) + "_" + std::to_string(scheme);
}

std::string roadMaterial(int scene, int scheme, bool low) {
    Palette p = schemePalette(scene, scheme);
    return text(Json{{"color", hexColor(roadSurfaceColor(p, low))}});
}

std::string skyMaterial(int scene, int scheme) { return text(skyLook(scene, schemePalette(scene, scheme))); }

}  // namespace roadgen
