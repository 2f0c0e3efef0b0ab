/*
 * Collects particle systems and trails and draws them as blended, camera-facing triangles. add
 * only stores pointers; draw turns them into items sorted by distance, builds one vertex array
 * through buildParticles and buildTrail, and joins neighbouring items with equal texture and fade
 * into batches. Each batch then goes out with program_ or, when it fades, with soft_. init must
 * succeed before draw, and whatever was added has to stay alive until clear drops the pointers.
 */
#include "platform/render/FxRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/Trail.h"
#include "platform/render/Camera.h"
#include "platform/render/TextureCache.h"

namespace bw {
namespace {

// The attribute locations match the pointers set in init. vDistance is the distance to the eye,
// not the depth, so fog does not shift as the view turns.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
    vec4 eye = uView * vec4(aPos, 1.0);
    vUv = aUv;
    vColor = aColor;
    vDistance = length(eye.xyz);
    gl_Position = uProj * eye;
}
)";

// Compiled twice by init, plain and with SOFT_FADE. Fog changes the colour and leaves alpha alone:
// with start 10 and end 50, a distance of 20 keeps (50 - 20) / 40 = 0.75 of the piece's own
// colour. The max keeps equal start and end from dividing by zero.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vDistance;
uniform sampler2D uTex;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
void main() {
    // No discard of clear pixels: blending leaves them unseen anyway, and a shader
    // that may discard keeps a software GL from testing depth before shading.
    vec4 c = texture(uTex, vUv) * vColor;
#ifdef SOFT_FADE
    c.a *= softFade();
#endif
    if (uFog != 0) {
        float keep = clamp((uFogEnd - vDistance) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);
        c.rgb = mix(uFogColor, c.rgb, keep);
    }
    fragColor = c;
}
)";

constexpr int kDotSide = 64;
constexpr int kDepthUnit = 2;  // the texture unit the scene depth is read from

// White, opaque at the centre and fading smoothly to nothing at the edge.
std::vector<unsigned char> softDot() {
    std::vector<unsigned char> px(kDotSide * kDotSide * 4, 255);
    for (int y = 0; y < kDotSide; ++y)
        for (int x = 0; x < kDotSide; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / (kDotSide * 0.5f) - 1;
            float dy = (static_cast<float>(y) + 0.5f) / (kDotSide * 0.5f) - 1;
            float t = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // Only alpha is written; the colour bytes stay 255. The cubic is flat at both ends, so
            // no rim shows: t = 0.5 gives 127.
            px[static_cast<size_t>((y * kDotSide + x) * 4 + 3)] = static_cast<unsigned char>(t * t * (3 - 2 * t) * 255);
        }
    return px;
}

}  // namespace

FxRenderer::~FxRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool FxRenderer::init(std::string* error, TextureCache& textures) {
    if (!program_.build(kVertex, kFragment, error)) return false;
    // Without it particles are cut where they meet a surface, as they always were: no reason to stop.
    std::string why;
    softBuilt_ = soft_.build(kVertex, shaderVariant(kFragment, {"SOFT_FADE"}, kSoftFadeGlsl).c_str(), &why);
    if (!softBuilt_) Log::error("FxRenderer.init: soft particles off: " + why);
    std::vector<unsigned char> dot = softDot();
    dot_ = textures.upload(kDotSide, kDotSide, dot.data(), false, true);
    // One white texel lets a trail without a material use the same shader and show just its vertex
    // colours.
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = textures.upload(1, 1, white, false, false);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    // The attribute pointers below record the buffer bound at that moment, so vbo_ must be bound
    // before they are set.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    return true;
}

void FxRenderer::clear() {
    particles_.clear();
    trails_.clear();
}

void FxRenderer::buildParticles(const ParticleSystem& p, Vec3 right, Vec3 up) {
    const ParticleGeometry& g = p.geometry();
    // The shortest array sets the count, so uneven arrays are not read past their end.
    size_t n = std::min({g.positions.size(), g.sizes.size(), g.colors.size()});
    for (size_t i = 0; i < n; ++i) {
        Vec3 c = g.positions[i];
        float h = g.sizes[i] * 0.5f;
        Color col = g.colors[i];
        if (h <= 0 || col.a <= 0) continue;
        // All quads share the camera's right and up axes. A size of 2 gives h = 1, so the edges
        // lie 1 to each side of the centre.
        Vec3 r = right * h, u = up * h;
        Vec3 bl = c - r - u, br = c + r - u, tr = c + r + u, tl = c - r + u;
        push(bl, 0, 1, col);
        push(br, 1, 1, col);
        push(tr, 1, 0, col);
        push(bl, 0, 1, col);
        push(tr, 1, 0, col);
        push(tl, 0, 0, col);
        ++quads_;
    }
}

