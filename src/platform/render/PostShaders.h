// The GLSL of the built-in post shaders (see PostPass.h for what each pass
// does). Every pass draws one triangle over its target, made from the vertex
// number alone; "_MainTex" is the source and "_MainTex_TexelSize" one texel
// of it (1 / width, 1 / height). On a software GL every pass costs a wait for
// the one before it, whatever its size, so each pass does its work in as few
// reads as it can.
#pragma once

namespace bw {

inline constexpr const char* kPostVertexShader = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kPostCopyFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = vec4(texture(_MainTex, vUv).rgb, 1.0); }
)";

// One tap for the prefilter and a plain read of the source in the combine:
// these two passes touch the most pixels.
//
// The soft threshold: below Threshold - knee nothing passes, above Threshold
// everything past it does, and a quadratic joins the two. Brightness is the
// luminance rather than the largest channel: the pictures are not HDR, so a
// saturated orange sky reaches 1 in red as a white light does, and only the
// light should glow.
inline constexpr const char* kBloomPrefilterFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D _MainTex;
uniform vec4 _Filter;
out vec4 fragColor;
void main() {
    vec3 c = texture(_MainTex, vUv).rgb;
    float brightness = dot(c, vec3(0.2126, 0.7152, 0.0722));
    float soft = clamp(brightness - _Filter.y, 0.0, _Filter.z);
    soft = soft * soft / _Filter.w;
    float share = max(soft, brightness - _Filter.x) / max(brightness, 1e-5);
    fragColor = vec4(c * share, 1.0);
}
)";

// Four bilinear taps at the corners of a box `delta` texels out: on a picture
// twice the target's size (delta 1) they average 4 x 4 source texels for the
// price of four reads, and going up (delta 0.5) they spread each texel over
// its neighbours. A single tap would blur too little for the glow to reach
// past its light.
#define BW_POST_BOX(delta)                                                                           \
    "uniform sampler2D _MainTex;\n"                                                                  \
    "uniform vec2 _MainTex_TexelSize;\n"                                                             \
    "out vec4 fragColor;\n"                                                                          \
    "in vec2 vUv;\n"                                                                                 \
    "void main() {\n"                                                                                \
    "    vec4 o = _MainTex_TexelSize.xyxy * vec2(-" delta ", " delta                                 \
    ").xxyy;\n"                                                                                      \
    "    vec3 c = 0.25 * (texture(_MainTex, vUv + o.xy).rgb + texture(_MainTex, vUv + o.zy).rgb +\n" \
    "                     texture(_MainTex, vUv + o.xw).rgb + texture(_MainTex, vUv + o.zw).rgb);\n" \
    "    fragColor = vec4(c, 1.0);\n"                                                                \
    "}\n"

inline constexpr const char* kBloomDownFragment = "#version 330 core\n" BW_POST_BOX("1.0");
// Drawn with additive blending, so each level adds itself to the larger one.
inline constexpr const char* kBloomUpFragment = "#version 330 core\n" BW_POST_BOX("0.5");

#undef BW_POST_BOX

// The glow is read with one bilinear tap: at full size a box would cost three
// more reads of every pixel of the screen and look no different. The source
// is the target's size, so its texel is read as it is.
inline constexpr const char* kBloomCombineFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D _MainTex;
uniform sampler2D _SourceTex;
uniform float _Intensity;
out vec4 fragColor;
void main() {
    vec3 c = texelFetch(_SourceTex, ivec2(gl_FragCoord.xy), 0).rgb + _Intensity * texture(_MainTex, vUv).rgb;
    fragColor = vec4(c, 1.0);
}
)";

// The combine for a destination that already shows the source: only the glow
// is drawn, added over it.
inline constexpr const char* kBloomAddFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D _MainTex;
uniform float _Intensity;
out vec4 fragColor;
void main() { fragColor = vec4(_Intensity * texture(_MainTex, vUv).rgb, 0.0); }
)";

inline constexpr const char* kScreenEffectFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Vignette;
out vec4 fragColor;
void main() {
    vec3 c = texture(_MainTex, vUv).rgb;
    c = mix(c, c * _Color.rgb, clamp(_Color.a, 0.0, 1.0));
    vec2 d = vUv - 0.5;
    c *= 1.0 - clamp(_Vignette, 0.0, 1.0) * smoothstep(0.2, 0.5, dot(d, d));
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace bw
