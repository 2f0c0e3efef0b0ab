// The font stack keeps few fonts open: a face opens only when a character needs
// it, one font object serves every size, and past the cap the least recently
// used closes. None of that may change a single drawn pixel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/FontStack.h"

namespace bw {
namespace {

TextBitmap draw(FontStack& fonts, const std::string& text, int size, bool bold = false) {
    return fonts.render({{text, {1, 1, 1, 1}}}, size, bold, Text::Align::Left);
}

bool same(const TextBitmap& a, const TextBitmap& b) {
    return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

TEST(FontCache, LatinTextOpensOnlyTheLatinFace) {
    FontStack fonts;
    ASSERT_EQ(fonts.fontCount(), 4u) << "the whole stack is installed";
    EXPECT_EQ(fonts.openCount(), 0u) << "nothing is read before it is needed";
    draw(fonts, "Loading...42%", 28);
    EXPECT_EQ(fonts.openCount(), 1u) << "the Latin face draws it all";
    draw(fonts, "分数", 28);
    EXPECT_EQ(fonts.openCount(), 4u) << "CJK is found after asking every face before it";
}

TEST(FontCache, AResizedFontDrawsAsAFreshOneWould) {
    FontStack reused;
    const int sizes[] = {24, 40, 17, 40, 24};
    for (int size : sizes) {
        FontStack fresh;
        for (const char* text : {"Score 12,345", "Gạo nếp", "สวัสดี"}) {
            EXPECT_TRUE(same(draw(reused, text, size), draw(fresh, text, size))) << text << " at " << size;
            EXPECT_TRUE(same(draw(reused, text, size, true), draw(fresh, text, size, true))) << text << " bold";
        }
    }
    EXPECT_LE(reused.openedCount(), 4u) << "one font per face and weight, whatever the size";
}

TEST(FontCache, StaysWithinItsCapAndReopensWhatItClosed) {
    FontStack fonts;
    std::vector<TextBitmap> first;
    // Each outline width is a font object of its own: more than the cap allows.
    const int kWidths = static_cast<int>(FontStack::kMaxOpenFonts) + 4;
    for (int w = 1; w <= kWidths; ++w)
        first.push_back(fonts.renderLines({{{"Perfect x12", {1, 1, 1, 1}}}}, 30, true, Text::Align::Left, w));
    EXPECT_LE(fonts.openCount(), FontStack::kMaxOpenFonts);
    size_t opened = fonts.openedCount();
    for (int w = 1; w <= kWidths; ++w) {
        TextBitmap again = fonts.renderLines({{{"Perfect x12", {1, 1, 1, 1}}}}, 30, true, Text::Align::Left, w);
        EXPECT_TRUE(same(again, first[static_cast<size_t>(w - 1)])) << "outline " << w;
    }
    EXPECT_GT(fonts.openedCount(), opened) << "the evicted ones were opened again";
    EXPECT_LE(fonts.openCount(), FontStack::kMaxOpenFonts);
}

}  // namespace
}  // namespace bw
