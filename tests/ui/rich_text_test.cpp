/*
 * Checks how a string with colour tags is split into runs of text with one colour each. The parser
 * is called directly with a base colour and a switch for rich text, and the last test goes through
 * a Text component. There the runs follow its text, colour and rich text flag, and a version
 * number counts the changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Text.h"

namespace bw {
namespace {

constexpr Color kBase{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

struct Case {
    const char* text;
    std::vector<TextRun> want;
};

// A differing run count ends this helper before the loop can index past the shorter list. It does
// not end the test, so the remaining cases still run.
void expectRuns(const std::vector<TextRun>& got, const std::vector<TextRun>& want, const char* text) {
    ASSERT_EQ(got.size(), want.size()) << text;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].text, want[i].text) << text << " run " << i;
        EXPECT_EQ(got[i].color, want[i].color) << text << " run " << i;
    }
}

// A tag counts once its colour is valid and a closing tag pairs with it. A closing tag goes to the
// nearest open one, so of two openings and one close the outer opening stays as text in the base
// colour. A pair with nothing inside leaves no run.
TEST(RichText, TagsColourTheirRunsAndAnythingMalformedStaysText) {
    const Case cases[] = {
        {"plain", {{"plain", kBase}}},
        {"", {}},
        {"<color=#FF0000>red</color> tail", {{"red", kRed}, {" tail", kBase}}},
        {"<color=#ff0000>a<color=#00FF00>b</color>c</color>d", {{"a", kRed}, {"b", kGreen}, {"c", kRed}, {"d", kBase}}},
        {"<color=#FF0000></color>x", {{"x", kBase}}},
        // Malformed: shown exactly as written.
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kBase}}},
        {"<color=#FF0000>open", {{"<color=#FF0000>open", kBase}}},
        {"stray</color>", {{"stray</color>", kBase}}},
        {"<color=#FF0000", {{"<color=#FF0000", kBase}}},
        {"<b>bold</b> a < b", {{"<b>bold</b> a < b", kBase}}},
        {"<color=#FF0000>a</color></color>", {{"a", kRed}, {"</color>", kBase}}},
        {"<color=#00FF00><color=#FF0000>a</color>", {{"<color=#00FF00>", kBase}, {"a", kRed}}},
    };
    for (const Case& c : cases) expectRuns(Text::parseRich(c.text, kBase, true), c.want, c.text);
}

TEST(RichText, RichOffShowsTagsAsText) {
    expectRuns(Text::parseRich("<color=#FF0000>name</color>", kGreen, false), {{"<color=#FF0000>name</color>", kGreen}},
               "rich off");
}

TEST(RichText, TagColourKeepsTheBaseAlphaShare) {
    // The tag's own alpha is multiplied by the base's: 0.5 * 128 / 255 is about 0.251. The text
    // after the tag keeps the plain 0.5.
    auto runs = Text::parseRich("<color=#FF000080>x</color>y", Color{1, 1, 1, 0.5f}, true);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(runs[0].color.a, 0.5f * 128 / 255.0f, 1e-4);
    EXPECT_FLOAT_EQ(runs[1].color.a, 0.5f);
}

TEST(RichText, TextRunsFollowTheComponentAndVersionCountsChanges) {
    Text t;
    unsigned v0 = t.version();
    t.setText("<color=#FF0000>a</color>");
    t.setText("<color=#FF0000>a</color>");
    EXPECT_EQ(t.version(), v0 + 1) << "setting the same text is no change";
    t.setColor(kGreen);
    EXPECT_EQ(t.version(), v0 + 2);
    t.setAlpha(0.5f);
    EXPECT_EQ(t.version(), v0 + 3) << "a fade is a change too";
    // Back to full alpha, which the opaque red expected below relies on.
    t.setAlpha(1);
    EXPECT_EQ(t.version(), v0 + 4);
    expectRuns(t.runs(), {{"a", kRed}}, "rich");
    // The flag is set directly, with no setter, and the next call to runs() must already follow
    // it.
    t.richText = false;
    expectRuns(t.runs(), {{"<color=#FF0000>a</color>", kGreen}}, "plain");
}

}  // namespace
}  // namespace bw
