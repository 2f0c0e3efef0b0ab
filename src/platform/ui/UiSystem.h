// Pointer dispatch for the interface. A press goes to the topmost raycast
// target under the pointer (canvases by `order`, highest first; within a
// canvas the reverse of drawing order) and remembers the Button on that node
// or its nearest parent; releasing over the same button clicks it. A target
// without a button swallows the press, which is how touch blockers work.
// Raycast targets are nodes with an enabled Graphic whose raycastTarget is
// on, or with an enabled Button (its Rect is its hit area).
#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bw {

class Button;
class GameObject;
class Scene;

class UiSystem : public EngineSystem {
public:
    // Handles this frame's release, then this frame's press.
    void tick(float dt) override;

    // The system installed on the live engine, or null.
    static UiSystem* current();
    // The topmost raycast target at a canvas point, or null.
    static GameObject* targetAt(const Scene& scene, Vec2 canvasPoint);
    // The topmost raycast target under a pointer position (pixels, bottom-left origin) on the live engine.
    static GameObject* targetAtPixel(Vec2 pixel);
    // Whether the pointer is over a raycast target now (so game input under the interface is ignored).
    static bool pointerOverUi();

    // The button the current press started on, while it is held.
    Button* pressedButton() const { return pressed_.get(); }

private:
    Ref<Button> pressed_;
};

// Adds the interface's pointer dispatch to the engine as an owned system (once).
void installEngineUi(Engine& engine);

}  // namespace bw
