// A scroll view. The node's Rect is the viewport: it clips everything below
// it (drawing and pointer hits) and catches drags, which move the `content`
// node inside it. Moving the content is scrolling: code may set the
// content's local position directly, or the normalized position.
//
// The content is usually anchored and pivoted at the viewport's top-left
// corner (anchor and pivot (-0.5, 0.5)), so local position (0, 0) shows its
// start and a horizontal list of 236-wide items shows item i first at x = -236 i.
//
// With `layout` "vertical" the content's active children are stacked top to
// bottom (horizontal: left to right) `spacing` apart inside `padding`, and the
// content's height (width) becomes their extent; with "none" the content's
// own Rect size is its size. A drag keeps speed after release (`inertia`,
// losing all but `decelerationRate` of it per second) and, with movement
// "elastic", can pull the content past its ends, which then springs back
// within `elasticity` seconds. "clamped" never passes the ends.
//
// Template: {"type": "ScrollList", "content": "Content", "horizontal": false,
//   "vertical": true, "movement": "elastic", "elasticity": 0.1, "inertia": true,
//   "decelerationRate": 0.135, "layout": "vertical", "spacing": 10, "padding": 0}
#pragma once
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Affine2.h"

namespace bw {

class ScrollList : public Component {
public:
    enum class Movement { Elastic, Clamped, Unrestricted };
    enum class Layout { None, Vertical, Horizontal };
    static void describe(Fields<ScrollList>& f);

    Ref<GameObject> content;  // when unset, the node's first child
    bool horizontal = false;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Layout layout = Layout::None;
    float spacing = 0;
    float padding = 0;

    // The node that scrolls, or null.
    GameObject* contentNode() const;
    // The content's size in the viewport (layout units, scale applied).
    Vec2 contentSize() const;
    // Sets the content's Rect size (for layout "none").
    void setContentSize(Vec2 size);
    // Stacks the content's children now (it is also done every frame).
    void layoutNow();

    // Where the view is in the content, per axis 0..1: x 0 = left end, y 1 = top end.
    // An axis whose content fits the viewport reads 0 (x) or 1 (y) when at rest.
    Vec2 normalizedPosition() const;
    // Moves the content to a normalized position (each axis clamped to 0..1) and stops it.
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
    void setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }
    // The content's speed (layout units per second in the viewport).
    Vec2 velocity() const { return velocity_; }
    // Stops any glide or spring at once.
    void stopMovement() { velocity_ = {0, 0}; }
    bool isDragging() const { return dragging_; }

    // Pointer drag, driven by the interface's pointer dispatch (canvas points).
    void beginDrag(Vec2 canvasPoint);
    void dragTo(Vec2 canvasPoint);
    void endDrag();

    void update(float dt) override;
    void onDisable() override;

private:
    struct Bounds {
        Vec2 lo, hi;
    };
    // The viewport's own space and the content's place in it.
    Bounds viewBounds() const;
    Bounds contentBounds() const;
    Affine2 viewFromCanvas() const;
    // How far the content must move (in the viewport) for its edges to cover the viewport, after moving by `delta`.
    Vec2 offsetAfter(Vec2 delta) const;
    // The content's position seen in the viewport, and setting it back through its parent's space.
    Vec2 contentPosition() const;
    void setContentPosition(Vec2 viewPosition);
    Vec2 allowedAxes(Vec2 v) const;

    bool dragging_ = false;
    Vec2 velocity_{0, 0};
    Vec2 pointerStart_{0, 0};  // in the viewport
    Vec2 contentStart_{0, 0};  // in the viewport
    Vec2 previous_{0, 0};
    bool hasPrevious_ = false;
};

}  // namespace bw
