/*
 * Draws a frame by running the world pass and then the interface pass into one off-screen target,
 * copies the colour to the window and keeps it for reading back. Both passes share one font stack
 * and one cache of rendered texts. init has to succeed before render is called, and lastFrame has
 * pixels only once a render has finished at the target's present size.
 */
#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bw {

// The deletes are GL calls, so the context must still be current here. A renderer that never drew
// a frame logs no counts.
GlRenderer::~GlRenderer() {
    if (frames_ > 0) logCounts("at the end");
    releaseTarget();
}

GlRenderer::Counts GlRenderer::counts() const {
    Counts c;
    c.textTextures = texts_.size();
    c.ownedTextures = TextureCache::ownedTextureCount();
    c.atlasTextures = SharedTexture::liveCount();
    c.fontsOpen = fonts_ ? fonts_->openCount() : 0;
    return c;
}

void GlRenderer::logCounts(const char* when) const {
    Counts c = counts();
    Log::info(strf("GlRenderer: ", when, ": textures ", c.textTextures, " texts, ", c.ownedTextures, " world, ",
                   c.atlasTextures, " atlases; fonts open ", c.fontsOpen));
}

bool GlRenderer::init(std::string* error) {
    if (!world_.init(error)) return false;
    // The world gets a callback rather than the font stack itself, so nothing makes the stack
    // during init. The callback and the cache pointer refer to this object, which must therefore
    // stay in place while world_ uses them.
    world_.setTextSource([this]() -> FontStack& { return fonts(); }, &texts_);
    if (!ui_.init(error)) return false;
    return true;
}

FontStack& GlRenderer::fonts() {
    // Made on first use: the font folder setting belongs to the engine, which
    // does not exist yet when the window opens.
    if (!fonts_) {
        // The folder is read once, when the stack is made; a later change of the setting does not
        // reach it.
        Engine* e = Engine::currentOrNull();
        fonts_ = std::make_unique<FontStack>(e ? e->settings().get("font_dir") : std::string());
    }
    return *fonts_;
}

void GlRenderer::releaseTarget() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second call harmless and force resizeTarget to build anew.
    fbo_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool GlRenderer::resizeTarget(int width, int height) {
    if (fbo_ && width == width_ && height == height_) return true;
    releaseTarget();
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // A texture rather than a renderbuffer: an image effect reads what the cameras drew from it.
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps. This texture has only level 0, so without
    // this line sampling it would not work.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok) {
        Log::error("GlRenderer.render: the off-screen target is incomplete");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // With fbo_ back at 0, lastFrame refuses and the next render tries to build the target
        // again.
        releaseTarget();
        return false;
    }
    width_ = width;
    height_ = height;
    // The new storage holds no picture yet, so lastFrame must wait for the next completed render.
    hasFrame_ = false;
    return true;
}

void GlRenderer::render(const Scene& scene, int width, int height) {
    // An empty size returns before resizeTarget, so the old target and its last frame stay
    // readable.
    if (width <= 0 || height <= 0 || !resizeTarget(width, height)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    world_.draw(scene, width, height, colour_);
    ui_.draw(scene, width, height, fonts(), texts_);
    texts_.endFrame();
    // Counting happens before the test, so the first log comes at frame 3600 and the next at 7200.
    if (++frames_ % kCountsLogFrames == 0) logCounts("now");
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    hasFrame_ = true;
}

bool GlRenderer::lastFrame(std::vector<unsigned char>& rgba, int& width, int& height) {
    if (!hasFrame_ || !fbo_) return false;
    width = width_;
    height = height_;
    std::vector<unsigned char> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // Rows are packed without padding, as the copy below assumes. With an alignment of 8, a
    // picture 3 pixels wide would take 16 bytes a row instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads from the bottom row up; pictures go top row first. A presented frame is opaque.
    rgba.resize(bottomUp.size());
    size_t row = static_cast<size_t>(width) * 4;
    // Row y comes from row height - 1 - y: with a height of 3, output row 0 is GL's row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(y) * row,
                    bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace bw
