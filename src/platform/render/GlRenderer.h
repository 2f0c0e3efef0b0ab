// One frame on the GPU: the 3D world, then the interface, drawn into an
// off-screen target that is then copied to the window, so the last frame can
// still be read back after it was presented. Needs a current GL 3.3 context.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/FontStack.h"
#include "platform/render/TextTextureCache.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/WorldRenderer.h"

namespace bw {

class Scene;

class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Builds shaders and buffers; false with `error` set.
    bool init(std::string* error);
    // Draws the scene at width x height pixels and copies it to the default framebuffer.
    void render(const Scene& scene, int width, int height);
    // The last frame's pixels, RGBA, top row first; false before the first frame.
    bool lastFrame(std::vector<unsigned char>& rgba, int& width, int& height);

    // What the renderer holds on the GPU now, for the log and the memory checks.
    struct Counts {
        size_t textTextures = 0;   // rendered texts
        size_t ownedTextures = 0;  // the world's pictures and built-in textures
        size_t atlasTextures = 0;  // atlases shared by the interface and the world
        size_t fontsOpen = 0;      // font faces at a size
    };
    Counts counts() const;
    // Every this many frames the counts go to the log.
    static constexpr long kCountsLogFrames = 3600;

    // GL draw calls of the last frame: the world's, its image effects' and the interface's.
    size_t lastDrawCallCount() const { return world_.lastGlDrawCount() + static_cast<size_t>(ui_.lastBatchCount()); }

    WorldRenderer& world() { return world_; }
    UiRenderer& ui() { return ui_; }
    PostRenderer& post() { return world_.post(); }

private:
    bool resizeTarget(int width, int height);
    void logCounts(const char* when) const;
    void releaseTarget();
    FontStack& fonts();

    WorldRenderer world_;
    UiRenderer ui_;
    std::unique_ptr<FontStack> fonts_;
    TextTextureCache texts_;
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool hasFrame_ = false;
    long frames_ = 0;
};

}  // namespace bw
