/*
 * Checks how text is broken into lines and shrunk into a box, first with a made-up measure and
 * then with real fonts. The wrap tests give TextWrap::wrapLine a function that counts ten units
 * per code point, so the expected breaks can be worked out by hand. The fit tests share one
 * FontStack, take lines from TextFit::layout at a given size or from TextFit::fit, which also
 * picks the size, and then measure or draw the result with the same fonts. Two of them read their
 * texts from the language table and are skipped when it can't be parsed as an array.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/FontStack.h"
#include "platform/render/TextFit.h"
#include "platform/render/TextWrap.h"
#include "platform/render/Utf8.h"

namespace bw {
namespace {

// Puts a bar between lines but nothing between the runs of a line, so colour boundaries don't show
// in the result.
std::string joined(const std::vector<std::vector<TextRun>>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += "|";
        for (const TextRun& r : lines[i]) out += r.text;
    }
    return out;
}

// Every code point 10 wide, so the breaks are plain to read.
int tenEach(const std::vector<TextRun>& line) {
    // Counts code points, not bytes or visible letters: an e with a combining accent is 20 wide,
    // and a Thai letter with two marks is 30.
    int n = 0;
    for (const TextRun& r : line) n += static_cast<int>(Utf8::decode(r.text).size());
    return n * 10;
}

// In the first case the whole text is 110 wide and "aaa bbb" is 70, so only the last word moves
// down. In the comma case 比赛 alone would fill the 20, but the comma would then start the next
// line, so 赛 goes down with it.
TEST(TextWrap, BreaksWhereTheScriptAllows) {
    struct Case {
        int width;
        const char* text;
        const char* lines;
    } cases[] = {
        {100, "aaa bbb ccc", "aaa bbb|ccc"},
        {50, "aaa bbb ccc", "aaa|bbb|ccc"},
        {30, "aa   bb", "aa|bb"},                     // the spaces at a break go
        {30, "abcdefgh", "abc|def|gh"},               // a word wider than the line is cut
        {60, "left-right side", "left-|right|side"},  // after a hyphen inside a word
        {60, "Hello, world!", "Hello,|world!"},
        {40, "点击开始比赛，跟着节拍", "点击开始|比赛，跟|着节拍"},  // between CJK characters
        {20, "比赛，跟", "比|赛，|跟"},                              // a comma never starts a line
        {30, "ที่นี่", "ที่|นี่"},                                           // Thai marks stay on their letter
        {30, "เมือง", "เมื|อง"},                                       // a leading vowel stays with what follows
        {20, "e\u0301e\u0301e\u0301", "e\u0301|e\u0301|e\u0301"},    // a letter keeps its accent
        {500, "short", "short"},
    };
    for (const Case& c : cases) {
        auto lines = TextWrap::wrapLine({{c.text, {1, 1, 1, 1}}}, c.width, tenEach);
        EXPECT_EQ(joined(lines), c.lines) << c.text << " in " << c.width;
        // A line of a single code point is let off, since it can't be cut any further.
        for (auto& l : lines)
            if (Utf8::decode(joined({l})).size() > 1) EXPECT_LE(tenEach(l), c.width) << c.text;
    }
}

// The word "bb" is half red and half blue. The change of colour is no place to break, so both
// halves land on the second line as two runs.
TEST(TextWrap, KeepsEachPieceInItsColour) {
    Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    auto lines = TextWrap::wrapLine({{"aa b", red}, {"b cc", blue}}, 30, tenEach);
    ASSERT_EQ(joined(lines), "aa|bb|cc");
    ASSERT_EQ(lines[1].size(), 2u) << "a word across two colours keeps both";
    EXPECT_EQ(lines[1][0].color, red);
    EXPECT_EQ(lines[1][1].color, blue);
    EXPECT_EQ(lines[2][0].color, blue);
}

// The fonts are loaded once for the suite and shared by its tests, which only measure and draw
// with them.
class TextFitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fonts = new FontStack(); }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }
    static FontStack* fonts;
};
FontStack* TextFitTest::fonts = nullptr;

// The longest text of each of the ten languages in the shipped table.
std::vector<std::pair<std::string, std::string>> longestTexts() {
    std::ifstream in(std::string(BW_SOURCE_DIR) + "/assets/datas/language.json");
    // With exceptions turned off, a missing or broken file gives a discarded value, which is not
    // an array, so the caller gets an empty list and skips.
    nlohmann::json rows = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::pair<std::string, std::string>> out;
    if (!rows.is_array()) return out;
    for (const char* lang : {"US", "CN", "ID", "VN", "RU", "PT", "ES", "TH", "HI", "TR"}) {
        std::string longest;
        for (auto& r : rows)
            if (r.contains(lang) && r[lang].is_string()) {
                std::string s = r[lang].get<std::string>();
                // Longest means most code points, not widest on screen, and the first of equals is
                // kept. A language without any string still gets an entry, with an empty text.
                if (Utf8::decode(s).size() > Utf8::decode(longest).size()) longest = s;
            }
        out.emplace_back(lang, longest);
    }
    return out;
}

// Wrapping drops the spaces at a break, so texts are compared with all spaces taken out.
std::string withoutSpaces(std::string s) {
    std::erase(s, ' ');
    return s;
}

TEST_F(TextFitTest, EveryLanguageFitsAButtonWhenShrunk) {
    auto texts = longestTexts();
    if (texts.empty()) GTEST_SKIP() << "no language table";
    for (auto& [lang, text] : texts) {
        TextRequest req;
        req.pixelSize = 40;
        req.minPixelSize = 12;
        req.wrap = true;
        req.shrink = true;
        req.boxWidth = 300;
        req.boxHeight = 96;
        FittedText f = TextFit::fit(*fonts, {{text, {1, 1, 1, 1}}}, req);
        EXPECT_TRUE(f.fits) << lang << ": " << text;
        EXPECT_LT(f.pixelSize, 40) << lang << " had to shrink";
        EXPECT_GE(f.pixelSize, 12) << lang;
        // What is drawn is what was measured.
        TextBitmap b = fonts->renderLines(f.lines, f.pixelSize, false, Text::Align::Center);
        EXPECT_EQ(b.width, f.width) << lang;
        EXPECT_EQ(b.height, f.height) << lang;
        EXPECT_LE(b.width, 300) << lang;
        EXPECT_LE(b.height, 96) << lang;
        // The next size up would not have fitted: shrinking stops as early as it can.
        FittedText bigger = TextFit::layout(*fonts, {{text, {1, 1, 1, 1}}}, f.pixelSize + 1, false, 300);
        EXPECT_TRUE(bigger.width > 300 || bigger.height > 96) << lang;
    }
}

TEST_F(TextFitTest, WrappedLinesStayInsideTheWidthAndLoseNoCharacters) {
    auto texts = longestTexts();
    if (texts.empty()) GTEST_SKIP() << "no language table";
    for (auto& [lang, text] : texts) {
        FittedText f = TextFit::layout(*fonts, {{text, {1, 1, 1, 1}}}, 40, false, 400);
        EXPECT_GT(f.lines.size(), 1u) << lang << " is too long for one line";
        std::string all;
        for (auto& line : f.lines) {
            // Stops here on an empty line, because front() below needs at least one run.
            ASSERT_FALSE(line.empty()) << lang;
            EXPECT_LE(fonts->measureLine(line, 40, false).width, 400) << lang << ": " << joined({line});
            EXPECT_NE(line.front().text.front(), ' ') << lang;
            all += joined({line});
        }
        // The lines put back together must give the same characters in the same order, which
        // catches any that were lost, doubled or moved at a break.
        EXPECT_EQ(withoutSpaces(all), withoutSpaces(text)) << lang;
    }
}

// One request is used three times with an ever narrower box, 400, 100 and then 5. Its wrap flag is
// never set, so the single line expected below rests on the default being off.
TEST_F(TextFitTest, ShrinkingLeavesTextThatFitsAloneAndStopsAtTheMinimum) {
    TextRequest req;
    req.pixelSize = 40;
    req.shrink = true;
    req.minPixelSize = 10;
    req.boxWidth = 400;
    req.boxHeight = 80;
    FittedText roomy = TextFit::fit(*fonts, {{"Continue", {1, 1, 1, 1}}}, req);
    EXPECT_EQ(roomy.pixelSize, 40);
    req.boxWidth = 100;
    FittedText tight = TextFit::fit(*fonts, {{"Continue", {1, 1, 1, 1}}}, req);
    EXPECT_LT(tight.pixelSize, 40);
    EXPECT_LE(tight.width, 100);
    EXPECT_EQ(tight.lines.size(), 1u) << "without wrap the line is never broken";
    req.boxWidth = 5;
    FittedText hopeless = TextFit::fit(*fonts, {{"Continue", {1, 1, 1, 1}}}, req);
    // Even the minimum size is too wide for 5 pixels, so the result stays at 10 and reports the
    // failure through its fits flag.
    EXPECT_EQ(hopeless.pixelSize, 10);
    EXPECT_FALSE(hopeless.fits);
}

}  // namespace
}  // namespace bw
