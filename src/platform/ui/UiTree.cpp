/*
 * Flattens the scene's hierarchy into the ordered lists that drawing and hit testing share.
 * canvases() gathers and sorts the canvases, and collect() then walks one of them depth first,
 * handing each child its parent's matrix and clip region. Parents therefore come before their
 * children in the list.
 */
#include "platform/ui/UiTree.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScrollList.h"

namespace bw {
namespace {

void findCanvases(const GameObject& o, std::vector<Canvas*>& out) {
    // An inactive node hides its whole subtree, whereas a disabled Canvas is merely skipped and
    // canvases below it are still found.
    if (!o.activeSelf() || o.isDestroyed()) return;
    if (auto* c = o.getComponent<Canvas>(); c && c->enabled()) out.push_back(c);
    for (auto& ch : o.children()) findCanvases(*ch, out);
}

void walk(GameObject& o, const Affine2& parent, const ClipRect& clip, std::vector<UiNode>& out) {
    if (!o.activeSelf() || o.isDestroyed() || o.getComponent<Canvas>()) return;
    Affine2 m = parent * Rect::localMatrix(&o);
    // The node keeps the clip it was given; only its children get the narrowed one, so a scroll
    // list does not clip itself.
    out.push_back({&o, m, clip});
    ClipRect inner = clip;
    if (UiTree::clipsChildren(o)) {
        Vec2 lo, hi;
        UiTree::boundsOf(&o, m, lo, hi);
        inner = clip.narrowedTo(lo, hi);
    }
    for (auto& ch : o.children()) walk(*ch, m, inner, out);
}

}  // namespace

std::vector<Canvas*> UiTree::canvases(const Scene& scene) {
    std::vector<Canvas*> out;
    canvases(scene, out);
    return out;
}

void UiTree::canvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (auto& r : scene.roots()) findCanvases(*r, out);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->order < b->order; });
}

void UiTree::collect(const Canvas& canvas, std::vector<UiNode>& out) {
    GameObject* root = canvas.gameObject();
    if (!root) return;
    // The root gets the identity matrix, which makes its centre the origin of canvas space.
    out.push_back({root, Affine2{}, ClipRect{}});
    for (auto& ch : root->children()) walk(*ch, Affine2{}, ClipRect{}, out);
}

void UiTree::boundsOf(const GameObject* o, const Affine2& m, Vec2& lo, Vec2& hi) {
    Vec2 half = Rect::sizeOf(o) * 0.5f;
    // The box of a parallelogram: its centre plus the absolute spans of its two half-axes.
    float ex = std::fabs(m.a * half.x) + std::fabs(m.c * half.y);
    float ey = std::fabs(m.b * half.x) + std::fabs(m.d * half.y);
    lo = {m.tx - ex, m.ty - ey};
    hi = {m.tx + ex, m.ty + ey};
}

bool UiTree::clipsChildren(const GameObject& o) {
    const ScrollList* s = o.getComponent<ScrollList>();
    return s && s->enabled();
}

}  // namespace bw
