// Where a camera draws the 3D world when edges are smoothed: a multisampled
// colour and depth buffer of the screen's size, resolved into the picture the
// post chain or the window reads. The solid world's depth can be copied out
// once a camera (SceneDepth), for soft see-through pieces. A driver that
// cannot give a multisampled buffer leaves it off (logged once). Needs a GL
// context; made on first use and again when the size changes.
#pragma once

#include <string>

#include "platform/render/SceneDepth.h"

namespace bw {

// Whether the world is drawn multisampled, from the "world_msaa" setting (on, off or
// auto) and the GL's renderer name: auto smooths on a graphics card but not on a
// software rasteriser, where four samples cost more than the rest of the frame.
bool multisampleWanted(const std::string& setting, const std::string& renderer);

class WorldTarget {
public:
    WorldTarget() = default;
    ~WorldTarget();
    WorldTarget(const WorldTarget&) = delete;
    WorldTarget& operator=(const WorldTarget&) = delete;

    static constexpr int kSamples = 4;

    // On: draw through the multisampled buffer; off frees it.
    void setEnabled(bool on);
    bool enabled() const { return enabled_ && !failed_; }
    // Binds the multisampled buffer of that size for drawing; false (nothing bound) when off or it cannot be made.
    bool bind(int width, int height);
    // Copies the depth drawn so far in the bound buffer into `out`'s texture; the buffer stays bound.
    void resolveDepth(SceneDepth& out);
    // Resolves the colour into `framebuffer` (of the same size) and binds that for drawing.
    void resolveColour(unsigned framebuffer);
    // The samples the buffer really has (the driver may give more than asked), 0 before it is made.
    int samples() const { return samples_; }

private:
    bool make(int width, int height);
    void release();

    bool enabled_ = true, failed_ = false, policyRead_ = false;
    int width_ = 0, height_ = 0, samples_ = 0;
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    unsigned depthFramebuffer_ = 0, depthTexture_ = 0;  // the single-sampled copy of the depth
};

}  // namespace bw
