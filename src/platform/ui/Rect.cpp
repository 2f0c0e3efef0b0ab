/*
 * Works out where a node's rectangle lies on its canvas and whether a point falls inside it. Sizes
 * and matrices are computed afresh by climbing the parents until a canvas or the root, so nothing
 * is cached and a moved parent takes effect at once. localMatrix holds the placement rule; centres
 * and hit tests derive from it through canvasMatrixOf.
 */
#include "platform/ui/Rect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace bw {

void Rect::describe(Fields<Rect>& f) {
    f.add("size", &Rect::size)
        .add("anchor", &Rect::anchor)
        .add("pivot", &Rect::pivot)
        .add("stretch", &Rect::stretch)
        .add("mayOverlap", &Rect::mayOverlap)
        .add("why", &Rect::why);
}

Vec2 Rect::effectiveSize() const {
    if (!stretch) return size;
    GameObject* o = gameObject();
    // With a 300 x 200 parent, a size of (-20, -10) gives 280 x 190. A stretched parent resolves
    // its own size the same way.
    return sizeOf(o ? o->parent() : nullptr) + size;
}

Vec2 Rect::canvasCenter() const { return centerOf(gameObject()); }

Vec2 Rect::canvasScale() const {
    Vec2 s{1, 1};
    // Multiplies local scales only: rotation is ignored, signs are kept and the canvas's own scale
    // is left out.
    for (const GameObject* o = gameObject(); o && !o->getComponent<Canvas>(); o = o->parent()) {
        Vec3 l = o->transform().localScale();
        s = {s.x * l.x, s.y * l.y};
    }
    return s;
}

bool Rect::contains(Vec2 canvasPoint) const { return containsPoint(gameObject(), canvasPoint); }

Vec2 Rect::sizeOf(const GameObject* o) {
    if (!o) return {0, 0};
    // A canvas always spans the screen, whatever Rect it carries.
    if (o->getComponent<Canvas>()) return Canvas::layoutSize();
    if (const Rect* r = o->getComponent<Rect>()) return r->effectiveSize();
    return {0, 0};
}

Vec2 Rect::centerOf(const GameObject* o) { return canvasMatrixOf(o).apply({0, 0}); }

Affine2 Rect::localMatrix(const GameObject* o) {
    if (!o || o->getComponent<Canvas>()) return {};
    const Rect* r = o->getComponent<Rect>();
    Vec2 anchor = r ? r->anchor : Vec2{0, 0};
    Vec2 parentSize = sizeOf(o->parent());
    const Transform& t = o->transform();
    Vec3 p = t.localPosition(), s = t.localScale();
    // The node's axes after its 3D rotation, projected onto the canvas plane.
    Vec3 ax = t.localRotation().rotate({s.x, 0, 0});
    // Dropping z foreshortens the node: turned 60 degrees about x, it keeps half its height.
    Vec3 ay = t.localRotation().rotate({0, s.y, 0});
    // The pivot lands on anchor + position, so the centre sits the pivot's offset away from it.
    Vec2 off{0, 0};
    // A 100 x 40 node with pivot (-0.5, 0.5) has off (-50, 20), so unscaled and unturned its
    // centre lies 50 right of and 20 below the pivot.
    if (r && (r->pivot.x != 0 || r->pivot.y != 0)) {
        Vec2 size = r->effectiveSize();
        off = {r->pivot.x * size.x, r->pivot.y * size.y};
    }
    return {ax.x,
            ax.y,
            ay.x,
            ay.y,
            anchor.x * parentSize.x + p.x - (ax.x * off.x + ay.x * off.y),
            anchor.y * parentSize.y + p.y - (ax.y * off.x + ay.y * off.y)};
}

Affine2 Rect::canvasMatrixOf(const GameObject* o) {
    if (!o || o->getComponent<Canvas>()) return {};
    return canvasMatrixOf(o->parent()) * localMatrix(o);
}

bool Rect::containsPoint(const GameObject* o, Vec2 canvasPoint) {
    return containsPoint(o, canvasMatrixOf(o), canvasPoint);
}

bool Rect::containsPoint(const GameObject* o, const Affine2& toCanvas, Vec2 canvasPoint) {
    Affine2 inv;
    if (!o || !toCanvas.inverse(inv)) return false;
    Vec2 local = inv.apply(canvasPoint);
    // The size is unscaled because the inverse has already removed the scale: at scale 2, a point
    // 90 from the centre becomes 45 and is inside a 100-wide node.
    Vec2 half = sizeOf(o) * 0.5f;
    constexpr float kEdge = 1e-3f;  // rounding in the inverse must not lose the edge
    return std::fabs(local.x) <= std::fabs(half.x) + kEdge && std::fabs(local.y) <= std::fabs(half.y) + kEdge;
}

}  // namespace bw
