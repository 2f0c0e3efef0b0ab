// A perspective view of the 3D world from its node, looking along the node's
// forward (+z). Cameras draw in `depth` order, lowest first, all before the
// interface. `clear` wipes colour and depth first; without it only depth is
// cleared, so a later camera draws over an earlier one.
#pragma once
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bw {

class Camera : public Component {
public:
    static void describe(Fields<Camera>& f);

    float fov = 60;  // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000;
    Color clearColor{0.08f, 0.04f, 0.18f, 1};
    int depth = 0;
    bool clear = true;
    // Linear fog by distance from the camera: none before fogStart, all fogColor from fogEnd.
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStart = 20, fogEnd = 150;

    // World to eye space in GL's right-handed convention (the one place the
    // left-handed engine space is mirrored); scale of the node is ignored.
    Mat4 viewMatrix() const;
    // Eye space to clip space for a viewport of the given width / height.
    Mat4 projectionMatrix(float aspect) const;
};

}  // namespace bw
