/*
 * Checks the numbers behind the layout: screen and canvas coordinates, anchors, nested scale,
 * stretch, rotation, and the JSON fields that feed the components. The canvas is 1560 units high
 * on each screen tested and its width follows the screen's shape, with the origin in the centre
 * and y pointing up. Scenes are built from JSON, and the static Rect and Canvas functions are then
 * asked for sizes, centres and hits. Tests that depend on the screen make a new engine of that
 * size first.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace bw::test {
namespace {

using Layout = UiFixture;

// Allows a thousandth of a unit for float rounding. Both axes are checked even if the first is
// off, and the text names the case in the message.
void expectNear(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

// One scale, 1560 / height, serves both axes: 1080 x 1920 gives 1080 * 1560 / 1920 = 877.5 units
// across, and 720 x 1800 gives 624.
TEST_F(Layout, ScreenToCanvasScalesByHeightOnEveryScreenShape) {
    struct Case {
        int w, h;
        float layoutWidth;
    } cases[] = {{720, 1560, 720}, {1080, 1920, 877.5f}, {720, 1800, 624}, {1440, 3120, 720}};
    for (const Case& c : cases) {
        // Has to come before the Canvas calls, which answer for the engine's current screen size.
        makeEngine(c.w, c.h);
        std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
        expectNear(Canvas::layoutSize(), {c.layoutWidth, 1560}, what);
        expectNear(Canvas::screenToCanvas({W / 2, H / 2}), {0, 0}, what + " centre");
        expectNear(Canvas::screenToCanvas({0, 0}), {-c.layoutWidth / 2, -780}, what + " bottom-left");
        expectNear(Canvas::screenToCanvas({W, H}), {c.layoutWidth / 2, 780}, what + " top-right");
        // The point lies off centre by a different share on each axis, so a swapped or mirrored
        // axis would show, which the centre could not reveal.
        expectNear(Canvas::canvasToScreen(Canvas::screenToCanvas({W * 0.3f, H * 0.8f})), {W * 0.3f, H * 0.8f},
                   what + " round trip");
        EXPECT_FLOAT_EQ(Canvas::unitsPerPixel(), 1560 / H) << what;
    }
}

TEST_F(Layout, AnchorsFollowTheScreenEdges) {
    // An anchor is a share of the parent's size measured from its centre, and the position is
    // added to it. On the 720-wide screen -0.5 * 720 + 100 = -260, on the wider one -0.5 * 877.5 +
    // 100 = -338.75. The height stays 1560, so y is the same on both: 0.5 * 1560 - 50 = 730.
    struct Case {
        float ax, ay, px, py;
        Vec2 at720, at1080;  // centre on a 720x1560 and a 1080x1920 screen (877.5 units wide)
    } cases[] = {
        {0, 0.5f, 0, -50, {0, 730}, {0, 730}},
        {-0.5f, -0.5f, 100, 50, {-260, -730}, {-338.75f, -730}},
        {0.5f, 0, -60, 0, {300, 0}, {378.75f, 0}},
    };
    for (const Case& c : cases)
        for (int wide = 0; wide < 2; ++wide) {
            makeEngine(wide ? 1080 : 720, wide ? 1920 : 1560);
            // Put together as text because the anchor and position change with each case. The same
            // string then serves as the failure message.
            std::string json =
                "{\"name\": \"C\", \"components\": [{\"type\": \"Canvas\"}], \"children\": [{\"name\": "
                "\"n\", \"pos\": [" +
                std::to_string(c.px) + "," + std::to_string(c.py) +
                ", 0], \"components\": [{\"type\": \"Rect\", \"size\": [200, 100], \"anchor\": [" +
                std::to_string(c.ax) + "," + std::to_string(c.ay) + "]}]}]}";
            GameObject* n = build(json.c_str())->find("n");
            expectNear(Rect::centerOf(n), wide ? c.at1080 : c.at720, json);
        }
}

TEST_F(Layout, NestedScaleMovesAndGrowsTheSubtree) {
    GameObject* root = build(R"({"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "p", "pos": [100, 0, 0], "scale": [2, 2, 1], "components": [{"type": "Rect", "size": [200, 100]}],
         "children": [{"name": "c", "pos": [10, 0, 0],
                       "components": [{"type": "Rect", "size": [20, 20], "anchor": [0.5, 0]}]}]}]})");
    GameObject* child = root->find("p/c");
    // 100 + 2 * (0.5 * 200 + 10): the parent's scale applies to the anchor offset and the position.
    expectNear(Rect::centerOf(child), {320, 0}, "centre");
    expectNear(child->getComponent<Rect>()->canvasScale(), {2, 2}, "scale");
    // The child is 20 units wide at scale 2, so it reaches 20 from its centre at (320, 0): x 300
    // to 340 and y -20 to 20. The points lie one unit inside and one unit outside those edges.
    EXPECT_TRUE(Rect::containsPoint(child, {339, 19}));
    EXPECT_FALSE(Rect::containsPoint(child, {341, 0}));
    EXPECT_FALSE(Rect::containsPoint(child, {320, 21}));
}

// With stretch on, size is added to the parent's size: 200 - 20 = 180 and 100 - 10 = 90. A size of
// zero therefore fills the parent.
TEST_F(Layout, StretchTakesTheParentSizePlusTheDelta) {
    GameObject* root = build(R"({"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "full", "components": [{"type": "Rect", "stretch": true, "size": [0, 0]}]},
        {"name": "p", "components": [{"type": "Rect", "size": [200, 100]}],
         "children": [{"name": "inset", "components": [{"type": "Rect", "stretch": true, "size": [-20, -10]}]}]}]})");
    expectNear(Rect::sizeOf(root->find("full")), {720, 1560}, "full screen");
    expectNear(Rect::sizeOf(root->find("p/inset")), {180, 90}, "inset");
    // Asking for the size of a node that was not found gives zero on both axes.
    expectNear(Rect::sizeOf(root->find("missing")), {0, 0}, "no node");
}

// Turned by 90 degrees the 200 x 20 bar covers x -10 to 10 and y -100 to 100. Without the rotation
// both answers would be the other way round.
TEST_F(Layout, RotatedNodeIsHitWhereItIsDrawn) {
    GameObject* root = build(R"({"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "bar", "rot": [0, 0, 90], "components": [{"type": "Rect", "size": [200, 20]}]}]})");
    GameObject* bar = root->find("bar");
    EXPECT_TRUE(Rect::containsPoint(bar, {0, 90}));
    EXPECT_FALSE(Rect::containsPoint(bar, {90, 0}));
}

TEST_F(Layout, TemplateFieldsReachTheComponents) {
    GameObject* root = build(R"({"name": "C", "components": [{"type": "Canvas", "order": 3}], "children": [
        {"name": "img", "components": [{"type": "Image", "color": "#FF000080", "fillAmount": 0.25,
                                        "fillMethod": "radial", "raycastTarget": false}]},
        {"name": "txt", "components": [{"type": "Text", "text": "hi", "fontSize": 40, "align": "right",
                                        "richText": false, "bold": true, "color": [0, 1, 0]}]},
        {"name": "label", "components": [{"type": "Text", "text": "x"}]}]})");
    EXPECT_EQ(root->getComponent<Canvas>()->order, 3);
    auto* img = root->find("img")->getComponent<Image>();
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(img->color().a, 128 / 255.0f, 1e-4);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.25f);
    EXPECT_EQ(img->fillMethod, Image::FillMethod::Radial);
    EXPECT_FALSE(img->raycastTarget);
    auto* txt = root->find("txt")->getComponent<Text>();
    EXPECT_EQ(txt->text(), "hi");
    EXPECT_EQ(txt->fontSize, 40);
    EXPECT_EQ(txt->align, Text::Align::Right);
    EXPECT_FALSE(txt->richText);
    EXPECT_TRUE(txt->bold);
    // The colour may also be an array, and with three numbers its alpha becomes 1.
    EXPECT_EQ(txt->color(), (Color{0, 1, 0, 1}));
    // This Text names no raycastTarget, so the check is on the default.
    EXPECT_FALSE(root->find("label")->getComponent<Text>()->raycastTarget) << "labels let presses through";
}

}  // namespace
}  // namespace bw::test
