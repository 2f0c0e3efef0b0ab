/*
 * Scrolls a content node inside a viewport, by dragging, by its own momentum and by a spring at
 * the ends. Positions and bounds are measured in the viewport's own space, and setContentPosition
 * converts a move back into the content's parent space. beginDrag records the starting points that
 * dragTo measures from, and endDrag leaves the speed for update to carry on. Each update lays out
 * the children first, then moves the content if it is not held, and while it is held measures the
 * speed a release will start with.
 */
#include "platform/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Rect.h"

namespace bw {
namespace {

// How far a drag past an end shows: it grows ever slower, never past the viewport's size.
float rubberBand(float over, float viewSize) {
    // An empty viewport would otherwise mean a division by zero.
    if (viewSize <= 0) return 0;
    // In a viewport of 400, a pull of 100 shows as about 48 and one of 400 as about 142.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring from `current` towards `target` over about `smoothTime` seconds.
float smoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps omega finite when the time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime, x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True once out is past target as seen from current: going from 0 to 10 at 10.3, or from 10 to
    // 0 at -0.3.
    if ((target - current > 0) == (out > target)) {  // never overshoot
        out = target;
        speed = 0;
    }
    return out;
}

// An unknown word returns false and leaves out as it was, so the earlier setting stands.
bool parseMovement(const std::string& s, ScrollList::Movement& out) {
    if (s == "elastic")
        out = ScrollList::Movement::Elastic;
    else if (s == "clamped")
        out = ScrollList::Movement::Clamped;
    else if (s == "unrestricted")
        out = ScrollList::Movement::Unrestricted;
    else
        return false;
    return true;
}

bool parseLayout(const std::string& s, ScrollList::Layout& out) {
    if (s == "none")
        out = ScrollList::Layout::None;
    else if (s == "vertical")
        out = ScrollList::Layout::Vertical;
    else if (s == "horizontal")
        out = ScrollList::Layout::Horizontal;
    else
        return false;
    return true;
}

Affine2 inverseOf(const Affine2& m) {
    Affine2 inv;
    m.inverse(inv);  // a squashed viewport leaves the identity: nothing sensible scrolls then
    return inv;
}

}  // namespace

void ScrollList::describe(Fields<ScrollList>& f) {
    f.ref("content", &ScrollList::content);
    f.add("horizontal", &ScrollList::horizontal).add("vertical", &ScrollList::vertical);
    f.custom("movement", [](ScrollList& s, const Json& j, BindContext&) {
        return j.is_string() && parseMovement(j.get<std::string>(), s.movement);
    });
    f.add("elasticity", &ScrollList::elasticity).add("inertia", &ScrollList::inertia);
    f.add("decelerationRate", &ScrollList::decelerationRate);
    f.custom("layout", [](ScrollList& s, const Json& j, BindContext&) {
        return j.is_string() && parseLayout(j.get<std::string>(), s.layout);
    });
    f.add("spacing", &ScrollList::spacing).add("padding", &ScrollList::padding);
}

GameObject* ScrollList::contentNode() const {
    // Content that is set but destroyed gives null; the first child is used only when none is set.
    if (GameObject* c = content.get()) return c->isDestroyed() ? nullptr : c;
    GameObject* o = gameObject();
    return o && o->childCount() > 0 && !o->child(0)->isDestroyed() ? o->child(0) : nullptr;
}

Affine2 ScrollList::viewFromCanvas() const { return inverseOf(Rect::canvasMatrixOf(gameObject())); }

ScrollList::Bounds ScrollList::viewBounds() const {
    Vec2 half = Rect::sizeOf(gameObject()) * 0.5f;
    return {half * -1.0f, half};
}

ScrollList::Bounds ScrollList::contentBounds() const {
    GameObject* c = contentNode();
    if (!c) return viewBounds();
    Affine2 m = viewFromCanvas() * Rect::canvasMatrixOf(c);
    Vec2 half = Rect::sizeOf(c) * 0.5f;
    Vec2 centre{m.tx, m.ty};
    // Half the upright box around the content, which may be turned or scaled against the viewport;
    // the absolute values keep a mirrored axis from shrinking it.
    Vec2 ext{std::fabs(m.a * half.x) + std::fabs(m.c * half.y), std::fabs(m.b * half.x) + std::fabs(m.d * half.y)};
    // Content smaller than the viewport counts as viewport-sized, grown away from its pivot,
    // so a short list rests against its start rather than anywhere inside.
    Vec2 view = Rect::sizeOf(gameObject());
    const Rect* r = c->getComponent<Rect>();
    Vec2 pivot = r ? r->pivot : Vec2{0, 0};
    if (2 * ext.x < view.x) {
        centre.x -= (view.x - 2 * ext.x) * pivot.x;
        ext.x = view.x * 0.5f;
    }
    // With a view 400 high, content 100 high and pivot.y 0.5, the centre drops by 150 and the half
    // height becomes 200, so the top edge stays where it was.
    if (2 * ext.y < view.y) {
        centre.y -= (view.y - 2 * ext.y) * pivot.y;
        ext.y = view.y * 0.5f;
    }
    return {centre - ext, centre + ext};
}

// The correction that brings the content back over the viewport once it has moved by delta; zero
// when no gap shows. If the view's top is at 200 and the content's would be at 180, off.y is 20.
// contentBounds is at least as large as the view, so an axis has a gap on one side at most.
Vec2 ScrollList::offsetAfter(Vec2 delta) const {
    Vec2 off{0, 0};
    if (movement == Movement::Unrestricted || !contentNode()) return off;
    Bounds v = viewBounds(), c = contentBounds();
    Vec2 lo = c.lo + delta, hi = c.hi + delta;
    if (horizontal) {
        if (lo.x > v.lo.x)
            off.x = v.lo.x - lo.x;
        else if (hi.x < v.hi.x)
            off.x = v.hi.x - hi.x;
    }
    if (vertical) {
        if (hi.y < v.hi.y)
            off.y = v.hi.y - hi.y;
        else if (lo.y > v.lo.y)
            off.y = v.lo.y - lo.y;
    }
    return off;
}

Vec2 ScrollList::contentPosition() const {
    GameObject* c = contentNode();
    if (!c) return {0, 0};
    return (viewFromCanvas() * Rect::canvasMatrixOf(c)).apply({0, 0});
}

void ScrollList::setContentPosition(Vec2 viewPosition) {
    GameObject* c = contentNode();
    if (!c) return;
    Vec2 delta = viewPosition - contentPosition();
    if (delta.x == 0 && delta.y == 0) return;
    // The move happens in the content's parent space, which may be scaled or turned against the viewport.
    Affine2 parentToView = viewFromCanvas() * Rect::canvasMatrixOf(c->parent());
    // delta is a direction, not a point, so the parent's offset must not be added to it.
    parentToView.tx = parentToView.ty = 0;
    Vec2 local = inverseOf(parentToView).apply(delta);
    Vec3 p = c->transform().localPosition();
    c->transform().setLocalPosition({p.x + local.x, p.y + local.y, p.z});
}

Vec2 ScrollList::allowedAxes(Vec2 v) const { return {horizontal ? v.x : 0, vertical ? v.y : 0}; }

// The real size as seen in the viewport, without the padding out to viewport size that
// contentBounds applies.
Vec2 ScrollList::contentSize() const {
    GameObject* c = contentNode();
    if (!c) return {0, 0};
    Affine2 m = viewFromCanvas() * Rect::canvasMatrixOf(c);
    Vec2 half = Rect::sizeOf(c) * 0.5f;
    return {2 * (std::fabs(m.a * half.x) + std::fabs(m.c * half.y)),
            2 * (std::fabs(m.b * half.x) + std::fabs(m.d * half.y))};
}

void ScrollList::setContentSize(Vec2 size) {
    GameObject* c = contentNode();
    if (!c) return;
    Rect* r = c->getComponent<Rect>();
    if (!r) r = c->addComponent<Rect>();
    // A stretched Rect stores only the difference from its parent: 1000 wanted in a parent of 400
    // stores 600.
    r->size = r->stretch ? size - Rect::sizeOf(c->parent()) : size;
}

// Takes two passes, because the slots are counted from the content's edge and that edge is known
// only once the total is. Hidden children take no slot, so the rest close up.
void ScrollList::layoutNow() {
    GameObject* c = contentNode();
    if (!c || layout == Layout::None) return;
    const bool down = layout == Layout::Vertical;
    auto extentOf = [&](const GameObject* ch) {
        Vec2 s = Rect::sizeOf(ch);
        Vec3 k = ch->transform().localScale();
        return down ? std::fabs(s.y * k.y) : std::fabs(s.x * k.x);
    };
    float total = padding * 2;
    int placed = 0;
    for (auto& ch : c->children()) {
        if (!ch->activeSelf() || ch->isDestroyed()) continue;
        // Spacing goes between children only: three of 100 with spacing 10 and padding 20 make
        // 360.
        total += extentOf(ch.get()) + (placed++ ? spacing : 0);
    }
    Vec2 size = Rect::sizeOf(c);
    if (down)
        size.y = total;
    else
        size.x = total;
    setContentSize(size);
    size = Rect::sizeOf(c);
    float cursor = padding;
    for (auto& ch : c->children()) {
        if (!ch->activeSelf() || ch->isDestroyed()) continue;
        const Rect* r = ch->getComponent<Rect>();
        Vec2 anchor = r ? r->anchor : Vec2{0, 0}, pivot = r ? r->pivot : Vec2{0, 0};
        Vec2 own = Rect::sizeOf(ch.get());
        Vec3 k = ch->transform().localScale(), p = ch->transform().localPosition();
        // In content 360 high with padding 20, the first child of 100 has its slot centre at 180 -
        // 20 - 50 = 110. With anchor.y and pivot.y both 0.5 its position becomes 110 - 180 + 50 =
        // -20, its top edge 20 below the content's top.
        float extent = extentOf(ch.get());
        // Centre the child on its slot, then undo where its anchor and pivot would put it.
        if (down)
            p.y = size.y * 0.5f - cursor - extent * 0.5f - anchor.y * size.y + k.y * pivot.y * own.y;
        else
            p.x = -size.x * 0.5f + cursor + extent * 0.5f - anchor.x * size.x + k.x * pivot.x * own.x;
        ch->transform().setLocalPosition(p);
        cursor += extent + spacing;
    }
}

// x runs from 0 at the left end to 1 at the right, y from 0 at the bottom to 1 at the top. An
// elastic pull past an end gives values outside that range.
Vec2 ScrollList::normalizedPosition() const {
    Vec2 out{0, 1};
    if (!contentNode()) return out;
    Bounds v = viewBounds(), c = contentBounds();
    float hiddenX = (c.hi.x - c.lo.x) - (v.hi.x - v.lo.x), hiddenY = (c.hi.y - c.lo.y) - (v.hi.y - v.lo.y);
    const float eps = 1e-3f;
    // With nothing hidden there is no length to divide by, so the answer is one end or the other.
    out.x = hiddenX > eps ? (v.lo.x - c.lo.x) / hiddenX : (v.lo.x > c.lo.x + eps ? 1.0f : 0.0f);
    out.y = hiddenY > eps ? (v.lo.y - c.lo.y) / hiddenY : (v.lo.y > c.lo.y + eps ? 1.0f : 0.0f);
    if (hiddenY <= eps && std::fabs(v.lo.y - c.lo.y) <= eps) out.y = 1;  // a list that fits rests at its top
    return out;
}

void ScrollList::setNormalizedPosition(Vec2 p) {
    if (!contentNode()) return;
    p = {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
    Bounds v = viewBounds(), c = contentBounds();
    Vec2 hidden{(c.hi.x - c.lo.x) - (v.hi.x - v.lo.x), (c.hi.y - c.lo.y) - (v.hi.y - v.lo.y)};
    // With 600 hidden and the view's bottom at -200, p.y = 1 puts the content's bottom at -800,
    // which lines up the tops.
    Vec2 wantLo{v.lo.x - p.x * hidden.x, v.lo.y - p.y * hidden.y};
    Vec2 delta = allowedAxes(wantLo - c.lo);
    setContentPosition(contentPosition() + delta);
    velocity_ = {0, 0};
    // Forgetting the last position keeps update from reading this jump as the speed of a drag.
    hasPrevious_ = false;
}

void ScrollList::beginDrag(Vec2 canvasPoint) {
    if (!contentNode() || !isActiveAndEnabled()) return;
    // Laying out can resize the content and so shift its centre, which must happen before
    // contentStart_ is taken.
    layoutNow();
    dragging_ = true;
    // Taking hold of a gliding list stops it.
    velocity_ = {0, 0};
    pointerStart_ = viewFromCanvas().apply(canvasPoint);
    contentStart_ = contentPosition();
}

void ScrollList::dragTo(Vec2 canvasPoint) {
    if (!dragging_ || !contentNode()) return;
    Vec2 pointer = viewFromCanvas().apply(canvasPoint);
    // Measured from the start of the drag rather than from the last move, so the rubber band does
    // not compound and rounding does not add up.
    Vec2 position = contentStart_ + allowedAxes(pointer - pointerStart_);
    Vec2 off = offsetAfter(position - contentPosition());
    position = position + off;
    if (movement == Movement::Elastic) {
        Bounds v = viewBounds();
        // position is at the end by now, and part of the pull is given back: 100 past the end of a
        // 400 view has off -100 and comes to rest about 48 past it.
        if (off.x != 0) position.x -= rubberBand(off.x, v.hi.x - v.lo.x);
        if (off.y != 0) position.y -= rubberBand(off.y, v.hi.y - v.lo.y);
    }
    setContentPosition(position);
}

void ScrollList::endDrag() { dragging_ = false; }

void ScrollList::onDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
    hasPrevious_ = false;
}

void ScrollList::update(float) {
    layoutNow();
    if (!contentNode()) return;
    // Interface motion keeps going while the game is paused.
    float dt = Time::unscaledDeltaTime();
    // Nothing moves in a zero-length frame, and the speed below divides by dt.
    if (dt <= 0) return;
    Vec2 off = offsetAfter({0, 0});
    Vec2 pos = contentPosition();
    if (!dragging_ && (off.x != 0 || off.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
        float* axisPos[2] = {&pos.x, &pos.y};
        float* axisSpeed[2] = {&velocity_.x, &velocity_.y};
        const float axisOff[2] = {off.x, off.y};
        const bool enabled[2] = {horizontal, vertical};
        for (int a = 0; a < 2; ++a) {
            float& p = *axisPos[a];
            float& v = *axisSpeed[a];
            // A switched-off axis must not keep a speed that would run on when it is switched on
            // again.
            if (!enabled[a]) {
                v = 0;
            } else if (movement == Movement::Elastic && axisOff[a] != 0) {
                // The spring keeps its own speed until it settles, so it lands on the end
                // instead of creeping towards it.
                float target = p + axisOff[a];
                p = smoothDamp(p, target, v, elasticity, dt);
                if (std::fabs(target - p) < 0.01f) {
                    p = target;
                    v = 0;
                }
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, whatever the frame
                // rate: at 0.1, a speed of 1000 falls to 100 in one step or in sixty.
                v *= std::pow(decelerationRate, dt);
                // The decay alone never reaches zero, so a crawl below one unit per second is
                // ended here.
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        // Corrected before it is written, so clamped content never shows past its end.
        if (movement == Movement::Clamped) pos = pos + offsetAfter(pos - contentPosition());
        setContentPosition(pos);
        pos = contentPosition();
    }
    if (dragging_ && inertia && hasPrevious_) {
        Vec2 now = (pos - previous_) * (1 / dt);
        // Blending smooths out uneven pointer moves: at 60 frames a second each frame counts for a
        // sixth, and from 0.1 seconds up it replaces the old speed. Holding still lets the speed
        // fade, so a late release does not fling the list.
        float k = std::min(1.0f, dt * 10);
        velocity_ = velocity_ + (now - velocity_) * k;
    }
    // Recorded on frames without a drag too, so the first frame of a drag has a position to
    // measure from.
    previous_ = pos;
    hasPrevious_ = true;
}

}  // namespace bw
