// Gathers a frame's interface quads into as few draws as the picture allows.
// Each draw has one texture and one clip. A quad joins the latest earlier draw
// of its texture and clip when no quad filed after that draw overlaps it;
// otherwise it starts a new draw at the end. So wherever two quads share a
// pixel the later one still lands over the earlier one, and only quads that
// have no pixel in common are drawn out of turn, which cannot change a pixel.
// A software GL pays dearly for every draw, and screens alternate between a
// sprite atlas and text pictures from one element to the next.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/render/UiMesh.h"
#include "platform/ui/UiTree.h"

namespace bw {

class UiBatcher {
public:
    // The canvas box a quad may touch.
    struct Box {
        Vec2 lo, hi;
        bool overlaps(const Box& o) const {
            return lo.x <= o.hi.x && o.lo.x <= hi.x && lo.y <= o.hi.y && o.lo.y <= hi.y;
        }
    };
    struct Draw {
        unsigned texture = 0;
        ClipRect clip;
        std::vector<UiVertex> vertices;
        std::vector<Box> quads;  // each quad's box, grown by the margin
        Box bounds;              // all of them together
    };
    // How many draws back a quad may move: a bound on the work per quad.
    static constexpr size_t kLookBack = 24;

    // Forgets the last frame. Boxes are grown by `margin` canvas units on every side,
    // so quads that nearly touch count as overlapping despite the GPU's rounding.
    void begin(float margin);
    // Where the next quad's triangles go before add() files them.
    std::vector<UiVertex>& pending() { return pending_; }
    // Files the pending triangles (one quad, any shape) under `texture` and `clip`;
    // a quad without width or height is dropped.
    void add(unsigned texture, const ClipRect& clip);
    // The frame's draws in drawing order.
    size_t drawCount() const { return used_; }
    const Draw& draw(size_t i) const { return draws_[i]; }
    size_t vertexCount() const;

private:
    Draw& open(unsigned texture, const ClipRect& clip, const Box& box);

    std::vector<Draw> draws_;  // the first used_ are this frame's; the rest keep their storage
    size_t used_ = 0;
    std::vector<UiVertex> pending_;
    float margin_ = 0;
};

}  // namespace bw
