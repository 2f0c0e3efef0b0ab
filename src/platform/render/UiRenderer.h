// Draws every canvas in `order`, each node in hierarchy order: images as
// (partly filled) quads from their atlas texture, texts as quads of their
// rendered texture. Quads that share a texture go to the GPU in one batch.
#pragma once
#include <string>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/TextTextureCache.h"
#include "platform/render/UiMesh.h"
#include "platform/ui/UiTree.h"

namespace bw {

class Atlas;
class Image;
class Scene;
class Text;

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Compiles the shader and makes the buffers; false with `error` set.
    bool init(std::string* error);
    // Draws the interface over the bound framebuffer (pixel size width x height).
    void draw(const Scene& scene, int width, int height, FontStack& fonts, TextTextureCache& texts);
    // Draw calls and quads' vertices in the last frame.
    int lastBatchCount() const { return batches_; }
    size_t lastVertexCount() const { return vertexCount_; }

private:
    void addImage(const Image& image, const UiNode& node);
    void addText(const Text& text, const UiNode& node, FontStack& fonts, TextTextureCache& texts);
    void useTexture(unsigned texture);
    unsigned atlasTexture(const Atlas& atlas);
    void flush();

    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0, white_ = 0;
    unsigned current_ = 0;
    std::vector<UiVertex> vertices_;
    std::vector<UiNode> nodes_;
    std::vector<unsigned> atlasTextures_;
    int batches_ = 0;
    size_t vertexCount_ = 0;
};

}  // namespace bw
