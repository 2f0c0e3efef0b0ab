// Draws particle systems and trails, after the solid meshes of a camera:
// each particle as a square facing the camera (its size the full side), each
// trail as a strip facing the camera through its points (its width the full
// width), blended by their colours' alpha and fogged like the meshes. They
// test depth but do not write it. A particle system without a material shows
// a soft round dot; a trail without one a plain strip; a material names a
// picture as MeshRenderer.texture does. Systems and trails are drawn from far
// to near; quads that share a picture and a fade go in one call. Given the
// solid world's depth, each fades out over its `softFade` in front of the
// surface behind it (a hard cut without the depth or with a fade of 0).
#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/GlProgram.h"
#include "platform/render/SceneDepth.h"

namespace bw {

class Camera;
class ParticleSystem;
class TextureCache;
class Trail;

class FxRenderer {
public:
    FxRenderer() = default;
    ~FxRenderer();
    FxRenderer(const FxRenderer&) = delete;
    FxRenderer& operator=(const FxRenderer&) = delete;

    // Compiles the shader and makes the dot texture; false with `error` set.
    bool init(std::string* error, TextureCache& textures);
    // Forgets last frame's systems and trails.
    void clear();
    void add(const ParticleSystem& p) { particles_.push_back(&p); }
    void add(const Trail& t) { trails_.push_back(&t); }
    bool empty() const { return particles_.empty() && trails_.empty(); }
    // Whether anything added would fade softly, given a depth: worth copying the depth out for.
    bool wantsDepth() const;
    // Draws everything added for one camera (view and projection as the meshes use them),
    // fading before `depth` when it is available.
    void draw(const Camera& cam, float aspect, TextureCache& textures, const SceneDepth& depth = {});
    // Quads and strip segments drawn in the last draw.
    size_t lastQuadCount() const { return quads_; }
    // GL draw calls made in the last draw.
    size_t lastCallCount() const { return calls_; }

private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    struct Item {
        const ParticleSystem* particles;
        const Trail* trail;
        unsigned texture;
        float distance;
        float softFade;
    };
    struct Batch {
        unsigned texture;
        float softFade;  // 0: drawn with the hard shader
        size_t first, count;
    };
    void setCamera(GlProgram& program, const Camera& cam, float aspect);
    void buildParticles(const ParticleSystem& p, Vec3 right, Vec3 up);
    void buildTrail(const Trail& t, Vec3 eye);
    void push(Vec3 p, float u, float v, Color c) { vertices_.push_back({p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a}); }

    GlProgram program_, soft_;  // soft_: the same with SOFT_FADE
    bool softBuilt_ = false;
    unsigned vao_ = 0, vbo_ = 0, dot_ = 0, white_ = 0;
    std::vector<const ParticleSystem*> particles_;
    std::vector<const Trail*> trails_;
    std::vector<Item> items_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<Vec3> sides_;
    size_t quads_ = 0, calls_ = 0;
};

}  // namespace bw
