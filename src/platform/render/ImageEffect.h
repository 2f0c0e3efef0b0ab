// A component on a camera's node that reworks the picture the camera drew.
// When any enabled effect on the node wants the picture this frame, the
// camera draws into a picture of the screen's size instead of the screen;
// the effects then run in the node's component order, each drawing from the
// previous one's output, the last into the screen. With none wanting it the
// camera draws straight to the screen and pays nothing.
#pragma once
#include "platform/core/Component.h"
#include "platform/render/PostPass.h"

namespace bw {

class ImageEffect : public Component {
public:
    // Whether the platform can lend pictures at all: false headless, or when
    // the renderer failed to make one. Effects switch themselves off then.
    static bool supported();

    // Whether the effect works on this frame's picture.
    virtual bool wantsImage() const { return isActiveAndEnabled(); }
    // Bits of depth the camera's picture needs (the largest asked for wins).
    virtual int depthBits() const { return 24; }
    // Whether the effect only adds light over the picture: then, when it is the
    // camera's one effect, it is handed the screen as both source and
    // destination (the destination already shows the source) and the camera
    // draws straight to the screen.
    virtual bool addsOver() const { return false; }
    // Draws `source` into `destination`, through as many lent pictures as it
    // likes; the two are the same picture only for an effect that addsOver().
    virtual void renderImage(PostPass& pass, const RenderTexture& source, RenderTexture& destination) = 0;
};

}  // namespace bw
