// The GLSL of the world's meshes, drawn instanced: per-instance model and
// normal matrices, colour, emission, the sprite rectangle of the picture, the
// two road lights and the bend.
#pragma once

namespace bw {

// Light and fog are worked out per vertex: a software GL pays for every
// instruction of the fragment shader on every pixel, and the faces are small
// or flat enough for the difference not to show.
inline constexpr const char* kWorldVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;   // 2..5
layout(location = 6) in mat3 iNormal;  // 6..8
layout(location = 9) in vec4 iColor;
layout(location = 10) in float iEmission;
layout(location = 11) in vec2 aUv;
layout(location = 12) in vec4 iUvRect;
layout(location = 13) in vec4 iLightL;  // road lights: colour, alpha its strength
layout(location = 14) in vec4 iLightR;
layout(location = 15) in vec2 iBend;    // sideways and upward bend, 0 = straight
uniform mat4 uView;
uniform mat4 uProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uBendPerSquareUnit;
out vec4 vColor;
out vec3 vLight;
out float vFogKeep;
out vec2 vUv;
out vec4 vUvRect;
out vec3 vGlow;
void main() {
    vec4 eye = uView * (iModel * vec4(aPos, 1.0));
    vec3 n = normalize(iNormal * aNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    // Emission is the share of the colour shown unlit.
    vLight = mix(uAmbient + uLightColor * diffuse, vec3(1.0), clamp(iEmission, 0.0, 1.0));
    vFogKeep = uFog != 0 ? clamp((uFogEnd - length(eye.xyz)) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0) : 1.0;
    vColor = iColor;
    vUv = aUv;
    vUvRect = iUvRect;
    // Per vertex too: across a road the light fades linearly from its side,
    // which is what the two rows of vertices across it give anyway.
    vGlow = iLightL.rgb * (iLightL.a * clamp(1.0 - aUv.x, 0.0, 1.0)) + iLightR.rgb * (iLightR.a * clamp(aUv.x, 0.0, 1.0));
    // The world bends away from the eye with the square of the distance ahead,
    // so the near road stays under the car; fog was measured before the bend.
    float ahead = max(-eye.z, 0.0);
    eye.xy += iBend * (ahead * ahead * uBendPerSquareUnit);
    gl_Position = uProj * eye;
}
)";

inline constexpr const char* kWorldFragmentShader = R"(#version 330 core
in vec4 vColor;
in vec3 vLight;
in float vFogKeep;
in vec2 vUv;
in vec4 vUvRect;
in vec3 vGlow;
uniform sampler2D uTex;
uniform int uTextured;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = vColor;
    if (uTextured != 0) {
        // A sprite repeats inside its rectangle of the atlas; a whole picture repeats by itself.
        vec2 uv = vUvRect.z > 0.0 ? vUvRect.xy + fract(vUv) * vUvRect.zw : vUv;
        base *= texture(uTex, uv);
    }
    fragColor = vec4(mix(uFogColor, base.rgb * vLight + vGlow, vFogKeep), base.a);
}
)";

}  // namespace bw
