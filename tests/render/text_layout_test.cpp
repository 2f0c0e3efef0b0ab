/*
 * Checks the steps of text drawing that need no font: splitting coloured runs into lines, stacking
 * and copying bitmaps, building cache keys, and converting UTF-8. The bitmaps come from solid(),
 * which puts one value in all four channels, so at() reads just the first channel and still tells
 * which line a pixel came from. A value of 0 means nothing was drawn there.
 */
#include <gtest/gtest.h>

#include "platform/render/TextLayout.h"
#include "platform/render/TextTextureCache.h"
#include "platform/render/Utf8.h"

namespace bw {
namespace {

TextBitmap solid(int w, int h, unsigned char value) {
    TextBitmap b;
    b.width = w;
    b.height = h;
    b.rgba.assign(static_cast<size_t>(w * h * 4), value);
    return b;
}

unsigned char at(const TextBitmap& b, int x, int y) { return b.rgba[static_cast<size_t>((y * b.width + x) * 4)]; }

TEST(TextLayout, SplitsLinesAcrossColourRuns) {
    Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // The carriage return goes with its line feed. The end of the first run and the start of the
    // second share a line, "c" and "d", and the double line feed leaves a line with no runs.
    auto lines = TextLayout::splitLines({{"ab\r\nc", red}, {"d\n\ne", blue}});
    ASSERT_EQ(lines.size(), 4u);
    ASSERT_EQ(lines[0].size(), 1u);
    EXPECT_EQ(lines[0][0].text, "ab");
    ASSERT_EQ(lines[1].size(), 2u);
    EXPECT_EQ(lines[1][0].text, "c");
    EXPECT_EQ(lines[1][1].text, "d");
    EXPECT_EQ(lines[1][1].color, blue);
    EXPECT_TRUE(lines[2].empty());
    EXPECT_EQ(lines[3][0].text, "e");
}

TEST(TextLayout, StacksAndAlignsLines) {
    struct Case {
        Text::Align align;
        int shortLineX;  // where the 2-pixel line starts in a 6-pixel-wide block
    } cases[] = {{Text::Align::Left, 0}, {Text::Align::Center, 2}, {Text::Align::Right, 4}};
    for (const Case& c : cases) {
        // Lines start 4 rows apart, at 0, 4 and 8, and the last adds only its own 3 rows, which
        // makes 11. The 2-pixel line has 4 columns to spare, so it starts at 0, 2 or 4.
        TextBitmap out = TextLayout::stack({solid(6, 3, 10), TextBitmap{}, solid(2, 3, 20)}, 4, c.align, 4096);
        ASSERT_EQ(out.width, 6);
        ASSERT_EQ(out.height, 11) << "the empty middle line still takes its line";
        EXPECT_EQ(at(out, 5, 0), 10);
        EXPECT_EQ(at(out, 0, 5), 0);
        EXPECT_EQ(at(out, c.shortLineX, 8), 20);
        EXPECT_EQ(at(out, c.shortLineX + 1, 10), 20);
        if (c.shortLineX > 0) {
            EXPECT_EQ(at(out, c.shortLineX - 1, 8), 0);
        }
    }
}

TEST(TextLayout, CutsOversizedTextAndClipsBlits) {
    TextBitmap out = TextLayout::stack({solid(50, 4, 7)}, 4, Text::Align::Left, 16);
    EXPECT_EQ(out.width, 16);
    EXPECT_EQ(out.height, 4);
    EXPECT_EQ(out.rgba.size(), 16u * 4 * 4);
    TextBitmap dst = solid(4, 4, 0);
    TextBitmap src = solid(4, 4, 9);
    // At (2, -2) only the source's two left columns and two lower rows fall inside, filling
    // columns 2 and 3 of rows 0 and 1. The last argument is the source's row length in bytes, 4
    // pixels of 4.
    TextLayout::blit(dst, 2, -2, src.rgba.data(), 4, 4, 16);
    EXPECT_EQ(at(dst, 1, 0), 0);
    EXPECT_EQ(at(dst, 2, 0), 9);
    EXPECT_EQ(at(dst, 3, 1), 9);
    EXPECT_EQ(at(dst, 3, 2), 0);
    EXPECT_TRUE(TextLayout::stack({TextBitmap{}, TextBitmap{}}, 4, Text::Align::Left, 16).empty());
}

TEST(TextCacheKey, DiffersByEverythingThatChangesThePicture) {
    std::vector<TextRun> runs{{"ab", {1, 0, 0, 1}}, {"c", {1, 1, 1, 1}}};
    std::string k = TextTextureCache::key(runs, 20, false, Text::Align::Center);
    // Equal input must give an equal key, or a cached picture would never be found again.
    EXPECT_EQ(k, TextTextureCache::key(runs, 20, false, Text::Align::Center));
    EXPECT_NE(k, TextTextureCache::key(runs, 21, false, Text::Align::Center));
    EXPECT_NE(k, TextTextureCache::key(runs, 20, true, Text::Align::Center));
    EXPECT_NE(k, TextTextureCache::key(runs, 20, false, Text::Align::Left));
    EXPECT_NE(k, TextTextureCache::key({{"ab", {0, 1, 0, 1}}, {"c", {1, 1, 1, 1}}}, 20, false, Text::Align::Center));
    EXPECT_NE(k, TextTextureCache::key({{"a", {1, 0, 0, 1}}, {"bc", {1, 1, 1, 1}}}, 20, false, Text::Align::Center))
        << "moving a character across a colour boundary";
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    EXPECT_EQ(Utf8::decode("a\xC3\xA9\xE0\xB8\x81\xF0\x9F\x98\x80"), (std::u32string{U'a', 0xE9, 0x0E01, 0x1F600}));
    // Each byte that can't be decoded gives its own U+FFFD, and reading goes on at the next byte,
    // so a good letter after a broken sequence survives. The literals are split before "a" because
    // it is a hex digit and would otherwise become part of the escape.
    struct Case {
        const char* bytes;
        std::u32string want;
    } bad[] = {
        {"\xC3", {0xFFFD}},                          // cut short
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // surrogate
        {"\xFF"
         "a",
         {0xFFFD, U'a'}},
        {"\xE0\xB8"
         "a",
         {0xFFFD, 0xFFFD, U'a'}},
    };
    for (auto& c : bad) EXPECT_EQ(Utf8::decode(c.bytes), c.want) << c.bytes;
    std::string out;
    // The first four code points take one to four bytes each. The last is a surrogate, which UTF-8
    // can't hold, so U+FFFD is written instead, as the bytes EF BF BD.
    for (char32_t cp : std::u32string{U'a', 0xE9, 0x0E01, 0x1F600, 0xD800}) Utf8::append(out, cp);
    EXPECT_EQ(out, "a\xC3\xA9\xE0\xB8\x81\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

}  // namespace
}  // namespace bw
