// Moves a frame drawn at the bottom-left of the window's back buffer into its
// content box and paints the rest black (the bars beside an interface that
// keeps its reference shape in a wider window).
#pragma once
#include "platform/render/WindowFit.h"

namespace bw {

class PillarBox {
public:
    PillarBox() = default;
    ~PillarBox();
    PillarBox(const PillarBox&) = delete;
    PillarBox& operator=(const PillarBox&) = delete;
    // Call with the frame drawn at (0, 0) at the box's size; nothing when the box fills the area.
    void present(int drawWidth, int drawHeight, const ContentBox& box);

private:
    bool ensure(int width, int height);
    unsigned fbo_ = 0, texture_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace bw
