/*
 * Turns the frame's pointer state into presses, drags, clicks and focus changes, and hands queued
 * text to the focused field. tick converts the pointer to canvas units once, runs release or move,
 * then press, and only then the typing and the keys. A press records what it hit in Ref members;
 * move and release work from those records, so what was pressed decides who follows the pointer.
 * release hit-tests again to see whether the pointer is still over the same control.
 */
#include "platform/ui/UiSystem.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTree.h"

namespace bw {
namespace {

// Disabled components are skipped, so a node may stop being a target while it is still drawn by
// another component. A Slider or InputField does not count by itself: its node, or one below it,
// needs a raycast Graphic to be hit.
bool isRaycastTarget(const GameObject& o) {
    for (auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
        if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const ScrollList*>(c.get())) return true;
    }
    return false;
}

// Judges only the component the parent search returns: if that one is disabled the answer is null,
// and no higher one is tried.
template <class T>
T* liveInParent(const GameObject* o) {
    T* c = o ? o->getComponentInParent<T>() : nullptr;
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

// A node is within itself, and a null node is within nothing, so a press on empty space counts as
// outside any field.
bool isWithin(const GameObject* node, const GameObject* ancestor) {
    for (const GameObject* o = node; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The scroll list that should take a drag moving by `delta`: the nearest enclosing
// one that scrolls along the movement's main axis, else the nearest of all.
ScrollList* listForDrag(const GameObject* target, Vec2 delta) {
    // A tie counts as vertical: (8, -3) is sideways, (5, 5) is not.
    bool sideways = std::fabs(delta.x) > std::fabs(delta.y);
    ScrollList* nearest = nullptr;
    for (const GameObject* o = target; o; o = o->parent()) {
        ScrollList* s = o->getComponent<ScrollList>();
        if (!s || !s->isActiveAndEnabled()) continue;
        if (sideways ? s->horizontal : s->vertical) return s;
        if (!nearest) nearest = s;
    }
    return nearest;
}

}  // namespace

UiSystem* UiSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findSystem<UiSystem>() : nullptr;
}

GameObject* UiSystem::targetAt(const Scene& scene, Vec2 canvasPoint) {
    std::vector<Canvas*> canvases = UiTree::canvases(scene);
    std::vector<UiNode> nodes;
    // The canvases come lowest first and the nodes in drawing order, so both loops run backwards
    // and the first hit is the topmost.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        nodes.clear();
        UiTree::collect(**c, nodes);
        for (auto n = nodes.rbegin(); n != nodes.rend(); ++n)
            if (n->clip.contains(canvasPoint) && isRaycastTarget(*n->object) &&
                Rect::containsPoint(n->object, n->toCanvas, canvasPoint))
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

void UiSystem::press(Vec2 at) {
    Engine* e = Engine::currentOrNull();
    GameObject* target = e ? targetAt(e->scene(), at) : nullptr;
    if (InputField* f = focused_.get(); f && !isWithin(target, f->gameObject())) f->deactivate();
    pressing_ = true;
    pressPoint_ = at;
    pressTarget_ = Ref<GameObject>(target);
    pressed_.reset();
    pressedField_.reset();
    slider_.reset();
    // A slider that is not interactable does not take the press, which then falls through to the
    // button and field lookup below.
    if (Slider* s = liveInParent<Slider>(target); s && s->interactable) {
        slider_ = Ref<Slider>(s);
        s->pointerDown(at, target);
        return;
    }
    pressed_ = Ref<Button>(target ? target->getComponentInParent<Button>() : nullptr);
    pressedField_ = Ref<InputField>(liveInParent<InputField>(target));
}

void UiSystem::startDrag(Vec2 at) {
    ScrollList* list = listForDrag(pressTarget_.get(), at - pressPoint_);
    // Without a list the press stays a possible click, and move asks again on its next call
    // because dragging_ is still empty.
    if (!list) return;
    // The press is a drag from now on: nothing it started on will be clicked.
    pressed_.reset();
    pressedField_.reset();
    dragging_ = Ref<ScrollList>(list);
    // The drag begins at the press point, so the dragTo that follows in move also covers the
    // distance spent reaching the threshold.
    list->beginDrag(pressPoint_);
}

void UiSystem::move(Vec2 at) {
    if (!pressing_) return;
    if (Slider* s = slider_.get()) {
        s->pointerDrag(at);
        return;
    }
    if (!dragging_) {
        Vec2 d = at - pressPoint_;
        // The length must exceed the threshold: (6, 8) is exactly 10 and still a click, (8, 8) is
        // about 11.3 and drags.
        if (std::sqrt(d.x * d.x + d.y * d.y) <= kDragThreshold) return;
        startDrag(at);
    }
    if (ScrollList* list = dragging_.get()) list->dragTo(at);
}

void UiSystem::release(Vec2 at) {
    if (!pressing_) return;
    // A pointer that crossed the threshold since the last frame becomes a drag here, before the
    // click is decided.
    move(at);
    pressing_ = false;
    if (Slider* s = slider_.get()) s->pointerUp();
    if (ScrollList* list = dragging_.get()) list->endDrag();
    // Read out before the members are cleared, so click and activate run with no press in
    // progress.
    Button* pressed = pressed_.get();
    InputField* field = pressedField_.get();
    slider_.reset();
    dragging_.reset();
    pressed_.reset();
    pressedField_.reset();
    pressTarget_.reset();
    Engine* e = Engine::currentOrNull();
    GameObject* under = e ? targetAt(e->scene(), at) : nullptr;
    if (pressed && pressed->interactable && pressed->isActiveAndEnabled() &&
        (under ? under->getComponentInParent<Button>() : nullptr) == pressed)
        pressed->click();
    if (field && field->gameObject() && isWithin(under, field->gameObject())) field->activate();
}

void UiSystem::tick(float) {
    Engine* e = Engine::currentOrNull();
    if (!e) return;
    const InputState& in = e->inputState();
    Vec2 at = Canvas::screenToCanvas(in.position());
    // A release of the previous press can share a frame with the next press.
    if (in.up())
        release(at);
    else if (in.held() && !in.down())
        move(at);
    if (in.down()) {
        focusButton(nullptr);
        press(at);
    }
    applyTyping();
    applyKeys(in, e->screen().hasFocus);
}

void UiSystem::typeText(const std::string& utf8) {
    // The key is only a filler here; applyTyping does not read it when isKey is false.
    if (!utf8.empty()) typed_.push_back({false, Key::Enter, utf8});
}

void UiSystem::pressKey(Key key) { typed_.push_back({true, key, {}}); }

void UiSystem::applyTyping() {
    // The queue is taken out first, so anything queued while it is being applied waits for the
    // next call. Focus is looked up again for each entry, since an earlier one may have ended the
    // editing.
    std::vector<Typed> queue = std::move(typed_);
    typed_.clear();
    for (const Typed& t : queue) {
        InputField* f = focused_.get();
        if (!f || !f->isFocused()) break;  // typing with no field in focus goes nowhere
        if (!t.isKey)
            f->insertText(t.text);
        else if (t.key == Key::Backspace)
            f->backspace();
        else
            f->deactivate();
    }
}

void UiSystem::focus(InputField* field) {
    InputField* old = focused_.get();
    // The new field is stored before the old one is deactivated, so an unfocus call from the old
    // field no longer matches and cannot clear the new focus.
    focused_ = Ref<InputField>(field);
    if (old && old != field) old->deactivate();
}

void UiSystem::unfocus(InputField* field) {
    if (focused_.get() == field) focused_.reset();
}

void installEngineUi(Engine& engine) {
    if (!engine.findSystem<UiSystem>()) engine.addOwnedSystem(std::make_unique<UiSystem>());
}

}  // namespace bw
