/*
 * Keeps one multisampled colour and depth framebuffer plus a single-sampled depth texture, all of
 * one size. bind() makes them on first use and again when the size changes, then leaves the
 * multisampled buffer bound for drawing. resolveDepth() may copy the depth out part way through,
 * and resolveColour() ends the pass by writing the averaged picture into the caller's framebuffer.
 * Both resolves read the buffer as it stands, so they belong after a bind() that answered true.
 * One failed make turns the whole path off for the life of the object.
 */
#include "platform/render/WorldTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bw {

// Any setting other than exactly "on" or "off" counts as auto. The name is searched for a part, so
// "llvmpipe (LLVM 15, 256 bits)" answers false, while an empty name matches nothing and answers
// true.
bool multisampleWanted(const std::string& setting, const std::string& renderer) {
    if (setting == "on") return true;
    if (setting == "off") return false;
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (renderer.find(soft) != std::string::npos) return false;
    return true;
}

WorldTarget::~WorldTarget() { release(); }

void WorldTarget::setEnabled(bool on) {
    enabled_ = on;
    if (!on) release();
}

// Zeroing the names makes a second call do nothing, and a zero framebuffer_ is what tells bind()
// to make the buffers again.
void WorldTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depthFramebuffer_) glDeleteFramebuffers(1, &depthFramebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (depthTexture_) glDeleteTextures(1, &depthTexture_);
    framebuffer_ = depthFramebuffer_ = colour_ = depth_ = depthTexture_ = 0;
    width_ = height_ = samples_ = 0;
}

bool WorldTarget::make(int width, int height) {
    release();
    // The setting and the GL's name are read once, on the first make, so changing "world_msaa"
    // later has no effect on this object.
    if (!policyRead_) {
        policyRead_ = true;
        Engine* e = Engine::currentOrNull();
        std::string setting = e ? e->settings().get("world_msaa") : "auto";
        const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        std::string renderer = name ? name : "";
        // A documented choice, not a fault: the config file says what auto does.
        if (!multisampleWanted(setting, renderer)) {
            failed_ = true;
            return false;
        }
    }
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    if (most < 2) {
        Log::warn("WorldTarget: no multisampled buffers on this driver; edges stay hard");
        return false;
    }
    // The request is capped by the driver: a limit of 8 still gives 4 samples, a limit of 2 gives
    // 2.
    int samples = std::min(kSamples, static_cast<int>(most));
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // The same format as the copy below: a depth blit needs the two to match.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    GLint got = 0;
    // Read back because the driver may round the sample count up; fewer than 2 is treated as a
    // failure below.
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &got);

    glGenTextures(1, &depthTexture_);
    glBindTexture(GL_TEXTURE_2D, depthTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &depthFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, depthFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
    // The copy has no colour attachment, and in GL 3.3 a framebuffer whose draw or read buffer
    // names a missing attachment is incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok || got < 2) {
        Log::warn("WorldTarget: the driver cannot give a " + std::to_string(width) + " x " + std::to_string(height) +
                  " multisampled buffer; edges stay hard");
        release();
        return false;
    }
    width_ = width;
    height_ = height;
    samples_ = got;
    return true;
}

// An empty size answers false without marking a failure, so a window with no area for a moment
// gets its buffer once it has one again.
bool WorldTarget::bind(int width, int height) {
    if (!enabled() || width <= 0 || height <= 0) return false;
    if ((!framebuffer_ || width != width_ || height != height_) && !make(width, height)) {
        failed_ = true;  // asked once: the log says it, the picture goes on without
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void WorldTarget::resolveDepth(SceneDepth& out) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, depthFramebuffer_);
    // A multisampled blit cannot scale, so both rectangles are the same, and depth may only be
    // copied with GL_NEAREST.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // The blit split the read and draw bindings; this joins them again so the camera goes on
    // drawing into the same buffer.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    out.texture = depthTexture_;
    out.width = width_;
    out.height = height_;
}

void WorldTarget::resolveColour(unsigned framebuffer) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace bw
