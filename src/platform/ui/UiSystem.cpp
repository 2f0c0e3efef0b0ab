#include "platform/ui/UiSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiTree.h"

namespace bw {
namespace {

bool isRaycastTarget(const GameObject& o) {
    for (auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
        if (dynamic_cast<const Button*>(c.get())) return true;
    }
    return false;
}

Button* buttonOf(const GameObject* o) { return o ? o->getComponentInParent<Button>() : nullptr; }

}  // namespace

UiSystem* UiSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findSystem<UiSystem>() : nullptr;
}

GameObject* UiSystem::targetAt(const Scene& scene, Vec2 canvasPoint) {
    std::vector<Canvas*> canvases = UiTree::canvases(scene);
    std::vector<UiNode> nodes;
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        nodes.clear();
        UiTree::collect(**c, nodes);
        for (auto n = nodes.rbegin(); n != nodes.rend(); ++n)
            if (isRaycastTarget(*n->object) && Rect::containsPoint(n->object, n->toCanvas, canvasPoint))
                return n->object;
    }
    return nullptr;
}

GameObject* UiSystem::targetAtPixel(Vec2 pixel) {
    Engine* e = Engine::currentOrNull();
    return e ? targetAt(e->scene(), Canvas::screenToCanvas(pixel)) : nullptr;
}

bool UiSystem::pointerOverUi() {
    Engine* e = Engine::currentOrNull();
    return e && targetAtPixel(e->inputState().position()) != nullptr;
}

void UiSystem::tick(float) {
    Engine* e = Engine::currentOrNull();
    if (!e) return;
    const InputState& in = e->inputState();
    // A release of the previous press can share a frame with the next press.
    if (in.up()) {
        Button* pressed = pressed_.get();
        pressed_.reset();
        if (pressed && pressed->interactable && pressed->isActiveAndEnabled() &&
            buttonOf(targetAtPixel(in.position())) == pressed)
            pressed->click();
    }
    if (in.down()) pressed_ = Ref<Button>(buttonOf(targetAtPixel(in.position())));
}

void installEngineUi(Engine& engine) {
    if (!engine.findSystem<UiSystem>()) engine.addOwnedSystem(std::make_unique<UiSystem>());
}

}  // namespace bw
