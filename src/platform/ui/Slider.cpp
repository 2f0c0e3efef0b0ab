/*
 * Maps pointer positions along a track to a number in a range, and places a fill and a handle to
 * show that number. A press or drag becomes a track fraction in along, then a value in
 * setNormalizedValue, and set clamps it, stores it, redraws and lastly tells the listeners if it
 * changed. The visuals are derived from the stored value alone, so they can be rebuilt at any
 * time. A drag has effect only between an accepted pointerDown and pointerUp.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"

namespace bw {
namespace {

bool parseDirection(const std::string& s, Slider::Direction& out) {
    if (s == "leftToRight")
        out = Slider::Direction::LeftToRight;
    else if (s == "rightToLeft")
        out = Slider::Direction::RightToLeft;
    else if (s == "bottomToTop")
        out = Slider::Direction::BottomToTop;
    else if (s == "topToBottom")
        out = Slider::Direction::TopToBottom;
    else
        return false;
    return true;
}

bool isWithin(const GameObject* node, const GameObject* ancestor) {
    for (const GameObject* o = node; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

void Slider::describe(Fields<Slider>& f) {
    f.ref("fill", &Slider::fill).ref("handle", &Slider::handle);
    f.add("minValue", &Slider::minValue).add("maxValue", &Slider::maxValue);
    f.add("wholeNumbers", &Slider::wholeNumbers).add("interactable", &Slider::interactable);
    f.custom("value", [](Slider& s, const Json& j, BindContext&) { return fromJson(j, s.value_); });
    f.custom("direction", [](Slider& s, const Json& j, BindContext&) {
        return j.is_string() && parseDirection(j.get<std::string>(), s.direction);
    });
}

float Slider::clampValue(float v) const {
    if (!std::isfinite(v)) v = minValue;
    // The two limits may be given in either order, but std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // Rounding can leave a fractional range, so the result is held to the integers inside it: with
    // 0..2.6, 2.6 rounds to 3 and comes back to 2.
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    bool changed = v != value_;
    value_ = v;
    refreshVisuals();
    // Handlers run last, so value() already gives them the new number, and a handler that sets the
    // same value again causes no further call.
    if (changed && notify) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // A descending range works too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

GameObject* Slider::track() const {
    // The pointer must be measured in the same rectangle that the handle is anchored in, so the
    // handle's parent comes first.
    if (GameObject* h = handle.get(); h && h->parent()) return h->parent();
    if (GameObject* f = fill.get(); f && f->parent()) return f->parent();
    return gameObject();
}

float Slider::along(Vec2 canvasPoint) const {
    GameObject* t = track();
    Affine2 inv;
    if (!Rect::canvasMatrixOf(t).inverse(inv)) return normalizedValue();
    Vec2 local = inv.apply(canvasPoint);
    Vec2 size = Rect::sizeOf(t);
    float length = axisIsVertical() ? size.y : size.x;
    if (length <= 0) return normalizedValue();
    // Local 0 counts as the middle of the track: on a length of 200, local 50 gives 0.75, or 0.25
    // when reversed.
    float u = (axisIsVertical() ? local.y : local.x) / length + 0.5f;
    return reversed() ? 1 - u : u;
}

void Slider::pointerDown(Vec2 canvasPoint, const GameObject* pressed) {
    if (!interactable || !isActiveAndEnabled()) return;
    dragging_ = true;
    grabOffset_ = 0;
    GameObject* h = handle.get();
    if (h && pressed && isWithin(pressed, h)) {
        // The gap is kept for the whole drag: value 0.5 grabbed at 0.47 stores 0.03, so a pointer
        // at 0.60 later gives 0.63.
        grabOffset_ = normalizedValue() - along(canvasPoint);
        return;  // grabbing the handle does not move it
    }
    setNormalizedValue(along(canvasPoint));
}

void Slider::pointerDrag(Vec2 canvasPoint) {
    if (!dragging_ || !interactable) return;
    setNormalizedValue(along(canvasPoint) + grabOffset_);
}

void Slider::awake() {
    // The template's value is stored unclamped, since the limits may be read after it; this brings
    // it into range without notifying.
    value_ = clampValue(value_);
    refreshVisuals();
}

void Slider::update(float) { refreshVisuals(); }

void Slider::refreshVisuals() {
    float t = normalizedValue();
    bool vertical = axisIsVertical();
    float start = reversed() ? 0.5f : -0.5f;  // the track's start, as an anchor
    if (GameObject* f = fill.get()) {
        Image* im = f->getComponent<Image>();
        if (im && im->fillMethod != Image::FillMethod::None) {
            im->fillAmount = t;
        } else if (Rect* r = f->getComponent<Rect>()) {
            Vec2 parent = Rect::sizeOf(f->parent());
            Vec3 p = f->transform().localPosition();
            r->stretch = false;
            if (vertical) {
                // Anchor and pivot share the starting edge, so a change of size moves only the far
                // end. Only the position along the track is zeroed; an offset across it survives.
                r->anchor.y = r->pivot.y = start;
                r->size.y = parent.y * t;
                p.y = 0;
            } else {
                r->anchor.x = r->pivot.x = start;
                r->size.x = parent.x * t;
                p.x = 0;
            }
            f->transform().setLocalPosition(p);
        }
    }
    if (GameObject* h = handle.get()) {
        Rect* r = h->getComponent<Rect>();
        if (!r) r = h->addComponent<Rect>();
        // Anchors run from -0.5 to 0.5, so t = 0.25 gives -0.25, or 0.25 when reversed.
        float a = reversed() ? 0.5f - t : t - 0.5f;
        Vec3 p = h->transform().localPosition();
        if (vertical) {
            r->anchor.y = a;
            p.y = 0;
        } else {
            r->anchor.x = a;
            p.x = 0;
        }
        h->transform().setLocalPosition(p);
    }
}

}  // namespace bw
