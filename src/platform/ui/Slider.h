// A value in [minValue, maxValue] picked along a track. The track is the
// handle's parent rectangle (else the fill's parent, else the slider's own);
// pressing on it puts the value under the pointer, dragging follows the
// pointer, and grabbing the handle itself keeps the handle under the finger
// instead of jumping. The fill grows from the track's start to the value (by
// its Image's fill amount when it has a fill method, else by its Rect's
// size); the handle is anchored at the value. With `wholeNumbers` the value
// snaps to integers. onValueChanged runs whenever the value changes, from the
// pointer or from setValue.
//
// Template: {"type": "Slider", "fill": "Fill Area/Fill", "handle": "Handle Area/Handle",
//   "minValue": 0, "maxValue": 1, "value": 0.5, "wholeNumbers": false,
//   "direction": "leftToRight", "interactable": true}
#pragma once
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiEvent.h"

namespace bw {

class Slider : public Component {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    static void describe(Fields<Slider>& f);

    Ref<GameObject> fill;
    Ref<GameObject> handle;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    bool interactable = true;
    // Handlers of a value change, given the new value.
    UiEvent<float> onValueChanged{"Slider.onValueChanged"};

    float value() const { return value_; }
    // Sets the value (clamped to the range, snapped when whole numbers); notifies when it changed.
    void setValue(float v);
    // The same without notifying (for screens that show a stored setting).
    void setValueWithoutNotify(float v);
    // The value's place in the range, 0..1 (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float t);

    // Pointer, from the interface's pointer dispatch (canvas points). `pressed` is the node hit.
    void pointerDown(Vec2 canvasPoint, const GameObject* pressed);
    void pointerDrag(Vec2 canvasPoint);
    void pointerUp() { dragging_ = false; }
    bool isDragging() const { return dragging_; }

    void awake() override;
    void update(float dt) override;

private:
    float clampValue(float v) const;
    bool axisIsVertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    GameObject* track() const;
    // The pointer's place along the track, 0..1 from the track's start (not clamped).
    float along(Vec2 canvasPoint) const;
    void set(float v, bool notify);
    void refreshVisuals();

    float value_ = 0;
    bool dragging_ = false;
    float grabOffset_ = 0;  // handle centre minus pointer, in track fractions
};

}  // namespace bw
