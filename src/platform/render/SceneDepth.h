// The depth of the solid world as one camera drew it, kept in a texture of its
// own (never one attached to the framebuffer being drawn, which would read and
// write the same pixels), so see-through pieces drawn after can fade out where
// they come near what stands behind them instead of being cut off by it.
#pragma once
#include <string>
#include <vector>

#include "platform/render/GlProgram.h"

namespace bw {

struct SceneDepth {
    unsigned texture = 0;  // 0: no depth this frame, fades are hard cuts
    int width = 0, height = 0;
    float nearPlane = 0.3f, farPlane = 1000;

    bool available() const { return texture != 0 && width > 0 && height > 0; }
    // Binds the depth to texture unit `unit` and sets the fade's uniforms over `fade` units.
    void apply(GlProgram& program, int unit, float fade) const;
};

// The GLSL `source` with `defines` (each "NAME", defined as 1) and then `extra`
// inserted after its version line: a variant of one shader for a switch of its own.
std::string shaderVariant(const char* source, const std::vector<const char*>& defines, const char* extra = "");

// GLSL (after the version line, before main) of softFade(): 0..1, the share of a
// see-through fragment kept by how far in front of the solid world it lies.
inline constexpr const char* kSoftFadeGlsl = R"(
uniform sampler2D uSceneDepth;
uniform vec4 uDepthParams;  // near, far, 1 / width, 1 / height
uniform float uSoftFade;    // units over which a fragment fades in
float eyeDepth(float d) {
    float z = d * 2.0 - 1.0;
    return 2.0 * uDepthParams.x * uDepthParams.y / (uDepthParams.y + uDepthParams.x - z * (uDepthParams.y - uDepthParams.x));
}
float softFade() {
    float scene = eyeDepth(texture(uSceneDepth, gl_FragCoord.xy * uDepthParams.zw).r);
    float gap = scene - eyeDepth(gl_FragCoord.z);
    float t = clamp(gap / uSoftFade, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}
)";

}  // namespace bw
