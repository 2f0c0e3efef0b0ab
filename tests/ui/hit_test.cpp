/*
 * Builds small canvases from JSON, taps them at chosen points and checks which button, if any, got
 * the click. The listeners hung on by wire() append a button's node name to one shared list, so a
 * test reads both who was clicked and in what order. Points are canvas units with the origin in
 * the centre, turned into screen pixels where a test pushes pointer events itself. Some tests also
 * ask UiSystem directly what lies under a point, which tells a blocked press from one that met
 * nothing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace bw::test {
namespace {

// Buttons record their clicks by node name.
class HitTest : public UiFixture {
protected:
    GameObject* scene(const char* json) {
        GameObject* root = build(json);
        wire(root);
        return root;
    }
    // Walks the whole subtree, node first and then its children, so nested buttons such as a child
    // inside a parent button get their own listener. Calling it twice on one tree would record
    // each click twice.
    void wire(GameObject* o) {
        if (auto* b = o->getComponent<Button>()) {
            // The listener runs long after this call returns, so it holds its own copy of the
            // name. It also holds the fixture, whose list it writes to.
            std::string name = o->name();
            b->addListener([this, name] { clicks.push_back(name); });
        }
        for (auto& c : o->children()) wire(c.get());
    }
    // Grows through a test until the test clears it, so a later expectation also covers the taps
    // before it.
    std::vector<std::string> clicks;
};

// Two full-size overlapping buttons on one canvas, and one on a higher canvas
// declared earlier in the scene (only its left half is covered).
const char* kStack = R"({"name": "root", "children": [
    {"name": "high", "components": [{"type": "Canvas", "order": 5}], "children": [
        {"name": "top", "pos": [-100, 0, 0], "components": [{"type": "Rect", "size": [200, 200]},
                                                           {"type": "Image"}, {"type": "Button"}]}]},
    {"name": "low", "components": [{"type": "Canvas", "order": 1}], "children": [
        {"name": "first", "components": [{"type": "Rect", "size": [400, 400]}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "second", "components": [{"type": "Rect", "size": [400, 400]}, {"type": "Image"}, {"type": "Button"}],
         "children": [{"name": "icon", "pos": [150, 150, 0], "components": [{"type": "Rect", "size": [50, 50]},
                                                                          {"type": "Image"}]},
                      {"name": "label", "pos": [-150, -150, 0], "components": [{"type": "Rect", "size": [50, 50]},
                                                                              {"type": "Text", "text": "x"}]}]}]}]})";

// With "top" 200 wide and centred at x -100 it covers x -200 to 0. The point (-100, 0) therefore
// lies in all three big buttons, while (100, 0) lies in "first" and "second" alone. Both of those
// reach 200 from the centre, which leaves (300, 300) outside.
TEST_F(HitTest, TopmostTargetGetsThePress) {
    struct Case {
        Vec2 at;
        const char* clicked;  // "" = nothing
    } cases[] = {
        {{-100, 0}, "top"},        // higher canvas order wins though it comes first in the scene
        {{100, 0}, "second"},      // later sibling over the earlier one
        {{150, 150}, "second"},    // a child image without a button clicks its parent's button
        {{-150, -150}, "second"},  // text does not catch the pointer: it falls to what is under it
        {{300, 300}, ""},          // outside everything
    };
    scene(kStack);
    for (const Case& c : cases) {
        // The scene is shared by the cases, so without this a case would also see the clicks of
        // those before it.
        clicks.clear();
        tap(c.at);
        std::vector<std::string> want;
        // An empty name leaves the wanted list empty, which makes the comparison demand that
        // nothing was clicked.
        if (*c.clicked) want.push_back(c.clicked);
        EXPECT_EQ(clicks, want) << "at " << c.at.x << "," << c.at.y;
    }
}

// The child covers 50 units each way from the centre and its parent 200, so (0, 0) lies in both
// and (150, 0) in the parent alone. The exact list also shows that a click on the child is not
// passed on to the parent's button.
TEST_F(HitTest, DeeperChildWinsOverItsParent) {
    GameObject* root = scene(R"({"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "parent", "components": [{"type": "Rect", "size": [400, 400]}, {"type": "Image"}, {"type": "Button"}],
         "children": [{"name": "child", "components": [{"type": "Rect", "size": [100, 100]}, {"type": "Image"},
                                                      {"type": "Button"}]}]}]})");
    tap({0, 0});
    tap({150, 0});
    EXPECT_EQ(clicks, (std::vector<std::string>{"child", "parent"}));
    // Compares nodes, not names: the target is the child's own GameObject.
    EXPECT_EQ(UiSystem::targetAt(engine->scene(), {0, 0}), root->find("parent/child"));
}

TEST_F(HitTest, BlockerWithoutButtonSwallowsThePress) {
    GameObject* root = scene(R"({"name": "root", "children": [
        {"name": "ui", "components": [{"type": "Canvas", "order": 0}], "children": [
            {"name": "btn", "components": [{"type": "Rect", "size": [200, 200]}, {"type": "Image"}, {"type": "Button"}]}]},
        {"name": "cover", "components": [{"type": "Canvas", "order": 9}], "children": [
            {"name": "blocker", "components": [{"type": "Rect", "stretch": true, "size": [0, 0]},
                                               {"type": "Image", "color": "#00000000"}]}]}]})");
    // The blocker stretches over its canvas, and that canvas has the higher order (9 against 0),
    // so it is met before the button. Its colour has alpha 00, yet the pointer still counts as
    // being over the UI.
    tap({0, 0});
    EXPECT_TRUE(clicks.empty()) << "an invisible full-screen image still blocks";
    EXPECT_TRUE(UiSystem::pointerOverUi());
    // With the blocker off the same point reaches the button. One single entry afterwards shows
    // that the swallowed press was not kept and delivered late.
    root->find("cover/blocker")->setActive(false);
    tap({0, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"btn"});
}

// Button "a" covers x -250 to -150 and "b" 150 to 250, so (0, 0) is bare canvas between them.
TEST_F(HitTest, ClickNeedsPressAndReleaseOnTheSameLiveButton) {
    GameObject* root = scene(R"({"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "a", "pos": [-200, 0, 0], "components": [{"type": "Rect", "size": [100, 100]}, {"type": "Image"},
                                                          {"type": "Button"}]},
        {"name": "b", "pos": [200, 0, 0], "components": [{"type": "Rect", "size": [100, 100]}, {"type": "Image"},
                                                         {"type": "Button"}]}]})");
    // Three ways to miss: press "a" and let go on nothing, press "a" and let go on "b", press
    // nothing and let go on "a". A click needs both ends on one button, so neither end alone may
    // count.
    pressRelease({-200, 0}, {0, 0});
    pressRelease({-200, 0}, {200, 0});
    pressRelease({0, 0}, {-200, 0});
    EXPECT_TRUE(clicks.empty()) << "release off the pressed button, or a press that started elsewhere";

    GameObject* a = root->find("a");
    a->getComponent<Button>()->interactable = false;
    tap({-200, 0});
    EXPECT_TRUE(clicks.empty()) << "a button that is not interactable";

    a->getComponent<Button>()->interactable = true;
    auto& in = engine->inputState();
    // The press and the release are pushed by hand with a step after each, because the button has
    // to change while it is held, which a plain tap leaves no room for.
    in.push({PointerEvent::Down, Canvas::canvasToScreen({-200, 0})});
    engine->step();
    a->setActive(false);
    // The release comes at the very point of the press, so the switched-off button is the one
    // thing that can stop this click.
    in.push({PointerEvent::Up, Canvas::canvasToScreen({-200, 0})});
    engine->step();
    EXPECT_TRUE(clicks.empty()) << "a button switched off while held";

    tap({-200, 0});
    EXPECT_TRUE(clicks.empty()) << "an inactive button is not under the pointer";
    EXPECT_EQ(UiSystem::targetAt(engine->scene(), {-200, 0}), nullptr);
    // Switching the button back on is enough to make it clickable again. The list was still empty
    // before this tap, so the single "a" comes from here.
    a->setActive(true);
    tap({-200, 0});
    EXPECT_EQ(clicks, std::vector<std::string>{"a"});
}

// Uses build() without wire(), so the button carries no listeners but the ones added here.
TEST_F(HitTest, HandlersRunInOrderAndRebindingTakesEffectNextClick) {
    GameObject* root = build(R"({"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "b", "components": [{"type": "Rect", "size": [100, 100]}, {"type": "Image"}, {"type": "Button"}]}]})");
    auto* b = root->find("b")->getComponent<Button>();
    std::vector<int> order;
    b->addListener([&] { order.push_back(1); });
    // Changes the listener list while that list is being run. The click under way still goes on to
    // the fourth handler and does not reach the new one, so it works through the handlers that
    // were there when it began.
    b->addListener([&] {
        order.push_back(2);
        b->removeAllListeners();
        b->addListener([&] { order.push_back(3); });
    });
    // The exception must not leave tap(), or the test itself would end here and the fourth handler
    // would not run.
    b->addListener([] { throw std::runtime_error("boom"); });
    b->addListener([&] { order.push_back(4); });
    tap({0, 0});
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4})) << "a throwing handler does not stop the rest";
    // The second click runs just the handler added during the first, which adds 3 to the order and
    // leaves one listener.
    tap({0, 0});
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 3}));
    EXPECT_EQ(b->listenerCount(), 1u);
}

// Sends moves with no press, so the answer depends on where the pointer is and not on a click. The
// panel has no button and still counts, the image with raycastTarget off does not, and (300, 0)
// meets no node at all.
TEST_F(HitTest, PointerOverUiFollowsThePointer) {
    scene(R"({"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "panel", "components": [{"type": "Rect", "size": [100, 100]}, {"type": "Image"}]},
        {"name": "see-through", "pos": [0, 300, 0], "components": [{"type": "Rect", "size": [100, 100]},
                                                                   {"type": "Image", "raycastTarget": false}]}]})");
    struct Case {
        Vec2 at;
        bool over;
    } cases[] = {{{0, 0}, true}, {{0, 300}, false}, {{300, 0}, false}};
    for (const Case& c : cases) {
        engine->inputState().push({PointerEvent::Move, Canvas::canvasToScreen(c.at)});
        engine->step();
        EXPECT_EQ(UiSystem::pointerOverUi(), c.over) << c.at.x << "," << c.at.y;
    }
}

}  // namespace
}  // namespace bw::test
