// UiSystem: the key focus, its ring, and the buttons keys and controllers press.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTree.h"

namespace bw {
namespace {

constexpr float kRowTolerance = 8.0f;  // layout units: buttons this close in height share a row
constexpr float kRingMargin = 10.0f;
constexpr float kRingThickness = 6.0f;
const Color kRingColor{1.0f, 0.84f, 0.2f, 1.0f};

// A button with its centre in canvas coordinates, kept together for the sort by position.
struct Placed {
    Button* button;
    Vec2 at;
};

bool isLive(const Button* b) { return b && b->interactable && b->isActiveAndEnabled(); }

void addBar(GameObject* ring, const char* name, Vec2 anchor, Vec2 size) {
    GameObject* bar = GameObject::create(name, ring);
    Rect* r = bar->addComponent<Rect>();
    r->anchor = anchor;
    r->size = size;
    Image* img = bar->addComponent<Image>();
    img->setColor(kRingColor);
    // The bars reach past the button's edges, where they could otherwise be the node hit at a
    // neighbour's centre and make that neighbour unreachable.
    img->raycastTarget = false;
}

}  // namespace

// Lists the buttons a tap at their centre would reach, in reading order. It is built afresh on
// each call, so callers see the current state of the screen.
std::vector<Button*> UiSystem::reachableButtons() const {
    std::vector<Placed> found;
    Engine* e = Engine::currentOrNull();
    if (!e) return {};
    std::vector<UiNode> nodes;
    for (Canvas* c : UiTree::canvases(e->scene())) {
        nodes.clear();
        UiTree::collect(*c, nodes);
        for (const UiNode& n : nodes) {
            Button* b = n.object->getComponent<Button>();
            if (!isLive(b)) continue;
            Vec2 at = n.toCanvas.apply({0, 0});
            // The centre decides: a button scrolled so far that its centre leaves the clip is
            // skipped even if part of it still shows.
            if (!n.clip.contains(at)) continue;
            GameObject* top = targetAt(e->scene(), at);
            // The node hit may be a label or image inside the button, so the owner is looked up
            // through the parents. Anything else lying on top gives a different owner and drops
            // the button.
            if (top && top->getComponentInParent<Button>() == b) found.push_back({b, at});
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Placed& a, const Placed& b) {
        // Higher y comes first. Buttons at (300, 100) and (100, 105) are 5 apart in height, so
        // they share a row and the one at x 100 leads; one at y 80 comes after both.
        if (std::fabs(a.at.y - b.at.y) > kRowTolerance) return a.at.y > b.at.y;
        return a.at.x < b.at.x;
    });
    std::vector<Button*> out;
    for (const Placed& p : found) out.push_back(p.button);
    return out;
}

void UiSystem::focusButton(Button* button) {
    // Focusing the same button again keeps its ring, but builds a new one if the ring has gone.
    if (button == focusedButton_.get() && (ring_ || !button)) return;
    if (GameObject* old = ring_.get()) GameObject::destroy(old);
    ring_.reset();
    focusedButton_ = Ref<Button>(button);
    if (!button) return;
    // A frame around the button, drawn over it and catching no taps.
    Vec2 size = Rect::sizeOf(button->gameObject());
    // The margin is added on both sides: a 200 by 80 button gets a 220 by 100 frame.
    Vec2 outer{size.x + 2 * kRingMargin, size.y + 2 * kRingMargin};
    GameObject* ring = GameObject::create(kFocusRingName, button->gameObject());
    ring->addComponent<Rect>()->size = outer;
    addBar(ring, "top", {0, 0.5f}, {outer.x, kRingThickness});
    addBar(ring, "bottom", {0, -0.5f}, {outer.x, kRingThickness});
    addBar(ring, "left", {-0.5f, 0}, {kRingThickness, outer.y});
    addBar(ring, "right", {0.5f, 0}, {kRingThickness, outer.y});
    ring_ = Ref<GameObject>(ring);
}

void UiSystem::moveFocus(int step) {
    std::vector<Button*> list = reachableButtons();
    if (list.empty()) {
        focusButton(nullptr);
        return;
    }
    auto at = std::find(list.begin(), list.end(), focusedButton_.get());
    int n = static_cast<int>(list.size());
    int i;
    // With no reachable focus, a forward step starts at the first button and a backward step at
    // the last. Otherwise the index wraps; adding n is needed because % keeps the sign: with 4
    // buttons, stepping back from 0 gives (-1 + 4) % 4 = 3.
    if (at == list.end())
        i = step >= 0 ? 0 : n - 1;
    else
        i = ((static_cast<int>(at - list.begin()) + step) % n + n) % n;
    focusButton(list[static_cast<size_t>(i)]);
}

bool UiSystem::pressNamed(const std::vector<std::string>& names) {
    if (names.empty()) return false;
    std::vector<Button*> list = reachableButtons();
    // The order of the names is the priority: a button with an earlier name wins over one placed
    // higher on the screen.
    for (const std::string& name : names)
        for (Button* b : list)
            if (b->gameObject()->name() == name) {
                // Returning at once limits a call to one press and leaves the list unused after
                // the click, whose handlers may change the interface.
                b->click();
                return true;
            }
    return false;
}

bool UiSystem::pressFocusedOrDefault() {
    Button* b = focusedButton_.get();
    std::vector<Button*> list = reachableButtons();
    // A focused button that is covered or hidden is not pressed; the confirm names are tried
    // instead.
    if (b && std::find(list.begin(), list.end(), b) != list.end()) {
        b->click();
        return true;
    }
    return pressNamed(roles.confirm);
}

// The ring follows its button out: when the button goes, hides or is covered, the focus goes too.
void UiSystem::keepRingOnFocus() {
    Button* b = focusedButton_.get();
    if (!b && !ring_) return;
    // The list needs a hit test per candidate button, so it is built only while a button holds the
    // focus.
    std::vector<Button*> list = b ? reachableButtons() : std::vector<Button*>{};
    if (!b || std::find(list.begin(), list.end(), b) == list.end()) focusButton(nullptr);
}

void UiSystem::applyKeys(const InputState& in, bool hasFocus) {
    // True only in the call where the window goes from focused to unfocused, so a window left in
    // the background does not press pause repeatedly.
    bool focusLost = hadWindowFocus_ && !hasFocus;
    hadWindowFocus_ = hasFocus;
    // Runs before the keys are read, so that a step starts from a button that can still be
    // reached.
    keepRingOnFocus();
    bool done = false;
    // While a text field has the focus, these keys do not move the ring or press buttons.
    if (in.uiKeys && !focusedField()) {
        if (in.action(InputAction::FocusNext)) moveFocus(1);
        if (in.action(InputAction::FocusPrev)) moveFocus(-1);
        if (in.action(InputAction::Confirm)) done = pressFocusedOrDefault();
        if (!done && in.action(InputAction::Back)) done = pressNamed(roles.back);
    }
    // Outside the check above, so pause also works during text entry. `done` keeps one call from
    // pressing a second button after confirm or back.
    if (!done && (in.action(InputAction::Pause) || focusLost)) pressNamed(roles.pause);
}

}  // namespace bw
