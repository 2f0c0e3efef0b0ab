// Interface rectangle of a node: its size in layout units, its anchor in the
// parent rectangle and its pivot in its own rectangle. The node's local
// position (x, y) is the offset of its pivot from the anchor point; with the
// default pivot (0, 0) that is its centre. A node without a Rect has size 0,
// anchor and pivot at the centre. A node's own space (what its children are
// placed in) always has its origin at the rectangle's centre.
#pragma once
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Affine2.h"

namespace bw {

class Rect : public Component {
public:
    static void describe(Fields<Rect>& f);

    Vec2 size{100, 100};
    Vec2 anchor{0, 0};     // each in [-0.5, 0.5] of the parent's size; (0, 0.5) = top centre
    Vec2 pivot{0, 0};      // each in [-0.5, 0.5] of the own size; (-0.5, 0.5) = top-left corner
    bool stretch = false;  // take the parent's size (plus `size` as a margin delta)
    // Drawn over its siblings, or past the edge of its parent's card, on purpose (a
    // badge on a corner, a glow behind a button); the layout check leaves it be.
    bool mayOverlap = false;
    std::string why;  // the designer's reason for mayOverlap, kept with the node

    // The effective size (stretch applied).
    Vec2 effectiveSize() const;
    // Centre of this rectangle in canvas coordinates (through every parent's anchor and position).
    Vec2 canvasCenter() const;
    // Scale accumulated from the canvas down to this node (x, y).
    Vec2 canvasScale() const;
    // Whether a canvas point lies inside (edges included).
    bool contains(Vec2 canvasPoint) const;

    // The same facts for any node (size 0 when it has no Rect).
    static Vec2 sizeOf(const GameObject* o);
    static Vec2 centerOf(const GameObject* o);

    // Where the node sits in its parent's space: its anchor point and local
    // position, then its own rotation (as seen face-on) and scale about its pivot.
    static Affine2 localMatrix(const GameObject* o);
    // From the node's own space (origin at its centre) to its canvas; a canvas
    // node itself is the identity.
    static Affine2 canvasMatrixOf(const GameObject* o);
    // Whether a canvas point lies inside the node's rectangle (edges included).
    static bool containsPoint(const GameObject* o, Vec2 canvasPoint);
    // The same with the node's canvas matrix already known.
    static bool containsPoint(const GameObject* o, const Affine2& toCanvas, Vec2 canvasPoint);
};

}  // namespace bw
