/*
 * Drives a text field through taps, typed strings and keys, and checks its text, what it displays
 * and the events it sends. fieldsTree() describes two fields on one canvas, and make() builds them
 * and logs the events of the first. type() and key() hand their input to the current UiSystem,
 * which passes it to whichever field has the focus, so a test must tap or activate a field first.
 * Each of them then runs a frame before the test looks at the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace bw::test {
namespace {

// Two fields side by side (x -150 and 150), each with a Text and a Placeholder.
Json fieldsTree(const Json& fields) {
    Json children = Json::array();
    for (const char* name : {"plate", "other"}) {
        Json field = {{"type", "InputField"}};
        // The caller's settings are merged over the type entry, and both fields get the same ones.
        field.update(fields);
        // In these braces a list made up of pairs that start with a string becomes a JSON object,
        // and any other list an array, so the brace depth decides the shape. The fields are 250
        // wide: "plate" covers x -275 to -25 and "other" 25 to 275, with a gap between them.
        children.push_back(
            {{"name", name},
             {"pos", {std::string(name) == "plate" ? -150 : 150, 0, 0}},
             {"components", {{{"type", "Rect"}, {"size", {250, 80}}}, {{"type", "Image"}}, field}},
             {"children",
              {{{"name", "Text"}, {"components", {{{"type", "Rect"}, {"size", {230, 60}}}, {{"type", "Text"}}}}},
               {{"name", "Placeholder"},
                {"components", {{{"type", "Rect"}, {"size", {230, 60}}}, {{"type", "Text"}, {"text", "Plate"}}}}}}}});
    }
    return {{"name", "C"}, {"components", {{{"type", "Canvas"}}}}, {"children", children}};
}

// The licence plate's rule: letters, digits, spaces and hyphens, letters in capitals.
char32_t plateFilter(const std::string&, int, char32_t c) {
    // Shifts a lower-case letter into capitals: 'b' is 98, and 98 - 97 + 65 gives 66, 'B'. The
    // decision rests on the character alone, since the text so far and the position are ignored.
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-') return c;
    // Zero means the character is dropped, not that a zero is stored.
    return 0;
}

class InputFieldTest : public UiFixture {
protected:
    // Can be called again within one test, which points field and other at the new tree. The log
    // is not cleared by it, and "other" never writes to it.
    InputField* make(const Json& fields = Json::object()) {
        GameObject* root = instantiateJson(fieldsTree(fields), nullptr, "test");
        field = root->find("plate")->getComponent<InputField>();
        other = root->find("other")->getComponent<InputField>();
        field->onSelect.addListener([this] { log.push_back("select"); });
        field->onValueChanged.addListener([this](const std::string& t) { log.push_back("value:" + t); });
        field->onEndEdit.addListener([this](const std::string& t) { log.push_back("end:" + t); });
        return field;
    }
    void type(const std::string& s) {
        UiSystem::current()->typeText(s);
        frames(1);
    }
    void key(UiSystem::Key k) {
        UiSystem::current()->pressKey(k);
        frames(1);
    }
    // Reads the child Text, which can differ from the field's own text: while editing it ends with
    // the caret.
    std::string shown() const { return field->gameObject()->find("Text")->getComponent<Text>()->text(); }

    InputField* field = nullptr;
    InputField* other = nullptr;
    std::vector<std::string> log;
};

TEST_F(InputFieldTest, ATapFocusesTypingFillsItAndEnterEnds) {
    make();
    type("lost");
    EXPECT_EQ(field->text(), "") << "nothing is typed into a field without the focus";
    tap({-150, 0});
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(UiSystem::current()->focusedField(), field);
    type("AB");
    type("C");
    key(UiSystem::Key::Backspace);
    EXPECT_EQ(field->text(), "AB");
    EXPECT_EQ(shown(), "AB|") << "the caret shows while editing";
    key(UiSystem::Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(shown(), "AB");
    // One typed string gives one value event holding the whole new text, so "AB" does not log "A"
    // first. Backspace logs a value too, and the "lost" typed before the tap left no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"select", "value:AB", "value:ABC", "value:AB", "end:AB"}));
    type("Z");
    EXPECT_EQ(field->text(), "AB") << "after editing ends typing goes nowhere";
}

// The filter runs before the limit is counted. From "<color=#FF0000>" the signs <, = and # fall
// out and the first eight that pass make COLORFF0; had the dropped signs counted, only COLOR would
// be left. A limit of 0 means no limit, which lets the 16 characters of "RACING CAR 2024X"
// through.
TEST_F(InputFieldTest, FilterAndLimitKeepOnlyWhatFits) {
    struct Case {
        int limit;
        std::string typed, kept;
    } cases[] = {
        {8, "ab-12 cd!", "AB-12 CD"},
        {8, "<color=#FF0000>x</color>", "COLORFF0"},
        {0, "racing car 2024_x", "RACING CAR 2024X"},
        {4, "abcdefgh", "ABCD"},
        {0, "line\nbreak\ttab", "LINEBREAKTAB"},
    };
    for (const Case& c : cases) {
        make({{"characterLimit", c.limit}});
        field->setFilter(plateFilter);
        field->activate();
        type(c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.typed;
        // Ends the editing before the tree goes. The field's parent is the canvas root, so
        // destroying it removes both fields before the next case builds its own.
        field->deactivate();
        GameObject::destroy(field->gameObject()->parent());
        frames(1);
    }
}

// Each of these Japanese characters takes three bytes in UTF-8, so a limit of 3 counted in bytes
// would keep just the first.
TEST_F(InputFieldTest, TheLimitCountsCharactersNotBytes) {
    make({{"characterLimit", 3}});
    field->activate();
    type("日本語です");
    EXPECT_EQ(field->text(), "日本語");
    key(UiSystem::Key::Backspace);
    EXPECT_EQ(field->text(), "日本") << "backspace removes a whole character";
    field->setText("ÄÖÜß");
    EXPECT_EQ(field->text(), "ÄÖÜ") << "text set in code is cut to the limit too";
}

TEST_F(InputFieldTest, APressElsewhereEndsEditingAndMovesTheFocus) {
    make();
    tap({-150, 0});
    type("X1");
    tap({150, 0});
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(other->isFocused());
    // The editing ends through the press alone, with no Enter, and still reports the final text.
    EXPECT_EQ(log.back(), "end:X1");
    tap({0, 500});
    EXPECT_FALSE(other->isFocused()) << "a press on nothing ends editing too";
    EXPECT_EQ(UiSystem::current()->focusedField(), nullptr);
    // Switching the field off while it edits ends the editing as well.
    tap({-150, 0});
    // The tap just before logged "select" last, so finding "end:X1" at the back again proves a new
    // event and not the one from earlier.
    field->gameObject()->setActive(false);
    EXPECT_EQ(log.back(), "end:X1");
    EXPECT_EQ(UiSystem::current()->focusedField(), nullptr);
}

// The starting text comes from the tree, so the placeholder has to be hidden before anything is
// typed. Setting an empty text without the focus brings it back.
TEST_F(InputFieldTest, PlaceholderShowsWhileEmptyAndTypedTagsShowAsTyped) {
    make({{"text", "RACING"}});
    GameObject* placeholder = field->gameObject()->find("Placeholder");
    EXPECT_FALSE(placeholder->activeSelf());
    EXPECT_EQ(shown(), "RACING");
    field->setText("");
    EXPECT_TRUE(placeholder->activeSelf());
    field->activate();
    type("<color=#FF0000>");
    Text* t = field->gameObject()->find("Text")->getComponent<Text>();
    // Rich text is off on the field's Text, so a typed colour tag stays visible as one run, with
    // the caret after it, instead of colouring what follows.
    EXPECT_FALSE(t->richText);
    ASSERT_EQ(t->runs().size(), 1u);
    EXPECT_EQ(t->runs()[0].text, "<color=#FF0000>|");
    EXPECT_FALSE(placeholder->activeSelf());
}

}  // namespace
}  // namespace bw::test
