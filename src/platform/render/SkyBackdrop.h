// A sky at infinity for every camera that clears: a gradient from the ground
// haze under the horizon up to the zenith, a sun with its halo, up to two rows
// of far ridges along the horizon and a field of stars. It is drawn behind
// everything, centred on the camera, so it stays put however far the camera
// travels. The first active one in the scene is used. The colour at the
// horizon is best the fog colour, so fogged meshes melt into it.
//
// Template: {"type": "SkyBackdrop", "top": "#..", "middle": "#..", "horizon": "#..",
//   "ground": "#..", "sunColor": "#RRGGBBAA" (alpha = strength; 0 = no sun),
//   "sunYaw": 0, "sunPitch": 12, "sunSize": 4 (degrees), "ridgeColor": "#..",
//   "ridgeHeight": 0 (degrees; 0 = none), "ridgeColor2": "#..", "ridgeHeight2": 0,
//   "ridgeSeed": 1, "ridgeSharp": 0 (0 rolling .. 1 jagged), "ridgeBlocks": 0 (the far
//   row as that many flat-topped blocks round the horizon: a skyline), "stars": 0 (count),
//   "starColor": "#.."}
#pragma once
#include <string>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bw {

struct SkyLook {
    Color top{0.05f, 0.05f, 0.2f, 1}, middle{0.2f, 0.2f, 0.5f, 1}, horizon{0.6f, 0.5f, 0.7f, 1},
        ground{0.1f, 0.08f, 0.15f, 1};
    Color sunColor{1, 0.9f, 0.7f, 0};
    float sunYaw = 0, sunPitch = 12, sunSize = 4;
    Color ridgeColor{0.2f, 0.1f, 0.3f, 1}, ridgeColor2{0.3f, 0.2f, 0.4f, 1};
    float ridgeHeight = 0, ridgeHeight2 = 0, ridgeSeed = 1, ridgeSharp = 0;
    int ridgeBlocks = 0;
    int stars = 0;
    Color starColor{1, 1, 1, 1};
    bool operator==(const SkyLook&) const = default;
};

// One corner of the sky's triangles: a direction from the camera and its colour.
struct SkyVertex {
    Vec3 dir;
    Color color;
};

class SkyBackdrop : public Component {
public:
    static void describe(Fields<SkyBackdrop>& f);

    SkyLook look;

    // The sky the scene is drawn with: the first active one, in the order the renderer meets
    // them; null when there is none.
    static SkyBackdrop* sceneSky();
    // Takes the look a sky material at `resPath` gives (its keys are this component's
    // template fields; keys it lacks keep their value); false (logged, the look
    // unchanged) when there is no such material or a key holds the wrong kind of value.
    bool setMaterial(const std::string& resPath);
    // The sky material last taken, "" = the look the template gave.
    const std::string& material() const { return material_; }

    // The sky's triangles (three corners each), far layers first, for directions of length `radius`.
    // The first domeVertexCount() corners are the opaque dome that covers the whole view.
    static std::vector<SkyVertex> build(const SkyLook& look, float radius);
    static int domeVertexCount();
    // The height of the ridge row (0 near, 1 far) at a compass angle, in degrees above the horizon.
    static float ridgeAt(const SkyLook& look, int row, float yawDeg);
    // The sky's colour straight ahead at an elevation, in degrees (no sun, ridges or stars).
    static Color gradientAt(const SkyLook& look, float elevationDeg);

private:
    std::string material_;
};

}  // namespace bw
