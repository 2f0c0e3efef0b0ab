/*
 * Moves a finished frame from the lower left corner of the window to its content box and blackens
 * the rest. The frame is copied to a texture of the box's size, the window is cleared, and the
 * copy is drawn back at the box's place.
 */
#include "platform/render/PillarBox.h"

#include <epoxy/gl.h>

#include "platform/core/Log.h"

namespace bw {

PillarBox::~PillarBox() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool PillarBox::ensure(int width, int height) {
    // Storage is made again only when the size changes; the GL names are reused.
    if (fbo_ && width == width_ && height == height_) return true;
    if (!fbo_) glGenFramebuffers(1, &fbo_);
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::error("PillarBox: the copy target is incomplete");
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void PillarBox::present(int drawWidth, int drawHeight, const ContentBox& box) {
    if (box.x == 0 && box.y == 0 && box.width == drawWidth && box.height == drawHeight) return;
    // If the copy target can't be made, the frame stays where it was drawn.
    if (box.width <= 0 || box.height <= 0 || !ensure(box.width, box.height)) return;
    // Source and destination overlap in one buffer, so the frame goes out and back in.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, box.width, box.height, 0, 0, box.width, box.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawWidth, drawHeight);
    // A scissor left on would clip both the clear and the copy back. It stays off afterwards.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Same size on both sides, so pixels map one to one. In a 1920 x 1080 window, a 1440 x 1080
    // box at x 240 fills columns 240 to 1679.
    glBlitFramebuffer(0, 0, box.width, box.height, box.x, box.y, box.x + box.width, box.y + box.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace bw
