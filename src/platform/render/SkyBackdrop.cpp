/*
 * Turns a SkyLook into coloured triangles round the camera, and reads such a look from templates
 * and sky materials. build() works from back to front: the dome, coloured by gradientAt() plus the
 * sun's glow, then stars, the sun, the far ridge row and the near one, with heights from
 * ridgeAt(). The order matters: SkyRenderer draws the first domeVertexCount() corners without
 * blending and blends the rest over them in sequence.
 */
#include "platform/render/SkyBackdrop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/assets/Material.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace bw {
namespace {

constexpr int kSegments = 40;  // round the horizon
constexpr int kRidgeSegments = 120;

float rad(float deg) { return deg * kPi / 180.0f; }

// A direction of length r at a compass angle (0 = +z, 90 = +x) and elevation, in degrees.
Vec3 direction(float yawDeg, float elevDeg, float r) {
    float y = rad(yawDeg), e = rad(elevDeg);
    return Vec3{std::sin(y) * std::cos(e), std::sin(e), std::cos(y) * std::cos(e)} * r;
}

void triangle(std::vector<SkyVertex>& out, SkyVertex a, SkyVertex b, SkyVertex c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// Splits the quad along a-c, so the corners must come in order round its edge. It adds six
// corners, the number domeVertexCount() counts on.
void quad(std::vector<SkyVertex>& out, SkyVertex a, SkyVertex b, SkyVertex c, SkyVertex d) {
    triangle(out, a, b, c);
    triangle(out, a, c, d);
}

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// The sun's glow added over the gradient at one direction (unit length).
Color lit(const SkyLook& look, Color base, Vec3 dir) {
    if (look.sunColor.a <= 0) return base;
    Vec3 sun = direction(look.sunYaw, look.sunPitch, 1);
    float c = std::max(0.0f, dot(dir, sun));
    // The 24th power makes a tight bright core, the 4th a wide faint one. Straight at the sun they
    // add up to 1.05, so strength 0.5 takes the colour 0.525 of the way to the sun's, and strength
    // 1 is capped at the sun's colour itself.
    float glow = std::pow(c, 24.0f) * 0.8f + std::pow(c, 4.0f) * 0.25f;
    float k = std::min(1.0f, glow * look.sunColor.a);
    return Color::lerp(base, withAlpha(look.sunColor, 1), k);
}

// Repeatable scatter for the stars.
struct Scatter {
    uint32_t state;
    explicit Scatter(uint32_t seed) : state(seed * 2654435761u + 7u) {}
    float next() {
        // The sequence relies on unsigned arithmetic wrapping round. The top 24 bits fit a float
        // exactly, so the result runs from 0 up to, but not including, 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

// The look's keys, as templates and sky materials name them.
template <class Fn>
void eachLookField(Fn&& fn) {
    // describe() and setMaterial() both walk this list, so a new SkyLook field can be read by them
    // only once it is named here.
    fn("top", &SkyLook::top);
    fn("middle", &SkyLook::middle);
    fn("horizon", &SkyLook::horizon);
    fn("ground", &SkyLook::ground);
    fn("sunColor", &SkyLook::sunColor);
    fn("sunYaw", &SkyLook::sunYaw);
    fn("sunPitch", &SkyLook::sunPitch);
    fn("sunSize", &SkyLook::sunSize);
    fn("ridgeColor", &SkyLook::ridgeColor);
    fn("ridgeColor2", &SkyLook::ridgeColor2);
    fn("ridgeHeight", &SkyLook::ridgeHeight);
    fn("ridgeHeight2", &SkyLook::ridgeHeight2);
    fn("ridgeSeed", &SkyLook::ridgeSeed);
    fn("ridgeSharp", &SkyLook::ridgeSharp);
    fn("ridgeBlocks", &SkyLook::ridgeBlocks);
    fn("stars", &SkyLook::stars);
    fn("starColor", &SkyLook::starColor);
}

// Depth first, a node before its children. An inactive or destroyed node hides its whole subtree,
// while a disabled sky component is merely passed over and the search goes on below it.
SkyBackdrop* firstSky(GameObject& o) {
    if (!o.activeSelf() || o.isDestroyed()) return nullptr;
    for (auto& c : o.components())
        if (auto* b = dynamic_cast<SkyBackdrop*>(c.get()); b && b->enabled()) return b;
    for (auto& ch : o.children())
        if (SkyBackdrop* b = firstSky(*ch)) return b;
    return nullptr;
}

}  // namespace

void SkyBackdrop::describe(Fields<SkyBackdrop>& f) {
    using S = SkyBackdrop;
    eachLookField([&f](const char* name, auto SkyLook::*member) {
        f.custom(name, [member](S& s, const Json& j, BindContext&) { return fromJson(j, s.look.*member); });
    });
}

SkyBackdrop* SkyBackdrop::sceneSky() {
    Scene* scene = Scene::current();
    if (!scene) return nullptr;
    for (auto& root : scene->roots())
        if (SkyBackdrop* b = firstSky(*root)) return b;
    return nullptr;
}

bool SkyBackdrop::setMaterial(const std::string& resPath) {
    std::shared_ptr<const Material> m = Material::load(resPath);
    if (!m) {
        Log::error("SkyBackdrop.setMaterial: no sky material '" + resPath + "'");
        return false;
    }
    // Keys are read into a copy, so one bad value leaves both look and material_ as they were.
    SkyLook next = look;
    bool ok = true;
    eachLookField([&](const char* name, auto SkyLook::*member) {
        auto it = m->fields.find(name);
        if (it != m->fields.end() && !fromJson(*it, next.*member)) ok = false;
    });
    if (!ok) {
        Log::error("SkyBackdrop.setMaterial: '" + resPath + "' is not a sky material");
        return false;
    }
    look = next;
    material_ = resPath;
    return true;
}

Color SkyBackdrop::gradientAt(const SkyLook& look, float e) {
    // Haze at the horizon darkening to the ground below; above, horizon -> middle by 18 degrees -> top by 70.
    if (e <= -10) return look.ground;
    // Neighbouring bands meet without a jump. For example, 9 degrees mixes horizon and middle
    // equally, and 44 degrees gives (44 - 18) / 52 = 0.5 between middle and top.
    if (e < 0) return Color::lerp(look.horizon, look.ground, -e / 10.0f);
    if (e < 18) return Color::lerp(look.horizon, look.middle, e / 18.0f);
    if (e < 70) return Color::lerp(look.middle, look.top, (e - 18) / 52.0f);
    return look.top;
}

float SkyBackdrop::ridgeAt(const SkyLook& look, int row, float yawDeg) {
    float h = row == 0 ? look.ridgeHeight : look.ridgeHeight2;
    if (h <= 0) return 0;
    float a = rad(yawDeg), s = look.ridgeSeed + static_cast<float>(row) * 3.7f;
    if (row == 1 && look.ridgeBlocks > 0) {
        float turn = yawDeg / 360.0f;
        // Taking off the floor brings negative angles into one turn: with 8 blocks, -10 degrees
        // becomes 0.972 of a turn and falls in block 7.
        int block = static_cast<int>(std::floor((turn - std::floor(turn)) * static_cast<float>(look.ridgeBlocks)));
        // The hash depends on the block number and the seed, so the height is the same right
        // across a block and repeats on each build. r spans 0 to 1, giving 0.3 to 1 times the
        // row's height.
        uint32_t hash = static_cast<uint32_t>(block + 1) * 2654435761u ^ static_cast<uint32_t>(s * 977.0f);
        hash = (hash ^ (hash >> 15)) * 2246822519u;
        float r = static_cast<float>((hash >> 8) & 0xFFFF) / 65535.0f;
        return h * (0.3f + 0.7f * r);
    }
    // Whole numbers of waves round the circle, so the row closes on itself.
    float rolling = 0.5f + 0.25f * std::sin(a * 3 + s) + 0.15f * std::sin(a * 7 + s * 2.1f) +
                    0.1f * std::sin(a * 13 + s * 0.7f);
    float peaks = std::abs(std::sin(a * 11 + s * 1.3f)) * 0.6f + std::abs(std::sin(a * 29 + s)) * 0.4f;
    // rolling and peaks each stay within 0 to 1, and even ridgeSharp 1 mixes them only half and
    // half. The lower clamp keeps 5% of the row's height where the waves dip to nothing.
    float v = rolling * (1 - look.ridgeSharp * 0.5f) + peaks * look.ridgeSharp * 0.5f;
    return h * std::clamp(v, 0.05f, 1.2f);
}

// The dome's rings of elevation; the ring at the horizon carries the haze colour exactly.
constexpr float kRings[] = {-90, -10, -3, 0, 3, 8, 15, 25, 40, 60, 90};
constexpr int kRingCount = static_cast<int>(std::size(kRings));

// Ten bands of 40 quads with six corners each make 2400. This holds only while build() adds the
// dome first and whole.
int SkyBackdrop::domeVertexCount() { return (kRingCount - 1) * kSegments * 6; }

std::vector<SkyVertex> SkyBackdrop::build(const SkyLook& look, float radius) {
    std::vector<SkyVertex> out;
    const float* rings = kRings;
    const int ringCount = kRingCount;
    auto at = [&](int seg, int ring) {
        float yaw = 360.0f * static_cast<float>(seg) / kSegments;
        Vec3 d = direction(yaw, rings[ring], 1);
        return SkyVertex{d * radius, lit(look, gradientAt(look, rings[ring]), d)};
    };
    for (int ring = 0; ring + 1 < ringCount; ++ring)
        for (int seg = 0; seg < kSegments; ++seg)
            quad(out, at(seg, ring), at(seg + 1, ring), at(seg + 1, ring + 1), at(seg, ring + 1));

    // Stars high enough not to sit in the haze.
    Scatter s(static_cast<uint32_t>(look.ridgeSeed * 1000) + 17u);
    for (int i = 0; i < look.stars; ++i) {
        // The power below 1 lifts stars away from the horizon: a draw of 0.5 becomes 0.616, an
        // elevation of about 55 degrees.
        float yaw = s.next() * 360, elev = 6 + std::pow(s.next(), 0.7f) * 80, size = 0.04f + s.next() * 0.1f;
        Color c = withAlpha(look.starColor, 0.5f + 0.5f * s.next());
        quad(out, {direction(yaw - size, elev - size, radius), c}, {direction(yaw + size, elev - size, radius), c},
             {direction(yaw + size, elev + size, radius), c}, {direction(yaw - size, elev + size, radius), c});
    }

    // The sun: a halo fading out round a bright disc.
    if (look.sunColor.a > 0 && look.sunSize > 0) {
        Color core = withAlpha(Color::lerp(look.sunColor, {1, 1, 1, 1}, 0.5f), 1);
        Color rim = withAlpha(look.sunColor, 0);
        const int n = 32;
        for (int k = 0; k < n; ++k) {
            float a0 = 2 * kPi * static_cast<float>(k) / n, a1 = 2 * kPi * static_cast<float>(k + 1) / n;
            auto ring = [&](float a, float r) {
                // A degree of yaw spans less sky the higher the sun stands, so the offset is
                // divided by the cosine of the pitch: at 60 degrees it doubles. The 0.2 floor
                // limits the widening to five times.
                return direction(look.sunYaw + std::cos(a) * r / std::max(0.2f, std::cos(rad(look.sunPitch))),
                                 look.sunPitch + std::sin(a) * r, radius);
            };
            Vec3 centre = direction(look.sunYaw, look.sunPitch, radius);
            triangle(out, {centre, core}, {ring(a0, look.sunSize), core}, {ring(a1, look.sunSize), core});
            // The halo keeps the sun's colour and fades only its alpha, from sunColor.a at the
            // disc's edge to 0 at 2.5 times its radius: 10 degrees for sunSize 4.
            quad(out, {ring(a0, look.sunSize), withAlpha(look.sunColor, look.sunColor.a)},
                 {ring(a0, look.sunSize * 2.5f), rim}, {ring(a1, look.sunSize * 2.5f), rim},
                 {ring(a1, look.sunSize), withAlpha(look.sunColor, look.sunColor.a)});
        }
    }

    // Ridges: the far row first; each fades into the haze at its foot.
    for (int row = 1; row >= 0; --row) {
        if ((row == 0 ? look.ridgeHeight : look.ridgeHeight2) <= 0) continue;
        Color peak = row == 0 ? look.ridgeColor : look.ridgeColor2;
        Color foot = Color::lerp(peak, look.horizon, 0.55f);
        if (row == 1 && look.ridgeBlocks > 0) {
            // Flat tops and upright sides: one quad per block.
            for (int b = 0; b < look.ridgeBlocks; ++b) {
                float y0 = 360.0f * static_cast<float>(b) / static_cast<float>(look.ridgeBlocks);
                float y1 = 360.0f * static_cast<float>(b + 1) / static_cast<float>(look.ridgeBlocks);
                // Measured at the block's middle, away from the edges where rounding could pick a
                // neighbour's height.
                float h = ridgeAt(look, row, (y0 + y1) / 2);
                // Each block a little narrower than its share, so the skyline has gaps.
                float inset = (y1 - y0) * 0.12f;
                quad(out, {direction(y0 + inset, -2, radius), foot}, {direction(y1 - inset, -2, radius), foot},
                     {direction(y1 - inset, h, radius), withAlpha(peak, 1)},
                     {direction(y0 + inset, h, radius), withAlpha(peak, 1)});
            }
            continue;
        }
        for (int seg = 0; seg < kRidgeSegments; ++seg) {
            float y0 = 360.0f * static_cast<float>(seg) / kRidgeSegments;
            float y1 = 360.0f * static_cast<float>(seg + 1) / kRidgeSegments;
            float h0 = ridgeAt(look, row, y0), h1 = ridgeAt(look, row, y1);
            quad(out, {direction(y0, -2, radius), foot}, {direction(y1, -2, radius), foot},
                 {direction(y1, h1, radius), withAlpha(peak, 1)}, {direction(y0, h0, radius), withAlpha(peak, 1)});
        }
    }
    return out;
}

}  // namespace bw
