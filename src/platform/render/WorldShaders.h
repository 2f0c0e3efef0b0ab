// The GLSL of the world's meshes, drawn instanced: per-instance model and
// normal matrices, colour, emission, the sprite rectangle of the picture, the
// two road lights and the bend. Switches (defined by the renderer for the
// meshes that ask, so the others run the plain shader): EMISSION_MAP adds a
// picture unlit, SHEEN a per-pixel glossy highlight, SOFT_FADE fades a
// see-through mesh before the solid world (softFade(), SceneDepth.h).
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
#ifdef SHEEN
uniform vec3 uEye;
out vec3 vNormal;
out vec3 vToEye;
out float vGrazing;
#endif
#ifdef EMISSION_MAP
uniform float uEmissionFollows;  // 1: the map is added times the instance's emission
out float vEmissionGain;
#endif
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
#ifdef SHEEN
    vNormal = n;
    vToEye = uEye - (iModel * vec4(aPos, 1.0)).xyz;
    // The grazing reflection changes slowly across a face: per vertex is enough.
    vGrazing = pow(1.0 - max(dot(n, normalize(vToEye)), 0.0), 5.0);
#endif
#ifdef EMISSION_MAP
    vEmissionGain = mix(1.0, clamp(iEmission, 0.0, 1.0), uEmissionFollows);
#endif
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
#ifdef EMISSION_MAP
uniform sampler2D uEmissionMap;
uniform vec4 uEmissionRect;  // as vUvRect, for the map's own picture
in float vEmissionGain;
#endif
#ifdef SHEEN
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform float uSheen;
uniform float uSheenPower;
in vec3 vNormal;
in vec3 vToEye;
in float vGrazing;
#endif
out vec4 fragColor;
void main() {
    vec4 base = vColor;
    if (uTextured != 0) {
        // A sprite repeats inside its rectangle of the atlas; a whole picture repeats by itself.
        vec2 uv = vUvRect.z > 0.0 ? vUvRect.xy + fract(vUv) * vUvRect.zw : vUv;
        base *= texture(uTex, uv);
    }
    vec3 lit = base.rgb * vLight + vGlow;
#ifdef EMISSION_MAP
    vec2 euv = uEmissionRect.z > 0.0 ? uEmissionRect.xy + fract(vUv) * uEmissionRect.zw : vUv;
    lit += texture(uEmissionMap, euv).rgb * vEmissionGain;
#endif
#ifdef SHEEN
    // Per pixel: a highlight this small would fall between the vertices of a flat road.
    // Schlick's rational stand-in for pow(): a software GL pays dearly for a power per pixel.
    float h = max(dot(vNormal, normalize(normalize(vToEye) - uLightDir)), 0.0);
    float highlight = h / (uSheenPower - uSheenPower * h + h);
    lit += uSheen * (uLightColor * highlight + uSkyColor * vGrazing);
#endif
    float alpha = base.a;
#ifdef SOFT_FADE
    alpha *= softFade();
#endif
    fragColor = vec4(mix(uFogColor, lit, vFogKeep), alpha);
}
)";

}  // namespace bw
