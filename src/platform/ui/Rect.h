// Interface rectangle of a node: its size in layout units and its anchor in
// the parent rectangle. The node's local position (x, y) is the offset of its
// centre from the anchor point. A node without a Rect has size 0 and anchor centre.
#pragma once
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bw {

class Rect : public Component {
public:
    static void describe(Fields<Rect>& f);

    Vec2 size{100, 100};
    Vec2 anchor{0, 0};   // each in [-0.5, 0.5] of the parent's size; (0, 0.5) = top centre
    bool stretch = false;  // take the parent's size (plus `size` as a margin delta)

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
};

}  // namespace bw
