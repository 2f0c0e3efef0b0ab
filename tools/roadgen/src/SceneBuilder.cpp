#include "SceneBuilder.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "Palette.h"
#include "WorldLooks.h"

namespace roadgen {
namespace {

using bw::Color;
using bw::Vec3;

constexpr double kPi = 3.14159265358979323846;
// The run's camera sees 600 units and is fogged from 90 on, so the backdrop
// stands well inside that, ahead of the car it travels with.
constexpr float kSkyZ = 330;
constexpr float kSkyWidth = 1600;

// Repeatable scatter: the same scene always gets the same shapes.
struct Scatter {
    uint32_t state;
    explicit Scatter(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float between(float a, float b) { return a + (b - a) * next(); }
};

Node shape(const std::string& name, const std::string& mesh, Vec3 pos, Vec3 scale, Color color, double emission = 0) {
    Node n(name);
    n.at(pos).scaled(scale).mesh(mesh, color, emission);
    return n;
}

Color mix(Color a, Color b, float t) { return Color::lerp(a, b, t); }
Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// What each scene's sky holds besides its gradient: a sun (or moon, or
// planet), rows of far ridges or blocks, and stars.
struct SkyExtras {
    Color sun;  // alpha = strength, 0 = none
    float sunYaw, sunPitch, sunSize;
    float ridge, ridgeSharp;  // near row height in degrees; rolling 0 .. jagged 1
    float farRidge;           // far row height
    int farBlocks;            // the far row as flat-topped blocks (a skyline, mesas), 0 = a ridge
    int stars;
};

SkyExtras skyExtras(int scene, const Palette& p) {
    switch (scene) {
        case 1:  // a low sun behind the towers of the city
            return {withAlpha(p.skyHorizon, 1), 0, 5, 7, 2.5f, 0.2f, 9, 60, 60};
        case 2:  // a pale moon over a low, rolling sea-line and far islands
            return {withAlpha(p.lightColor, 0.8f), -8, 16, 3.5f, 1.8f, 0.0f, 5, 0, 220};
        case 3:  // a great sun setting beyond dunes and mesas
            return {withAlpha(p.accent, 1), 4, 6, 10, 3, 0.15f, 8, 26, 0};
        case 5:  // a small cold moon over jagged snow peaks, the sky full of stars
            return {withAlpha(p.lightColor, 0.6f), 24, 30, 2.5f, 4.5f, 0.9f, 8, 0, 320};
        case 6:  // the sun just up out of the sea off to one side, headlands far along the coast
            return {withAlpha(p.lightColor, 0.85f), 30, 4, 6, 0.8f, 0.0f, 5, 0, 0};
        default:  // a glowing planet in a field of stars
            return {withAlpha(p.accent, 0.9f), -18, 24, 11, 0, 0, 0, 0, 480};
    }
}

// The scene's sky and fog for the run's camera, held as a switched-off
// camera so that the renderer ignores it and the level can copy it over; the
// sky itself is drawn at infinity from the same node, its horizon in the fog
// colour so that the far road melts into it. The glass barriers' colour
// schemes swap the sky for the scene's variant of each scheme.
Node skyFog(int scene, const Palette& p) {
    Node n("SkyFog");
    n.add({{"type", "Camera"},
           {"enabled", false},
           {"clearColor", hexColor(p.skyMid)},
           {"fog", true},
           {"fogColor", hexColor(p.fog)},
           {"fogStart", num(p.fogStart)},
           {"fogEnd", num(p.fogEnd)}});
    Json sky = {{"type", "SkyBackdrop"}};
    sky.update(skyLook(scene, p));
    n.add(std::move(sky));
    n.add({{"type", "MaterialColor"}, {"name", kSkyMaterial}, {"bianSeType", 6}, {"isAddSceneIndex", true}});
    return n;
}

Node sun(const Palette& p) {
    Node n("Directional Light");
    n.rot = p.lightAngles;
    n.add({{"type", "Light"},
           {"color", hexColor(p.lightColor)},
           {"intensity", num(p.lightIntensity)},
           {"ambient", num(p.ambient)}});
    return n;
}

// Thin see-through bands of glow just over the horizon (the sky itself is the
// SkyFog's backdrop at infinity), and one veil of haze over the far ground:
// blended pieces this wide cost a software GL dearly, so they stay low and few.
// The bands breathe gently with the music.
Node sky(const Palette& p) {
    Node n("Sky");
    n.add(musicGlow(kSkyGlowBase, kSkyGlowGain, true));
    const int bands = 3;
    const float bandHeight = 5;
    for (int i = 0; i < bands; ++i) {
        float t = static_cast<float>(i) / (bands - 1);
        Color c = withAlpha(mix(p.skyHorizon, p.skyMid, t), 0.3f - 0.08f * i);
        float y = -4 + bandHeight * (i + 0.5f);
        n.child(shape(indexed("band", i), "quad", {0, y, kSkyZ}, {kSkyWidth, bandHeight + 0.5f, 1}, c, 1));
    }
    return n;
}

Node haze(const Palette& p) {
    Node n("Haze");
    n.child(shape("veil0", "quad", {0, 4, kSkyZ - 20}, {kSkyWidth, 20, 1}, withAlpha(p.fog, 0.35f), 1));
    return n;
}

// A row of towers whose windows (an emission map: some lit, some dark) throb with the music.
Node towers(const std::string& name, int scene, const Palette& p, uint32_t seed, int count, float z,
            float heightScale) {
    Scatter s(seed);
    Node n(name);
    n.add(musicGlow(kWindowGlowBase, kWindowGlowGain, true));
    for (int i = 0; i < count; ++i) {
        float x = -600 + 1200.0f * (i + s.next() * 0.6f) / count;
        float h = s.between(40, 160) * heightScale;
        float w = s.between(18, 40);
        Node tower = shape(indexed("tower", i), "cube", {x, h / 2 - 6, z + s.between(-30, 30)}, {w, h, w},
                           mix(p.mountainFar, p.skyTop, 0.3f), 0.15);
        tower.meshField("_EmissionMap", windowsTexture(scene));
        n.child(std::move(tower));
    }
    return n;
}

// Small houses with lit windows, scattered along a far shore or a snowfield.
Node houses(const std::string& name, int scene, Color wall, uint32_t seed, int count, float z0, float z1,
            float height) {
    Scatter s(seed);
    Node n(name);
    n.add(musicGlow(kWindowGlowBase, kWindowGlowGain, true));
    for (int i = 0; i < count; ++i) {
        float w = s.between(8, 18), h = s.between(0.5f, 1) * height;
        float x = (i % 2 ? 1 : -1) * s.between(60, 420);
        Node house = shape(indexed("house", i), "cube", {x, h / 2 - 6, s.between(z0, z1)}, {w, h, w * 0.8f}, wall, 0.1);
        house.meshField("_EmissionMap", windowsTexture(scene));
        n.child(std::move(house));
    }
    return n;
}

Node farShapes(int scene, const Palette& p) {
    Node n("FarShapes");
    Scatter s(100 + scene);
    switch (scene) {
        case 1: return towers("FarShapes", scene, p, 11, 18, 290, 1);
        case 2:  // glowing bubbles rising out of the deep
            for (int i = 0; i < 14; ++i) {
                float r = s.between(10, 40);
                n.child(shape(indexed("bubble", i), "sphere",
                              {s.between(-600, 600), s.between(20, 220), s.between(240, 300)}, {r, r, r},
                              withAlpha(p.accent, 0.45f), 0.8));
            }
            return n;
        case 3:  // flat-topped mesas
            for (int i = 0; i < 10; ++i) {
                float w = s.between(60, 140), h = s.between(30, 90);
                Node mesa = shape(indexed("mesa", i), "cube",
                                  {-650 + 130.0f * i + s.between(-20, 20), h / 2 - 6, s.between(250, 300)},
                                  {w, h, w * 0.6f}, mix(p.mountainFar, p.skyHorizon, 0.25f), 0.1);
                mesa.meshField("texture", kRockTexture);
                n.child(std::move(mesa));
            }
            return n;
        case 5: {  // the aurora's curtains over the peaks, and lit cabins on the snow
            Node aurora("Aurora");
            aurora.add(musicGlow(0.6, 0.4, true));
            for (int i = 0; i < 3; ++i) {
                Node curtain = shape(indexed("curtain", i), "quad",
                                     {-300.0f + 300 * i, s.between(75, 95), 240 - 10.0f * i},
                                     {s.between(320, 420), s.between(80, 100), 1}, Color{1, 1, 1, 0.7f}, 1);
                curtain.meshField("texture", kAuroraTexture);
                curtain.rot = {0, 0, s.between(-6, 6)};
                aurora.child(std::move(curtain));
            }
            n.child(std::move(aurora));
            n.child(houses("Cabins", scene, mix(p.mountainFar, p.ground, 0.3f), 505, 8, 150, 260, 14));
            return n;
        }
        case 6: {  // a white town on the headland, a lighthouse, and stacks of rock in the sea
            n.child(houses("Town", scene, p.mountainNear, 606, 12, 230, 290, 26));
            Node light("Lighthouse");
            light.child(shape("tower", "cylinder", {150, 24, 250}, {9, 30, 9}, p.mountainNear, 0.1));
            light.child(shape("band", "cylinder", {150, 36, 250}, {9.4f, 4, 9.4f}, p.accent, 0.2));
            Node lamp = shape("lamp", "sphere", {150, 58, 250}, {8, 8, 8}, p.lightColor, 1);
            lamp.add(musicGlow(kLampGlowBase, kLampGlowGain, false, kLampPulse));
            light.child(std::move(lamp));
            n.child(std::move(light));
            for (int i = 0; i < 5; ++i) {
                float r = s.between(10, 22), h = s.between(20, 50);
                Node stack = shape(indexed("stack", i), "cylinder",
                                   {s.between(-500, 500), h / 2 - 6, s.between(200, 280)}, {r, h / 2, r},
                                   mix(p.mountainFar, p.ground, 0.3f), 0.05);
                stack.meshField("texture", kRockTexture);
                n.child(std::move(stack));
            }
            return n;
        }
        default:  // a ringed planet and two moons
            n.child(shape("planet", "sphere", {-220, 170, 300}, {150, 150, 150}, p.accent, 0.35));
            n.child(
                shape("planetRing", "cylinder", {-220, 170, 300}, {260, 0.5f, 260}, withAlpha(p.accent2, 0.5f), 0.6));
            n.child(shape("moon0", "sphere", {240, 230, 290}, {40, 40, 40}, p.mountainNear, 0.5));
            n.child(shape("moon1", "sphere", {140, 110, 270}, {16, 16, 16}, p.accent2, 0.6));
            return n;
    }
}

Node ground(const Palette& p) { return shape("Ground", "plane", {0, -6, 150}, {160, 1, 40}, p.ground, 0.1); }

// Two rows of peaks beside the road, 50 units apart along z. While the run goes
// each row runs towards the car, and a peak left behind the limit that travels
// with the car ("Bg/MountainEnd") comes round again beyond the farthest one.
Node mountains(int scene, const Palette& p) {
    Node n("Mountains");
    Scatter s(200 + scene);
    for (float side : {-1.0f, 1.0f}) {
        Node row(side < 0 ? "MountainL" : "MountainR");
        row.add({{"type", "MountainScript2"}, {"isToFront", true}, {"endPos", "Bg/MountainEnd"}});
        for (int i = 0; i < 12; ++i) {
            float size = s.between(30, 60);
            // A coast has low cliffs, flat on top; elsewhere a cube on its edge is a ridge above the ground.
            Vec3 scale = scene == 6 ? Vec3{size, size * 0.45f, size} : Vec3{size, size, size};
            Node peak = shape(indexed("peak", i), scene == 2 ? "sphere" : "cube",
                              {side * s.between(55, 95), -6, 50.0f * i}, scale,
                              mix(p.mountainNear, p.mountainFar, s.next()), 0.05);
            if (scene != 2 && scene != 6) peak.rot = {0, 0, 45};
            peak.meshField("texture", kRockTexture);
            row.child(std::move(peak));
        }
        n.child(std::move(row));
    }
    return n;
}

// A ring of `pieces` boxes round the road's axis at depth z.
void ring(Node& into, const std::string& name, int pieces, float radius, float z, Color color, double emission) {
    Node r(name);
    r.pos = {0, 3, z};
    for (int k = 0; k < pieces; ++k) {
        double a = 2 * kPi * k / pieces;
        Node piece = shape(indexed("s", k), "cube",
                           {static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a)), 0},
                           {static_cast<float>(2 * kPi * radius / pieces) + 0.2f, 0.8f, 2}, color, emission);
        piece.rot = {0, 0, static_cast<float>(a * 180 / kPi + 90)};
        r.child(std::move(piece));
    }
    into.child(std::move(r));
}

Node showpiece(int scene, const Palette& p) {
    switch (scene) {
        case 1: {
            Node bg4 = towers("bg4", scene, p, 41, 24, 210, 0.7f);
            return bg4;
        }
        case 2: {  // travels with the car; the map's Tube cues play its states
            Node tube("tube");
            tube.add({{"type", "GameBgScript"}})
                .add({{"type", "Animator"}, {"clips", Json::array({"Animations/Tube/Tube"})}, {"default", "tube_calm"}})
                .add({{"type", "TubeScript"}});
            for (int i = 0; i < 10; ++i)
                ring(tube, indexed("ring", i), 12, 14, 20.0f + 24 * i, i % 2 ? p.accent : p.mountainFar,
                     i % 2 ? 1 : 0.1);
            return tube;
        }
        case 3: {
            Node tunnel("SuiDao");
            tunnel.add({{"type", "SuiDaoScript"}});
            for (int i = 0; i < 12; ++i)
                ring(tunnel, indexed("ring", i), 10, 9, 8.0f * i, i % 3 ? p.mountainNear : p.accent, i % 3 ? 0 : 1);
            return tunnel;
        }
        default: {  // 4: a star field that travels with the car, in one of two looks
            Node stars("SpaceTunnel");
            stars.add({{"type", "GameBgScript"}}).add({{"type", "SpaceTunnelScript"}});
            Scatter s(404);
            for (int i = 0; i < 80; ++i) {
                double a = 2 * kPi * s.next();
                float r = s.between(40, 140), size = s.between(0.6f, 2.2f);
                stars.child(shape(indexed("star", i), "sphere",
                                  {static_cast<float>(r * std::cos(a)), static_cast<float>(10 + r * std::sin(a)),
                                   s.between(0, 800)},
                                  {size, size, size}, s.next() < 0.3f ? p.accent2 : p.roadLine, 1));
            }
            // Nebula walls either side of the road, far enough out to pass for sky.
            for (int k = 0; k < 4; ++k) {
                float x = (k % 2 ? 1 : -1) * 260.0f, z = 260.0f + 320 * (k / 2);
                Node wall = shape(indexed("nebula", k), "quad", {x, 60, z}, {420, 260, 1}, Color{1, 1, 1, 1}, 1);
                wall.rot = {0, k % 2 ? 60.0f : -60.0f, 0};
                wall.components.back()["texture"] = "Textures/Space/Space_A";
                stars.child(std::move(wall));
            }
            return stars;
        }
    }
}

}  // namespace

