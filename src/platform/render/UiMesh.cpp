/*
 * Appends coloured, textured triangles for interface rectangles to a caller's vertex list. Corners
 * are worked out around the rectangle's centre, with y upwards, and then mapped by the node's
 * transform. addRect derives texture coordinates from each corner's position, so cutting the shape
 * cuts the picture with it; addSliced looks them up in a 4 x 4 grid instead.
 */
#include "platform/render/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {

// Lives for one addRect call: `out` and `m` are references to the caller's objects.
struct Emitter {
    std::vector<UiVertex>& out;
    const Affine2& m;
    Vec2 half;
    UvRect uv;
    Color color;

    void vertex(Vec2 local) const {
        Vec2 p = m.apply(local);
        // Maps -half..half to 0..1. A side of length 0 takes the middle of the picture instead of
        // dividing by 0.
        float fu = half.x != 0 ? local.x / (2 * half.x) + 0.5f : 0.5f;
        float fv = half.y != 0 ? local.y / (2 * half.y) + 0.5f : 0.5f;
        out.push_back({p.x, p.y, uv.left + fu * (uv.right - uv.left), uv.bottom + fv * (uv.top - uv.bottom), color.r,
                       color.g, color.b, color.a});
    }
    void triangle(Vec2 a, Vec2 b, Vec2 c) const {
        vertex(a);
        vertex(b);
        vertex(c);
    }
    // The part of the rectangle between two corners (local units).
    void box(Vec2 lo, Vec2 hi) const {
        triangle(lo, {hi.x, lo.y}, hi);
        triangle(lo, hi, {lo.x, hi.y});
    }
    // Where a ray from the centre at `turn` (0..1, clockwise from straight up) leaves the rectangle.
    Vec2 edgePoint(float turn) const {
        float t = turn * 2 * kPi;
        float dx = std::sin(t), dy = std::cos(t);
        // Scaling the larger part to 1 puts the point on a square's edge, which is then stretched
        // to the rectangle. Corners thus lie at odd eighths of a turn whatever the proportions:
        // 0.125 gives (half.x, half.y).
        float k = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
        return {dx * k * half.x, dy * k * half.y};
    }
    void radial(float amount) const {
        std::vector<float> turns{0};
        // Corners already passed become points of the fan, or a triangle would cut them off. An
        // amount of 0.5 gives turns 0, 0.125, 0.375, 0.5: three triangles.
        for (float corner : {0.125f, 0.375f, 0.625f, 0.875f})
            if (corner < amount) turns.push_back(corner);
        turns.push_back(amount);
        for (size_t i = 1; i < turns.size(); ++i) triangle({0, 0}, edgePoint(turns[i - 1]), edgePoint(turns[i]));
    }
};

}  // namespace

void UiMesh::addRect(std::vector<UiVertex>& out, const Affine2& toCanvas, Vec2 size, UvRect uv, Color color,
                     Image::FillMethod fill, float amount) {
    Emitter e{out, toCanvas, size * 0.5f, uv, color};
    amount = std::clamp(amount, 0.0f, 1.0f);
    Vec2 lo = e.half * -1.0f, hi = e.half;
    switch (fill) {
        case Image::FillMethod::None: amount = 1; break;
        // With width 100 and amount 0.25, x runs from -50 to -25 and shows the left quarter of the
        // picture.
        case Image::FillMethod::Horizontal: hi.x = lo.x + size.x * amount; break;
        case Image::FillMethod::Vertical: hi.y = lo.y + size.y * amount; break;
        case Image::FillMethod::Radial:
            // A full turn falls through to the plain box, and an amount of 0 to the return below.
            if (amount > 0 && amount < 1) {
                e.radial(amount);
                return;
            }
            break;
    }
    if (amount <= 0) return;
    e.box(lo, hi);
}

void UiMesh::addSliced(std::vector<UiVertex>& out, const Affine2& toCanvas, Vec2 size, UvRect outer, UvRect inner,
                       SliceBorder edges, Color color) {
    Vec2 half = size * 0.5f;
    auto fit = [](float& a, float& b, float room) {
        float sum = a + b;
        if (sum > room && sum > 0) {
            // Margins of 20 and 40 in a room of 30 become 10 and 20. Their texture parts stay
            // whole, so the corners are drawn smaller, not cut.
            float k = std::max(room, 0.0f) / sum;
            a *= k;
            b *= k;
        }
    };
    fit(edges.left, edges.right, size.x);
    fit(edges.bottom, edges.top, size.y);
    const float xs[4] = {-half.x, -half.x + edges.left, half.x - edges.right, half.x};
    const float ys[4] = {-half.y, -half.y + edges.bottom, half.y - edges.top, half.y};
    const float us[4] = {outer.left, inner.left, inner.right, outer.right};
    const float vs[4] = {outer.bottom, inner.bottom, inner.top, outer.top};
    auto vertex = [&](int i, int j) {
        Vec2 p = toCanvas.apply({xs[i], ys[j]});
        out.push_back({p.x, p.y, us[i], vs[j], color.r, color.g, color.b, color.a});
    };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips cells without area, such as a margin of 0 or a middle used up by the fitted
            // margins.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            vertex(i, j);
            vertex(i + 1, j);
            vertex(i + 1, j + 1);
            vertex(i, j);
            vertex(i + 1, j + 1);
            vertex(i, j + 1);
        }
}

}  // namespace bw
