// Outlines and shadows round drawn text: where the stroke and the shadow land,
// that the plain glyphs stay on top of them unchanged, and that the cache tells
// outlined pictures apart.
#include <gtest/gtest.h>

#include "platform/render/FontStack.h"
#include "platform/render/TextEffects.h"
#include "platform/render/TextFit.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextTextureCache.h"

namespace bw {
namespace {

// Points at the red byte of pixel (x, y); green, blue and alpha follow it. Rows lie one after
// another with no padding, and x and y are not checked, so callers must stay inside the bitmap.
// The pointer is good only while the bitmap's byte vector is left alone.
const unsigned char* px(const TextBitmap& b, int x, int y) {
    return &b.rgba[(static_cast<size_t>(y) * b.width + x) * 4];
}

TextBitmap filled(int w, int h, unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    TextBitmap bm;
    bm.width = w;
    bm.height = h;
    for (int i = 0; i < w * h; ++i) bm.rgba.insert(bm.rgba.end(), {r, g, b, a});
    return bm;
}

// Colours are stored unmultiplied, so the mixed colour is divided by the resulting alpha. In the
// half over half case the source weighs 128/255 = 0.502 and what is under it 0.502 x 0.498 = 0.25.
// The alpha is 0.752, or 192, red is 255 x 0.25 / 0.752 = 85, and blue takes the rest, 170.
TEST(TextBlend, LaysSourceOverWhatIsThere) {
    struct Case {
        const char* what;
        unsigned char dst[4], src[4], want[4];
    };
    const Case cases[] = {
        {"clear under: copied as it is", {0, 0, 0, 0}, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {"opaque source covers", {255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}},
        {"clear source keeps", {255, 0, 0, 255}, {0, 255, 0, 0}, {255, 0, 0, 255}},
        {"half over opaque mixes", {0, 0, 0, 255}, {255, 255, 255, 128}, {128, 128, 128, 255}},
        {"half over half", {255, 0, 0, 128}, {0, 0, 255, 128}, {85, 0, 170, 192}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextBitmap dst = filled(1, 1, c.dst[0], c.dst[1], c.dst[2], c.dst[3]);
        TextLayout::blend(dst, 0, 0, c.src, 1, 1, 4);
        // One step of slack leaves the rounding of the mix open.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(dst.rgba[i], c.want[i], 1) << "channel " << i;
    }
}

// The picture grows by the size of the offset on each axis, whichever way the shadow falls. The
// three offsets cover a shadow down and right, down and left, and straight up.
TEST(TextShadow, FallsByItsOffsetUnderThePicture) {
    struct Case {
        int dx, dy;
    };
    for (Case c : {Case{3, 2}, Case{-2, 4}, Case{0, -3}}) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        TextBitmap dot = filled(2, 2, 255, 255, 255, 255);
        TextBitmap out = TextLayout::shadowed(dot, c.dx, c.dy, Color{0, 0, 0, 0.5f});
        ASSERT_EQ(out.width, 2 + std::abs(c.dx));
        ASSERT_EQ(out.height, 2 + std::abs(c.dy));
        // A shadow falling left or up needs room before the picture, so the picture itself moves.
        // For (-2, 4) the result is 4 x 6, the dot starts at (2, 0), and the corner read below is
        // (0, 5).
        int ox = std::max(0, -c.dx), oy = std::max(0, -c.dy);
        EXPECT_EQ(px(out, ox, oy)[0], 255) << "the picture stays white on top";
        EXPECT_EQ(px(out, ox, oy)[3], 255);
        // The shadow's far corner, which the dot does not cover.
        const unsigned char* s = px(out, ox + c.dx + (c.dx >= 0 ? 1 : 0), oy + c.dy + (c.dy >= 0 ? 1 : 0));
        EXPECT_EQ(s[0], 0) << "shadow colour";
        // Half strength over clear pixels keeps its own alpha, 0.5 x 255 = 127.5.
        EXPECT_NEAR(s[3], 128, 1) << "shadow strength";
    }
}

// One FontStack serves the whole suite: googletest makes it before the first of these tests and
// frees it after the last, so a change a test made to it would reach the tests after it.
class Effects : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fonts = new FontStack(); }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }
    static FontStack* fonts;
};
FontStack* Effects::fonts = nullptr;

