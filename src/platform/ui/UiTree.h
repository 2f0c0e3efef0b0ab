// The interface as it is drawn: the live canvases in drawing order and each
// canvas's nodes in drawing order with their canvas matrices. The renderer
// draws this list front to back; pointer hit tests walk it back to front.
#pragma once
#include <vector>

#include "platform/ui/Affine2.h"

namespace bw {

class Canvas;
class GameObject;
class Scene;

struct UiNode {
    GameObject* object;
    Affine2 toCanvas;  // from the node's own space (origin at its centre) to the canvas
};

class UiTree {
public:
    // Active, enabled canvases by `order` (ties keep scene order), lowest first.
    static std::vector<Canvas*> canvases(const Scene& scene);
    // A canvas's active nodes in hierarchy order, the canvas node first. A
    // nested canvas is left out: it is drawn as a canvas of its own.
    static void collect(const Canvas& canvas, std::vector<UiNode>& out);
};

}  // namespace bw