Json skyLook(int scene, const Palette& p) {
    SkyExtras e = skyExtras(scene, p);
    Json sky = {{"top", hexColor(p.skyTop)},
                {"middle", hexColor(p.skyMid)},
                {"horizon", hexColor(p.fog)},
                {"ground", hexColor(mix(p.ground, p.fog, 0.35f))},
                {"ridgeSeed", scene}};
    if (e.sun.a > 0)
        sky.update({{"sunColor", hexColor(e.sun)},
                    {"sunYaw", num(e.sunYaw)},
                    {"sunPitch", num(e.sunPitch)},
                    {"sunSize", num(e.sunSize)}});
    if (e.ridge > 0)
        sky.update({{"ridgeHeight", num(e.ridge)},
                    {"ridgeSharp", num(e.ridgeSharp)},
                    {"ridgeColor", hexColor(mix(p.mountainNear, p.ground, 0.5f))}});
    if (e.farRidge > 0)
        sky.update({{"ridgeHeight2", num(e.farRidge)},
                    {"ridgeColor2", hexColor(mix(p.mountainFar, p.skyTop, 0.25f))},
                    {"ridgeBlocks", e.farBlocks}});
    if (e.stars > 0)
        sky.update({{"stars", e.stars}, {"starColor", hexColor(mix(p.roadLine, Color{1, 1, 1, 1}, 0.6f))}});
    return sky;
}

Node buildScene(int scene) {
    const Palette& p = paletteOf(scene);
    Node root(indexed("scene", scene));
    root.child(skyFog(scene, p));
    root.child(sun(p));
    Node bg("Bg");
    bg.add({{"type", "GameBgScript"}});
    bg.child(sky(p)).child(haze(p)).child(ground(p)).child(farShapes(scene, p));
    bg.child(Node("MountainEnd").at({0, 0, -30}));
    root.child(std::move(bg));
    root.child(mountains(scene, p));
    // Scenes 1..4 each have a showpiece the run knows by name; the later ones carry theirs in the background.
    if (scene <= 4) root.child(showpiece(scene, p));
    return root;
}

}  // namespace roadgen
