// The key focus: it walks the buttons a tap could reach (a pop-up's cover keeps
// the screen below out), shows a ring, and Enter, Back and Pause press buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace bw::test {
namespace {

// A screen with a pause button and a menu button, covered by a pop-up (a full-screen
// blocker) with a close and two answer buttons; the menu button peeks out beside it.
const char* kScreen = R"({"name": "root", "components": [{"type": "Canvas"}], "children": [
    {"name": "btn_pause", "pos": [0, 600, 0], "components": [{"type": "Rect", "size": [100, 100]},
                                                            {"type": "Image"}, {"type": "Button"}]},
    {"name": "btn_menu", "pos": [0, -740, 0], "components": [{"type": "Rect", "size": [100, 60]},
                                                            {"type": "Image"}, {"type": "Button"}]},
    {"name": "popup", "children": [
        {"name": "cover", "pos": [0, 0, 0], "components": [{"type": "Rect", "size": [720, 1400]}, {"type": "Image"}]},
        {"name": "btn_close", "pos": [250, 400, 0], "components": [{"type": "Rect", "size": [80, 80]},
                                                                  {"type": "Image"}, {"type": "Button"}]},
        {"name": "btn_no", "pos": [-150, 0, 0], "components": [{"type": "Rect", "size": [200, 90]},
                                                              {"type": "Image"}, {"type": "Button"}]},
        {"name": "btn_yes", "pos": [150, 0, 0], "components": [{"type": "Rect", "size": [200, 90]},
                                                              {"type": "Image"}, {"type": "Button"}]}]}]})";

// Puts the covered screen up before each test and records clicks by node name. The handlers do
// nothing but record: pressing the close button does not close the pop-up, so a test that needs it
// gone switches it off itself.
class KeyFocusTest : public UiFixture {
protected:
    // The base set-up has to come first, as build() and the current UiSystem are used right after
    // it. The assertion stops the set-up before the roles are written through a null pointer.
    void SetUp() override {
        UiFixture::SetUp();
        root = build(kScreen);
        wire(root);
        ui = UiSystem::current();
        ASSERT_NE(ui, nullptr);
        // Roles name buttons by node. Escape and the controller's B press the back button, Escape
        // falls to the pause button once the back button is gone, and Enter presses the confirm
        // button when nothing has the focus.
        ui->roles.back = {"btn_close"};
        ui->roles.pause = {"btn_pause"};
        ui->roles.confirm = {"btn_yes"};
        frames(1);
    }
    void wire(GameObject* o) {
        if (auto* b = o->getComponent<Button>()) {
            std::string name = o->name();
            b->addListener([this, name] { clicks.push_back(name); });
        }
        for (auto& c : o->children()) wire(c.get());
    }
    // A pushed key has its effect when a frame runs, so each press brings its own frame, and two
    // presses are never handled in the same one.
    void press(int key) {
        engine->inputState().pushKey(key);
        frames(1);
    }
    // Gives an empty string when no button has the focus, so tests can compare names without
    // checking for null.
    std::string focused() const {
        Button* b = ui->focusedButton();
        return b ? b->gameObject()->name() : "";
    }
    GameObject* root = nullptr;
    UiSystem* ui = nullptr;
    std::vector<std::string> clicks;
};

// Reading order is top to bottom, then left to right: close at y 400, then "no" at x -150 and
// "yes" at x 150 on the same height, then menu at -740. The cover spans y -700 to 700, which hides
// the pause button at 600 but not the menu button, whose top edge is at -710. The fifth Tab wraps
// round to the first.
TEST_F(KeyFocusTest, TabWalksTheReachableButtonsInReadingOrderWithARing) {
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i) {
        press(Key::Tab);
        order.push_back(focused());
        GameObject* ring = ui->focusRing();
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->parent(), ui->focusedButton()->gameObject()) << "the ring sits on the focused button";
    }
    // The pause button is under the cover; the menu button beside it can be tapped.
    EXPECT_EQ(order, (std::vector<std::string>{"btn_close", "btn_no", "btn_yes", "btn_menu", "btn_close"}));
    // The focus is on the first button here, so one step back must wrap to the last.
    press(Key::Up);
    EXPECT_EQ(focused(), "btn_menu") << "back one, wrapping";
    EXPECT_TRUE(clicks.empty()) << "moving the focus presses nothing";
}

