// The interface as it is drawn: the live canvases in drawing order and each
// canvas's nodes in drawing order with their canvas matrices. The renderer
// draws this list front to back; pointer hit tests walk it back to front.
// Below a scroll list everything is clipped to the list's rectangle: what is
// cut away is neither drawn nor hit.
#pragma once
#include <algorithm>
#include <vector>

#include "platform/ui/Affine2.h"

namespace bw {

class Canvas;
class GameObject;
class Scene;

// An axis-aligned region of a canvas; inactive means no limit.
struct ClipRect {
    bool active = false;
    Vec2 lo, hi;

    // Whether a canvas point lies inside (edges included); always true when inactive.
    bool contains(Vec2 p) const { return !active || (p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y); }
    // Whether a box overlaps the region; always true when inactive.
    bool overlaps(Vec2 boxLo, Vec2 boxHi) const {
        return !active || (boxHi.x >= lo.x && boxLo.x <= hi.x && boxHi.y >= lo.y && boxLo.y <= hi.y);
    }
    // The part of this region inside the box (the box itself when inactive); may be empty.
    ClipRect narrowedTo(Vec2 boxLo, Vec2 boxHi) const {
        if (!active) return {true, boxLo, boxHi};
        ClipRect r{true,
                   {std::max(lo.x, boxLo.x), std::max(lo.y, boxLo.y)},
                   {std::min(hi.x, boxHi.x), std::min(hi.y, boxHi.y)}};
        r.hi = {std::max(r.hi.x, r.lo.x), std::max(r.hi.y, r.lo.y)};
        return r;
    }
    bool operator==(const ClipRect& o) const { return active == o.active && (!active || (lo == o.lo && hi == o.hi)); }
};

struct UiNode {
    GameObject* object;
    Affine2 toCanvas;  // from the node's own space (origin at its centre) to the canvas
    ClipRect clip;     // where the node may show and be hit
};

class UiTree {
public:
    // Active, enabled canvases by `order` (ties keep scene order), lowest first.
    static std::vector<Canvas*> canvases(const Scene& scene);
    // The same into `out` (cleared first), so a caller can reuse its storage.
    static void canvases(const Scene& scene, std::vector<Canvas*>& out);
    // A canvas's active nodes in hierarchy order, the canvas node first. A
    // nested canvas is left out: it is drawn as a canvas of its own.
    static void collect(const Canvas& canvas, std::vector<UiNode>& out);
    // The canvas box a node's rectangle covers (through rotation and scale).
    static void boundsOf(const GameObject* o, const Affine2& toCanvas, Vec2& lo, Vec2& hi);
    // Whether a node clips its children (an enabled scroll list does).
    static bool clipsChildren(const GameObject& o);
};

}  // namespace bw