// Draws each text twice, plain and with the stroke, and compares them pixel by pixel with the
// plain picture shifted by the stroke's width. The samples are Latin, Chinese and Devanagari.
TEST_F(Effects, TheStrokeRingsThePlainGlyphsInEveryScript) {
    ASSERT_GT(fonts->fontCount(), 0u);
    const Color pink{1, 0.54f, 0.77f, 1}, ink{0.08f, 0.04f, 0.18f, 1};
    TextEffects fx;
    fx.outline = 3;
    fx.outlineColor = ink;
    for (const char* s : {"Combo x12", "连击 x12", "कॉम्बो x12"}) {
        SCOPED_TRACE(s);
        std::vector<std::vector<TextRun>> lines{{{s, pink}}};
        TextBitmap plain = fonts->renderLines(lines, 40, true, Text::Align::Center);
        TextBitmap out = TextEffects::render(*fonts, lines, 40, true, Text::Align::Center, fx);
        ASSERT_FALSE(plain.empty());
        // A stroke of 3 adds 3 pixels on each side, 6 in each direction. These sizes are asserted
        // because the loops below read the outlined picture at (x + 3, y + 3) without a bounds
        // check.
        ASSERT_EQ(out.width, plain.width + 6);
        ASSERT_EQ(out.height, plain.height + 6);
        EXPECT_EQ(fx.padding(), (TextPadding{3, 3, 3, 3}));
        // Counts solid glyph pixels, clear pixels touching one, and how many of those carry the
        // stroke's colour. Partly covered edge pixels fall in neither group, as their colour is a
        // mix.
        int glyph = 0, ring = 0, ringInk = 0;
        for (int y = 0; y < plain.height; ++y)
            for (int x = 0; x < plain.width; ++x) {
                const unsigned char* p = px(plain, x, y);
                const unsigned char* o = px(out, x + 3, y + 3);
                if (p[3] == 255) {
                    ++glyph;
                    // A solid glyph pixel is the fill colour, untouched by the stroke under it.
                    ASSERT_EQ(o[0], p[0]);
                    ASSERT_EQ(o[1], p[1]);
                    ASSERT_EQ(o[2], p[2]);
                    ASSERT_EQ(o[3], 255);
                } else if (p[3] == 0) {
                    // Clear pixels right next to a glyph are the stroke.
                    bool nextToGlyph = false;
                    // The step of 2 makes d just -1 and then 1, so the left, upper, right and
                    // lower neighbours are tried and diagonals are not. The range tests come first
                    // to keep px inside the bitmap at its borders.
                    for (int d = -1; d <= 1 && !nextToGlyph; d += 2) {
                        int xn = x + d, yn = y + d;
                        nextToGlyph = (xn >= 0 && xn < plain.width && px(plain, xn, y)[3] == 255) ||
                                      (yn >= 0 && yn < plain.height && px(plain, x, yn)[3] == 255);
                    }
                    if (!nextToGlyph) continue;
                    ++ring;
                    // The ink is about (20, 10, 46) in bytes, so these limits leave some slack,
                    // while the pink fill has a red of 255 and can't pass for it.
                    ringInk += o[3] > 200 && o[0] < 60 && o[2] < 90;
                }
            }
        // Without these minimums a blank picture would go through the loop with nothing to
        // compare.
        EXPECT_GT(glyph, 100);
        EXPECT_GT(ring, 50);
        EXPECT_GT(ringInk, ring * 9 / 10) << "the stroke is solid ink round the glyphs";
    }
}

TEST_F(Effects, NoEffectsDrawsThePlainPicture) {
    std::vector<std::vector<TextRun>> lines{{{"Score", Color{1, 1, 1, 1}}}};
    TextBitmap plain = fonts->renderLines(lines, 30, false, Text::Align::Left);
    TextBitmap out = TextEffects::render(*fonts, lines, 30, false, Text::Align::Left, TextEffects{});
    EXPECT_EQ(out.width, plain.width);
    EXPECT_EQ(out.rgba, plain.rgba);
}

TEST(TextEffectsCache, TellsOutlinesApart) {
    std::vector<TextRun> runs{{"Combo x3", Color{1, 1, 1, 1}}};
    // The dark request keeps the default outline colour, so it differs from the light one only as
    // long as that default is not white.
    TextRequest plain, dark, light, wide, shadow;
    dark.effects.outline = light.effects.outline = 2;
    wide.effects.outline = 4;
    light.effects.outlineColor = Color{1, 1, 1, 1};
    shadow.effects.shadowY = 3;
    shadow.effects.shadowColor = Color{0, 0, 0, 0.5f};
    std::vector<std::string> keys;
    for (const TextRequest* r : {&plain, &dark, &light, &wide, &shadow})
        keys.push_back(TextTextureCache::key(runs, *r));
    // Compares all ten pairs of the five keys. The runs are the same for each, so a difference can
    // only come from the effects.
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j) EXPECT_NE(keys[i], keys[j]) << i << " vs " << j;
}

}  // namespace
}  // namespace bw
