// Triangles for interface quads, built on the CPU: a rectangle, optionally
// filled partway (from the left, from the bottom, or clockwise from the top),
// with texture coordinates that follow the cut so the picture is never squeezed.
#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Affine2.h"
#include "platform/ui/Image.h"

namespace bw {

struct UiVertex {
    float x, y;  // canvas units
    float u, v;
    float r, g, b, a;
};

// Texture coordinates of the rectangle's edges (v grows downwards, as image rows do).
struct UvRect {
    float left = 0, top = 0, right = 1, bottom = 1;
};

// Nine-slice margins of a quad in canvas units: left, top, right, bottom.
struct SliceBorder {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class UiMesh {
public:
    // Appends the triangles of a `size` rectangle centred on the node's origin, mapped by `toCanvas`.
    static void addRect(std::vector<UiVertex>& out, const Affine2& toCanvas, Vec2 size, UvRect uv, Color color,
                        Image::FillMethod fill = Image::FillMethod::None, float amount = 1);
    // Appends a nine-slice rectangle: the margins `edges` keep their size (both shrink in
    // proportion when the rectangle is narrower or lower than the two together), the
    // middle stretches. `inner` is where the margins end in texture coordinates.
    static void addSliced(std::vector<UiVertex>& out, const Affine2& toCanvas, Vec2 size, UvRect outer, UvRect inner,
                          SliceBorder edges, Color color);
};

}  // namespace bw
