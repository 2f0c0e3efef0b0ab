// Draws every canvas in `order`, each node in hierarchy order: images as
// (partly filled or nine-sliced) quads from their atlas texture, texts as quads of their
// rendered picture, read from a shared text page (TextPages) where it fits. Quads
// that share a texture and clip go to the GPU in one draw, also across other
// quads they do not overlap (UiBatcher), so wherever quads overlap the later
// one still covers the earlier. What a scroll list clips is cut with the
// scissor test; quads wholly outside their clip or the screen are not sent at all.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/TextPages.h"
#include "platform/render/TextTextureCache.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiBatcher.h"
#include "platform/ui/UiTree.h"

namespace bw {

class Atlas;
class Canvas;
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
    int lastBatchCount() const { return drawCalls_; }
    size_t lastVertexCount() const { return vertexCount_; }
    // The shared pages texts are drawn from.
    const TextPages& textPages() const { return pages_; }

private:
    // What a text drew last time, so an unchanged label skips parsing and the cache key.
    struct TextMemo {
        std::shared_ptr<LifeToken> token;
        unsigned version = 0;
        bool rich = true;
        TextRequest req;
        std::weak_ptr<TextTextureCache::Entry> entry;
    };
    void addImage(const Image& image, const UiNode& node);
    void addText(const Text& text, const UiNode& node, FontStack& fonts, TextTextureCache& texts);
    std::shared_ptr<TextTextureCache::Entry> textEntry(const Text& text, const TextRequest& req, FontStack& fonts,
                                                       TextTextureCache& texts);
    // Whether a quad placed by `m` with `size` can show at all.
    bool visible(const Affine2& m, Vec2 size, const ClipRect& clip) const;
    void applyClip(const ClipRect& clip);
    unsigned atlasTexture(const Atlas& atlas);
    // Lets go of atlases no quad has drawn from in a while, so a screen's pictures
    // leave the GPU once the screen is gone.
    void releaseUnusedAtlases();
    // Uploads the frame's quads and draws them draw by draw.
    void submit();

    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0, white_ = 0;
    ClipRect clip_;
    UiBatcher batcher_;
    TextPages pages_;
    int width_ = 0, height_ = 0;
    Vec2 screenHalf_{0, 0};
    std::vector<UiNode> nodes_;
    std::vector<Canvas*> canvases_;
    struct AtlasHold {
        std::shared_ptr<const SharedTexture> texture;
        long lastFrame = 0;
    };
    std::unordered_map<const Atlas*, AtlasHold> atlasHolds_;
    static constexpr long kAtlasKeepFrames = 600;
    std::unordered_map<const Text*, TextMemo> memos_;
    long frames_ = 0;
    int drawCalls_ = 0;
    size_t vertexCount_ = 0;
};

}  // namespace bw