void FxRenderer::buildTrail(const Trail& t, Vec3 eye) {
    const std::vector<TrailPoint>& pts = t.points();
    size_t n = pts.size();
    if (n < 2) return;
    Vec3 lastSide{0, 0, 0};
    sides_.assign(n, Vec3{});
    for (size_t i = 0; i < n; ++i) {
        // Inner points take the direction between their two neighbours, end points the one along
        // their single segment, which keeps bends smooth.
        Vec3 along = pts[std::min(i + 1, n - 1)].position - pts[i == 0 ? 0 : i - 1].position;
        Vec3 side = cross(along, eye - pts[i].position).normalized();
        // Seen end-on the strip has no side of its own: keep the last one.
        if (side.length() == 0) side = lastSide;
        lastSide = side;
        sides_[i] = side * (pts[i].width * 0.5f);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const TrailPoint &a = pts[i], &b = pts[i + 1];
        // v runs from 0 at the first point to 1 at the last; n is at least 2 here, so the divisor
        // is not zero. With 5 points, segment 1 spans 0.25 to 0.5.
        float va = static_cast<float>(i) / static_cast<float>(n - 1);
        float vb = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        Vec3 al = a.position - sides_[i], ar = a.position + sides_[i];
        Vec3 bl = b.position - sides_[i + 1], br = b.position + sides_[i + 1];
        push(al, 0, va, a.color);
        push(ar, 1, va, a.color);
        push(br, 1, vb, b.color);
        push(al, 0, va, a.color);
        push(br, 1, vb, b.color);
        push(bl, 0, vb, b.color);
        ++quads_;
    }
}

// Applies the same tests draw uses to skip empty systems and short trails, so the two should
// change together.
bool FxRenderer::wantsDepth() const {
    if (!softBuilt_) return false;
    for (const ParticleSystem* p : particles_)
        if (p->softFade > 0 && p->geometry().count() > 0) return true;
    for (const Trail* t : trails_)
        if (t->softFade > 0 && t->points().size() >= 2) return true;
    return false;
}

// Uniforms go to the program in use, so use comes first. The 0 for uTex is the texture unit draw
// makes active.
void FxRenderer::setCamera(GlProgram& program, const Camera& cam, float aspect) {
    program.use();
    program.set("uView", cam.viewMatrix());
    program.set("uProj", cam.projectionMatrix(aspect));
    program.set("uTex", 0);
    program.set("uFog", cam.fog ? 1 : 0);
    program.set("uFogColor", Vec3{cam.fogColor.r, cam.fogColor.g, cam.fogColor.b});
    program.set("uFogStart", cam.fogStart);
    program.set("uFogEnd", cam.fogEnd);
}

void FxRenderer::draw(const Camera& cam, float aspect, TextureCache& textures, const SceneDepth& depth) {
    // Reset ahead of the early return, so the counts read 0 when there is nothing to draw.
    quads_ = calls_ = 0;
    if (empty()) return;
    const Transform& view = cam.transform();
    Vec3 eye = view.position(), right = view.right(), up = view.up();
    items_.clear();
    bool soft = softBuilt_ && depth.available();
    for (const ParticleSystem* p : particles_) {
        const ParticleGeometry& g = p->geometry();
        if (g.count() == 0) continue;
        // A system is sorted as a whole, by the mean of its positions. A texture id of 0 falls
        // back to the dot.
        Vec3 sum{0, 0, 0};
        for (Vec3 q : g.positions) sum += q;
        unsigned tex = p->material.empty() ? 0 : textures.get(p->material).id;
        items_.push_back({p, nullptr, tex ? tex : dot_, (sum * (1.0f / static_cast<float>(g.count())) - eye).length(),
                          soft ? std::max(p->softFade, 0.0f) : 0.0f});
    }
    for (const Trail* t : trails_) {
        const auto& pts = t->points();
        if (pts.size() < 2) continue;
        unsigned tex = t->material.empty() ? 0 : textures.get(t->material).id;
        items_.push_back({nullptr, t, tex ? tex : white_, (pts[pts.size() / 2].position - eye).length(),
                          soft ? std::max(t->softFade, 0.0f) : 0.0f});
    }
    // Far to near, so nearer blended pieces cover farther ones.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });
    vertices_.clear();
    batches_.clear();
    for (const Item& it : items_) {
        size_t first = vertices_.size();
        if (it.particles)
            buildParticles(*it.particles, right, up);
        else
            buildTrail(*it.trail, eye);
        size_t count = vertices_.size() - first;
        if (count == 0) continue;
        // Only neighbours in the sorted order merge, so far-to-near order holds: textures A, A, B,
        // A with equal fades make three batches. Merged vertices are contiguous, so raising the
        // count is enough.
        if (!batches_.empty() && batches_.back().texture == it.texture && batches_.back().softFade == it.softFade)
            batches_.back().count += count;
        else
            batches_.push_back({it.texture, it.softFade, first, count});
    }
    if (vertices_.empty()) return;

    bool anySoft = std::any_of(batches_.begin(), batches_.end(), [](const Batch& b) { return b.softFade > 0; });
    if (anySoft) setCamera(soft_, cam, aspect);
    // Set last so that program_ is the one in use, as current assumes below.
    setCamera(program_, cam, aspect);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so the target's coverage adds up: alpha 0.5 over an opaque target
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    const GlProgram* current = &program_;
    for (const Batch& b : batches_) {
        GlProgram& wanted = b.softFade > 0 ? soft_ : program_;
        if (&wanted != current) {
            wanted.use();
            current = &wanted;
        }
        if (b.softFade > 0) depth.apply(soft_, kDepthUnit, b.softFade);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++calls_;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // A later depth clear would do nothing with the mask still off.
    glDepthMask(GL_TRUE);
}

}  // namespace bw
