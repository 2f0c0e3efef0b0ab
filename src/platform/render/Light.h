// The scene's directional light, shining along its node's forward (+z), and
// the ambient light every lit surface gets. The first active light found is used.
#pragma once
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bw {

class Light : public Component {
public:
    static void describe(Fields<Light>& f);

    Color color{1, 1, 1, 1};
    float intensity = 1;
    Color ambient{0.35f, 0.35f, 0.35f, 1};  // a template may give one grey level instead of a colour

    // The direction the light travels, in world space.
    Vec3 direction() const;
};

}  // namespace bw
