/*
 * Tests scrolling on a canvas: how a list stacks its rows, what can be hit inside the viewport,
 * and how drags, flings and position calls move the content. The trees are put together as JSON,
 * and make() builds one, hooks up the buttons and runs a frame so that the rows have their places.
 * For a vertical list the content's local y is 0 at the top and grows as the list scrolls down,
 * while the normalized position runs the other way, from 1 to 0. Pointer events take effect as
 * frames run, so tests step the engine between acting and checking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UiSystem.h"

namespace bw::test {
namespace {

// A 400 x 300 viewport at the canvas centre (y from 150 down to -150) holding
// ten 100-high rows stacked 10 apart inside a padding of 5: content 1100 high,
// 800 of it hidden. Row i's centre starts at canvas y 95 - 110 i.
Json rowList(const Json& listFields, int rows = 10) {
    // The content starts with no height, which the list fills in from its rows. Anchor and pivot
    // both sit at the top edge, so the content grows downwards and its y stays 0 at the top.
    Json content = {{"name", "Content"},
                    {"components", {{{"type", "Rect"}, {"size", {400, 0}}, {"anchor", {0, 0.5}}, {"pivot", {0, 0.5}}}}},
                    {"children", Json::array()}};
    for (int i = 0; i < rows; ++i)
        content["children"].push_back(
            {{"name", "row" + std::to_string(i)},
             {"components", {{{"type", "Rect"}, {"size", {400, 100}}}, {{"type", "Image"}}, {{"type", "Button"}}}}});
    Json list = {{"type", "ScrollList"}, {"layout", "vertical"}, {"spacing", 10}, {"padding", 5}};
    // Comes after the defaults so that a test can replace them. An empty {} arrives here as null,
    // not as an object, and update() would throw on that.
    if (listFields.is_object()) list.update(listFields);
    return {{"name", "C"},
            {"components", {{{"type", "Canvas"}}}},
            {"children",
             {{{"name", "list"},
               {"components", {{{"type", "Rect"}, {"size", {400, 300}}}, {{"type", "Image"}}, list}},
               {"children", {content}}}}}};
}

class ScrollListTest : public UiFixture {
protected:
    // Points list and content at the newly built tree, so pointers saved from an earlier call must
    // not be used after that tree is destroyed.
    GameObject* make(const Json& tree) {
        GameObject* root = instantiateJson(tree, nullptr, "test");
        wire(root);
        frames(1);  // the list lays its rows out in its first update
        list = root->find("list")->getComponent<ScrollList>();
        content = root->find("list/Content");
        return root;
    }
    void wire(GameObject* o) {
        if (auto* b = o->getComponent<Button>()) {
            std::string name = o->name();
            b->addListener([this, name] { clicks.push_back(name); });
        }
        for (auto& c : o->children()) wire(c.get());
    }
    // Forgets earlier clicks, so the answer belongs to this tap alone. An empty string means that
    // no button was clicked.
    std::string tapped(Vec2 at) {
        clicks.clear();
        tap(at);
        return clicks.empty() ? "" : clicks.back();
    }
    // How far the content has moved up from its resting place at the top: 0 to 800 for the ten-row
    // list, and below 0 when it is pulled past its top.
    float y() const { return content->transform().localPosition().y; }

    ScrollList* list = nullptr;
    GameObject* content = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ScrollListTest, StacksRowsAndSizesTheContent) {
    GameObject* root = make(rowList({}));
    // Ten rows of 100, nine gaps of 10 and the padding of 5 at both ends: 1000 + 90 + 10.
    EXPECT_FLOAT_EQ(Rect::sizeOf(content).y, 1100);
    EXPECT_NEAR(Rect::centerOf(root->find("list/Content/row0")).y, 95, 1e-3);
    EXPECT_NEAR(Rect::centerOf(root->find("list/Content/row3")).y, -235, 1e-3);
    // A hidden row takes no place; a new one goes last.
    root->find("list/Content/row1")->setActive(false);
    GameObject* extra = GameObject::create("extra", content);
    extra->addComponent<Rect>()->size = {400, 50};
    frames(1);
    // The hidden row gives back its height and its gap, 110, and the new one adds 50 + 10, so the
    // content is 1050 high. Row 2 moves up into the place of row 1, 95 - 110 = -15.
    EXPECT_FLOAT_EQ(Rect::sizeOf(content).y, 1100 - 110 + 60);
    EXPECT_NEAR(Rect::centerOf(root->find("list/Content/row2")).y, -15, 1e-3);
    // Measured from the bottom end: the content ends 1050 below the viewport's top at 150, and the
    // row's centre lies 5 of padding and 25 of half height above that, at -870.
    EXPECT_NEAR(Rect::centerOf(extra).y, 150 - (1050 - 5 - 25), 1e-3);
}

TEST_F(ScrollListTest, HitsOnlyWhatTheViewportShows) {
    make(rowList({}));
    EXPECT_EQ(tapped({0, 95}), "row0");
    // Row 2 is centred at 95 - 220 = -125 and covers y -75 to -175, while the viewport ends at
    // -150. So -140 and -160 both lie in the row, and just the first is in view.
    EXPECT_EQ(tapped({0, -140}), "row2") << "the visible part of a row cut by the bottom edge";
    EXPECT_EQ(tapped({0, -160}), "") << "the same row below the edge is clipped away";
    EXPECT_EQ(tapped({0, -235}), "") << "a row wholly below the viewport";
    // Not even the row's image is found there, so a clipped row does not block what might lie
    // under it.
    EXPECT_EQ(UiSystem::targetAt(engine->scene(), {0, -235}), nullptr);
}

// The hidden length is 1100 - 300 = 800 and y is (1 - position) * 800, so 0.25 gives 600. Values
// outside 0 to 1 are held at the nearer end, and reading back gives the held value.
TEST_F(ScrollListTest, NormalizedPositionMapsTheHiddenLengthAndClamps) {
    make(rowList({}));
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1) << "a list starts at its top";
    struct Case {
        float set, y, readBack;
    } cases[] = {{0, 800, 0}, {0.5f, 400, 0.5f}, {0.25f, 600, 0.25f}, {2, 0, 1}, {-1, 800, 0}};
    for (const Case& c : cases) {
        list->setVerticalNormalizedPosition(c.set);
        EXPECT_NEAR(y(), c.y, 1e-2) << c.set;
        EXPECT_NEAR(list->verticalNormalizedPosition(), c.readBack, 1e-4) << c.set;
    }
    list->setVerticalNormalizedPosition(0);
    // With the content moved up by 800, row 9 has its centre at 95 - 990 + 800 = -95.
    EXPECT_EQ(tapped({0, -95}), "row9") << "the bottom row shows at the bottom";
    // Code may scroll by moving the content itself; the list takes it as its position.
    content->transform().setLocalPosition({0, 220, 0});
    frames(1);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1 - 220.0f / 800, 1e-4);
    // Moving by 220 is two rows with their gaps, which brings row 2 to where row 0 was.
    EXPECT_EQ(tapped({0, 95}), "row2");
}

TEST_F(ScrollListTest, AShortListRestsAtItsTop) {
    // Two rows need 5 + 100 + 10 + 100 + 5 = 220 units, less than the 300 in view, so nothing is
    // hidden and there is no length to scroll.
    make(rowList({}, 2));
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1);
    drag({0, 0}, {0, 100}, 5);
    frames(120);
    EXPECT_NEAR(y(), 0, 1e-2) << "content shorter than the viewport springs back to the top";
}

TEST_F(ScrollListTest, AMoveBeyondTheThresholdScrollsInsteadOfClicking) {
    // Inertia is off so that the content stays where the drag leaves it and can be compared
    // exactly.
    make(rowList({{"inertia", false}}));
    struct Case {
        float moveBy;
        // A move of exactly the threshold still clicks; it takes more than that to scroll. Once it
        // does, the whole move counts: 11 units of drag give 11 of content, with the threshold not
        // taken off.
        const char* clicked;
        float contentY;
    } cases[] = {{5, "row0", 0}, {UiSystem::kDragThreshold, "row0", 0}, {11, "", 11}, {60, "", 60}};
    for (const Case& c : cases) {
        // Back to the top first, so that y 80 lies in row 0 again for each case.
        list->setVerticalNormalizedPosition(1);
        clicks.clear();
        drag({0, 80}, {0, 80 + c.moveBy}, 6);
        EXPECT_EQ(clicks, c.clicked[0] ? std::vector<std::string>{c.clicked} : std::vector<std::string>{})
            << "moved " << c.moveBy;
        EXPECT_NEAR(y(), c.contentY, 1e-3) << "moved " << c.moveBy;
    }
    // Press and release far apart within two frames: still a drag, still no click.
    list->setVerticalNormalizedPosition(1);
    clicks.clear();
    pressRelease({0, 80}, {0, 160});
    EXPECT_TRUE(clicks.empty());
    EXPECT_NEAR(y(), 80, 1e-3);
}

// Pulls the list down past its top and looks twice: while the pointer is held, and after a rest.
TEST_F(ScrollListTest, ElasticEndsGiveWayAndSpringBack) {
    struct Case {
        const char* movement;
        // For the elastic list 100 * 0.55 / 300 is 0.183, 1 / 1.183 is 0.845, and 0.155 * 300
        // leaves about 46.5 units of the 100.
        float heldY;  // after dragging 100 down past the top
    } cases[] = {
        // 100 over the end shows as (1 - 1 / (100 * 0.55 / 300 + 1)) * 300.
        {"elastic", -(1 - 1 / (100 * 0.55f / 300 + 1)) * 300},
        {"clamped", 0},
        {"unrestricted", -100},
    };
    for (const Case& c : cases) {
        make(rowList({{"movement", c.movement}, {"inertia", false}}));
        auto& in = engine->inputState();
        // The events are pushed one by one, since the position has to be read before the release.
        // Ten moves of 10 take the pointer from y 40 to -60.
        in.push({PointerEvent::Down, Canvas::canvasToScreen({0, 40})});
        frames(1);
        for (int i = 1; i <= 10; ++i) {
            in.push({PointerEvent::Move, Canvas::canvasToScreen({0, 40 - 10.0f * i})});
            frames(1);
        }
        EXPECT_NEAR(y(), c.heldY, 1e-2) << c.movement;
        in.push({PointerEvent::Up, Canvas::canvasToScreen({0, -60})});
        frames(60);
        // After the release the elastic list is back at its end, while the unrestricted one has no
        // end to return to and keeps its -100.
        EXPECT_NEAR(y(), std::string(c.movement) == "unrestricted" ? -100 : 0, 1e-2) << c.movement << " after a second";
        // The list's parent is the canvas root. It has to go before the next case, or two lists
        // would lie on top of each other and both could take the drag.
        GameObject::destroy(list->gameObject()->parent());
        frames(1);
    }
}

TEST_F(ScrollListTest, AFlingGlidesSlowsAndStopsInsideTheEnds) {
    for (bool inertia : {true, false}) {
        make(rowList({{"inertia", inertia}}));
        drag({0, -100}, {0, 100}, 4);  // 50 units a frame
        // The drag itself moves the content by its full 200 with or without inertia, so the two
        // runs differ only after the release.
        EXPECT_NEAR(y(), 200, 1e-3);
        // Ten frames are enough to tell a glide from a stop: with inertia the content has to be
        // more than 60 further on.
        frames(10);
        if (inertia)
            EXPECT_GT(y(), 260) << "keeps moving after the release";
        else
            EXPECT_NEAR(y(), 200, 1e-3) << "stops where it was let go";
        frames(600);
        EXPECT_GE(y(), -1e-2);
        EXPECT_LE(y(), 800 + 1e-2);
        // Compared with exactly 0, so the speed has to be cut off at some point and not just
        // shrink without end.
        EXPECT_EQ(list->velocity().y, 0) << "at rest after ten seconds";
        GameObject::destroy(list->gameObject()->parent());
        frames(1);
    }
}

// A horizontal list whose content starts at the viewport's left edge: items
// 236 wide, two in view, so showing item i first means content x = -236 i.
Json itemStrip() {
    // Anchor and pivot both sit at the left edge, so the content grows to the right and its x is 0
    // at the start.
    Json content = {{"name", "Content"},
                    {"components",
                     {{{"type", "Rect"}, {"size", {0, 100}}, {"anchor", {-0.5, 0}}, {"pivot", {-0.5, 0}}}}},
                    {"children", Json::array()}};
    // Six items of 236 with no gap make 1416 units. The viewport shows 472 of them, which leaves
    // 944 hidden, or four items.
    for (int i = 0; i < 6; ++i)
        content["children"].push_back(
            {{"name", "item" + std::to_string(i)},
             {"components", {{{"type", "Rect"}, {"size", {236, 100}}}, {{"type", "Image"}}, {{"type", "Button"}}}}});
    return {{"name", "strip"},
            {"components",
             {{{"type", "Rect"}, {"size", {472, 100}}},
              {{"type", "ScrollList"},
               {"horizontal", true},
               {"vertical", false},
               {"layout", "horizontal"},
               {"inertia", false}}}},
            {"children", {content}}};
}

// The node named "list" has no ScrollList here, as it merely holds the strip. The test therefore
// fetches its own pointers and leaves the fixture's alone.
TEST_F(ScrollListTest, HorizontalListsStartAtTheLeftAndFollowTheirContent) {
    GameObject* root = make({{"name", "C"},
                             {"components", {{{"type", "Canvas"}}}},
                             {"children", {{{"name", "list"}, {"children", {itemStrip()}}}}}});
    auto* strip = root->find("list/strip")->getComponent<ScrollList>();
    GameObject* items = root->find("list/strip/Content");
    EXPECT_FLOAT_EQ(Rect::sizeOf(items).x, 6 * 236);
    EXPECT_FLOAT_EQ(strip->horizontalNormalizedPosition(), 0);
    // The first of the two places in view is centred at -236 + 118 = -118.
    EXPECT_EQ(tapped({-118, 0}), "item0");
    items->transform().setLocalPosition({-236 * 2, 0, 0});
    frames(1);
    EXPECT_EQ(tapped({-118, 0}), "item2");
    // Two items along is 472 of the 944 hidden units, so 0.5. Unlike the vertical position, this
    // one is 0 at the start and 1 at the far end, where x is -944.
    EXPECT_NEAR(strip->horizontalNormalizedPosition(), 0.5f, 1e-4);
    strip->setHorizontalNormalizedPosition(1);
    EXPECT_NEAR(items->transform().localPosition().x, -236 * 4, 1e-2);
}

TEST_F(ScrollListTest, ADragGoesToTheListThatScrollsItsWay) {
    // The strip is the vertical list's first row.
    Json tree = rowList({{"inertia", false}});
    Json strip = itemStrip();
    // Steps down from the canvas to the list, its content and the first row, and puts the strip in
    // that row's place. The strip is 100 high like the row, so its centre is at y 95 as well.
    tree["children"][0]["children"][0]["children"][0] = strip;
    GameObject* root = make(tree);
    GameObject* items = root->find("list/Content/strip/Content");
    ASSERT_NE(items, nullptr);
    Vec2 onStrip{0, 95};
    drag(onStrip, onStrip + Vec2{-100, 0}, 5);
    EXPECT_NEAR(items->transform().localPosition().x, -100, 1e-3) << "sideways moves the strip";
    EXPECT_NEAR(y(), 0, 1e-3);
    // Starts on the same strip as the drag before, so the direction alone decides which list
    // moves. The other list must stay exactly where it was.
    drag(onStrip, onStrip + Vec2{0, 100}, 5);
    EXPECT_NEAR(y(), 100, 1e-3) << "up and down moves the outer list";
    EXPECT_NEAR(items->transform().localPosition().x, -100, 1e-3);
    // Both drags began on an item's button, and neither may click it.
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace bw::test
