#include "platform/ui/UiTree.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"

namespace bw {
namespace {

void findCanvases(const GameObject& o, std::vector<Canvas*>& out) {
    if (!o.activeSelf() || o.isDestroyed()) return;
    if (auto* c = o.getComponent<Canvas>(); c && c->enabled()) out.push_back(c);
    for (auto& ch : o.children()) findCanvases(*ch, out);
}

void walk(GameObject& o, const Affine2& parent, std::vector<UiNode>& out) {
    if (!o.activeSelf() || o.isDestroyed() || o.getComponent<Canvas>()) return;
    Affine2 m = parent * Rect::localMatrix(&o);
    out.push_back({&o, m});
    for (auto& ch : o.children()) walk(*ch, m, out);
}

}  // namespace

std::vector<Canvas*> UiTree::canvases(const Scene& scene) {
    std::vector<Canvas*> out;
    for (auto& r : scene.roots()) findCanvases(*r, out);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->order < b->order; });
    return out;
}

void UiTree::collect(const Canvas& canvas, std::vector<UiNode>& out) {
    GameObject* root = canvas.gameObject();
    if (!root) return;
    out.push_back({root, Affine2{}});
    for (auto& ch : root->children()) walk(*ch, Affine2{}, out);
}

}  // namespace bw