TEST_F(KeyFocusTest, EnterPressesTheFocusedButtonElseTheDefault) {
    press(Key::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"btn_yes"})) << "no focus: the pop-up's default";
    // The first Tab lands on the close button and the second on "no", which is not the default.
    // That way the next presses show that the focus goes before the confirm role.
    press(Key::Tab);
    press(Key::Tab);
    ASSERT_EQ(focused(), "btn_no");
    press(Key::Enter);
    press(Key::Space);
    EXPECT_EQ(clicks, (std::vector<std::string>{"btn_yes", "btn_no", "btn_no"}));
}

TEST_F(KeyFocusTest, AControllerMovesTheFocusAndPresses) {
    InputState& in = engine->inputState();
    // The pad is announced under id 3 first, and the button events that follow carry the same id.
    in.pushPad({PadEvent::Added, 3});
    // Either direction moves one step along the same order as Tab: down goes from no focus to the
    // close button, right goes on to "no". Each press is let go in the same frame and still counts
    // once.
    for (PadButton b : {PadButton::DpadDown, PadButton::DpadRight}) {
        in.pushPad({PadEvent::Button, 3, b, true});
        in.pushPad({PadEvent::Button, 3, b, false});
        frames(1);
    }
    EXPECT_EQ(focused(), "btn_no");
    // A presses the focused button. B goes to the back role whatever has the focus, which is why
    // "btn_close" is clicked while "btn_no" is focused. Neither waits for the release.
    in.pushPad({PadEvent::Button, 3, PadButton::A, true});
    frames(1);
    in.pushPad({PadEvent::Button, 3, PadButton::B, true});
    frames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"btn_no", "btn_close"}));
}

TEST_F(KeyFocusTest, TheFocusLeavesWithItsButtonAndWithAPointerPress) {
    press(Key::Tab);
    ASSERT_EQ(focused(), "btn_close");
    // A focused button that goes inactive takes the focus and the ring with it after a frame. The
    // next Tab starts from the first button still reachable, now "btn_no".
    root->find("popup/btn_close")->setActive(false);
    frames(1);
    EXPECT_EQ(focused(), "");
    EXPECT_EQ(ui->focusRing(), nullptr);
    press(Key::Tab);
    ASSERT_EQ(focused(), "btn_no");
    // The point is given in screen pixels and no release follows: the press alone clears the
    // focus.
    engine->inputState().push({PointerEvent::Down, {10, 10}});
    frames(1);
    EXPECT_EQ(focused(), "") << "a tap takes over from the keys";
}

// While the pop-up is up the pause button is covered, so Escape goes to the close button and does
// not reach the screen below. With the pop-up off the close button cannot be reached and the pause
// button can, so the same key pauses.
TEST_F(KeyFocusTest, EscapeClosesThePopUpAndPausesWhatIsUnderItOnlyOnceItIsGone) {
    press(Key::Escape);
    EXPECT_EQ(clicks, (std::vector<std::string>{"btn_close"}));
    root->find("popup")->setActive(false);
    frames(1);
    press(Key::Escape);
    EXPECT_EQ(clicks, (std::vector<std::string>{"btn_close", "btn_pause"}));
}

TEST_F(KeyFocusTest, WhileTheGameHasTheKeysOnlyPauseActs) {
    // Uncovers the pause button, which the pop-up would otherwise keep out of reach.
    root->find("popup")->setActive(false);
    engine->inputState().uiKeys = false;
    for (int key : {Key::Tab, Key::Enter, Key::Space}) press(key);
    EXPECT_EQ(focused(), "");
    EXPECT_TRUE(clicks.empty());
    engine->screen().hasFocus = false;
    // Two frames run without the window's focus, and one click must come of them: the pause
    // answers the change, not the state.
    frames(2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"btn_pause"})) << "losing the window's focus pauses, once";
    // Getting the focus back presses nothing. The second entry comes from the Escape, which still
    // pauses while uiKeys is off.
    engine->screen().hasFocus = true;
    frames(1);
    press(Key::Escape);
    EXPECT_EQ(clicks, (std::vector<std::string>{"btn_pause", "btn_pause"}));
}

}  // namespace
}  // namespace bw::test
