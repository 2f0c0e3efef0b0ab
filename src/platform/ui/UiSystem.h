// Pointer and keyboard dispatch for the interface. A press goes to the
// topmost raycast target under the pointer (canvases by `order`, highest
// first; within a canvas the reverse of drawing order; what a scroll list
// clips away is not hit). Then:
// - a Slider on that node or a parent takes the press and follows the pointer;
// - otherwise the Button on the node or its nearest parent is remembered and
//   releasing over the same button clicks it, and an InputField there gets the
//   focus when released over it;
// - once the pointer has moved more than kDragThreshold layout units, an
//   enclosing ScrollList that scrolls along the movement (else the nearest)
//   takes over: it scrolls with the pointer and the press clicks nothing.
// A target without a button swallows the press, which is how touch blockers
// work. A press outside the focused input field ends its editing.
// Raycast targets are nodes with an enabled Graphic whose raycastTarget is
// on, or with an enabled Button or ScrollList (its Rect is its hit area).
//
// Typed text and the keys that edit it are queued (by the window back end, or
// by tests through typeText / pressKey) and go to the focused field each frame.
//
// Keys and controllers (the input's actions, UiKeys.cpp) reach the buttons a
// tap could reach now, so a pop-up's cover keeps the screen under it out:
// FocusNext / FocusPrev move a visible focus ring through them in reading
// order, Confirm clicks the focused one (else the first named in
// roles.confirm), Back clicks the first named in roles.back; Pause, and the
// window losing the focus, click the first named in roles.pause. While the
// input's uiKeys is off (a run is being steered) only Pause and the focus
// loss act. A pointer press drops the key focus.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace bw {

class Button;
class GameObject;
class InputField;
class Scene;
class ScrollList;
class Slider;

class UiSystem : public EngineSystem {
public:
    enum class Key { Backspace, Enter };
    // Movement (layout units) after which a press turns into a scroll-list drag.
    static constexpr float kDragThreshold = 10.0f;

    // Handles this frame's pointer (release, move, press), then the queued keyboard input.
    void tick(float dt) override;

    // The system installed on the live engine, or null.
    static UiSystem* current();
    // The topmost raycast target at a canvas point, or null.
    static GameObject* targetAt(const Scene& scene, Vec2 canvasPoint);
    // The topmost raycast target under a pointer position (pixels, bottom-left origin) on the live engine.
    static GameObject* targetAtPixel(Vec2 pixel);
    // Whether the pointer is over a raycast target now (so game input under the interface is ignored).
    static bool pointerOverUi();

    // The button the current press started on, while it is held and has not become a drag.
    Button* pressedButton() const { return pressed_.get(); }
    // The scroll list being dragged, or null.
    ScrollList* draggedList() const { return dragging_.get(); }

    // Queues typed text (UTF-8) for the focused input field.
    void typeText(const std::string& utf8);
    // Queues an editing key for the focused input field.
    void pressKey(Key key);
    // The input field that has the focus, or null.
    InputField* focusedField() const { return focused_.get(); }
    // Called by InputField: `field` takes the focus, ending the previous field's editing.
    void focus(InputField* field);
    // Called by InputField: drops the focus when `field` has it.
    void unfocus(InputField* field);

    // --- Keys and controllers (UiKeys.cpp) ---
    // Node names of the game's buttons by what they do, earlier names first.
    struct ButtonRoles {
        std::vector<std::string> confirm, back, pause;
    };
    ButtonRoles roles;
    // The live buttons a tap on their centre would click now, top row first, left to right.
    std::vector<Button*> reachableButtons() const;
    // The button with the key focus, or null.
    Button* focusedButton() const { return focusedButton_.get(); }
    // Puts the key focus (and its ring) on `button`; null drops it.
    void focusButton(Button* button);
    // Moves the key focus `step` places through reachableButtons, wrapping around.
    void moveFocus(int step);
    // Clicks the focused button, else the first reachable one named in roles.confirm.
    bool pressFocusedOrDefault();
    // Clicks the first reachable button named in `names`; false when none is.
    bool pressNamed(const std::vector<std::string>& names);
    // The ring drawn around the focused button, or null.
    GameObject* focusRing() const { return ring_.get(); }
    static constexpr const char* kFocusRingName = "FocusRing";

private:
    struct Typed {
        bool isKey;
        Key key;
        std::string text;
    };
    void press(Vec2 canvasPoint);
    void move(Vec2 canvasPoint);
    void release(Vec2 canvasPoint);
    void startDrag(Vec2 canvasPoint);
    void applyTyping();
    void applyKeys(const InputState& in, bool hasFocus);
    void keepRingOnFocus();

    Ref<Button> pressed_;
    Ref<InputField> pressedField_;
    Ref<GameObject> pressTarget_;
    Ref<Slider> slider_;
    Ref<ScrollList> dragging_;
    Ref<InputField> focused_;
    Vec2 pressPoint_{0, 0};
    bool pressing_ = false;
    std::vector<Typed> typed_;
    Ref<Button> focusedButton_;
    Ref<GameObject> ring_;
    bool hadWindowFocus_ = true;
};

// Adds the interface's pointer dispatch to the engine as an owned system (once).
void installEngineUi(Engine& engine);

}  // namespace bw
