// A 2D affine map (x' = a*x + c*y + tx, y' = b*x + d*y + ty): how interface
// nodes are placed on their canvas. Layout, hit tests and drawing all use it,
// so what is drawn is exactly what is hit.
#pragma once
#include <cmath>

#include "platform/core/Math.h"

namespace bw {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // The image of a point.
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map after `o` (apply o first).
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // The inverse map; false (out untouched) when the map squashes the plane flat.
    bool inverse(Affine2& out) const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false;
        float k = 1.0f / det;
        out = {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
        return true;
    }
};

}  // namespace bw
