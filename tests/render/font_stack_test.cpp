/*
 * Checks how text in ten languages is matched to fonts, split into runs, shaped and drawn to RGBA
 * bitmaps. The fixture's tests share one font stack, built before the first of them and deleted
 * after the last, so they must leave it as they found it. Sample sentences go first through the
 * missing-glyph check and then through rendering, while other tests look at the split pieces or at
 * single pixels. The folder test stands apart and builds stacks of its own.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "ScratchDir.h"
#include "platform/render/FontStack.h"

namespace bw {
namespace {

class Fonts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fonts = new FontStack(); }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }
    static FontStack* fonts;

    // Pixels are four bytes with alpha last, so the scan starts at byte 3 and visits 3, 7, 11 and
    // so on. Counting only alpha above 128 leaves out faint edge pixels.
    static int opaquePixels(const TextBitmap& b) {
        int n = 0;
        for (size_t i = 3; i < b.rgba.size(); i += 4) n += b.rgba[i] > 128;
        return n;
    }
};
FontStack* Fonts::fonts = nullptr;

// The language only labels failure messages; it is not passed to the font stack, which sees the
// text alone.
struct Sample {
    const char* language;
    const char* text;
};

const Sample kSamples[] = {
    {"en-US", "Tap to start the race, then steer to the beat!"},
    {"zh", "点击开始比赛，跟着节拍驾驶！"},
    {"id", "Ketuk untuk mulai balapan, lalu ikuti irama."},
    {"vi", "Chạm để bắt đầu cuộc đua, rồi lái theo nhịp điệu!"},
    {"ru", "Нажмите, чтобы начать гонку, и рулите в ритм!"},
    {"pt", "Toque para começar a corrida e dirija no ritmo à vontade!"},
    {"es", "¡Toca para empezar la carrera y conduce al ritmo, señor!"},
    {"th", "แตะเพื่อเริ่มการแข่งขัน แล้วบังคับรถตามจังหวะ"},
    {"hi", "दौड़ शुरू करने के लिए टैप करें, फिर ताल पर चलाएँ।"},
    {"tr", "Yarışı başlatmak için dokun, sonra ritme göre sür; ğüşıöç İ!"},
};

TEST_F(Fonts, EveryLanguageIsCoveredAndDrawn) {
    ASSERT_EQ(fonts->fontCount(), 4u) << "the whole stack is installed";
    for (const Sample& s : kSamples) {
        auto missing = fonts->missingGlyphs(s.text);
        EXPECT_TRUE(missing.empty()) << s.language << ": first missing U+" << std::hex
                                     << (missing.empty() ? 0u : static_cast<unsigned>(missing[0]));
        TextBitmap b = fonts->render({{s.text, {1, 1, 1, 1}}}, 32, false, Text::Align::Center);
        EXPECT_GT(b.width, 100) << s.language;
        EXPECT_GT(b.height, 20) << s.language;
        // A bitmap of the right size could still be blank, so ink is counted as well.
        EXPECT_GT(opaquePixels(b), 200) << s.language;
    }
}

TEST_F(Fonts, ReportsWhatNoFontHas) {
    // An Egyptian hieroglyph and a private-use code point, each reported once; controls are ignored.
    auto missing = fonts->missingGlyphs("a\n\U00013000b\U00013000\U000F0001");
    EXPECT_EQ(missing, (std::vector<char32_t>{0x13000, 0xF0001}));
}

TEST_F(Fonts, SplitsByFontAndScriptAndKeepsNeutralsWithTheirNeighbours) {
    auto pieces = fonts->split({{"Hi, Привет สวัสดี ครับ 你好!", {1, 1, 1, 1}}});
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].text, "Hi, ");
    EXPECT_STREQ(pieces[0].script, "Latn");
    EXPECT_EQ(pieces[1].text, "Привет ");
    EXPECT_STREQ(pieces[1].script, "Cyrl");
    // Latin and Cyrillic share a font here, so the change of script alone makes this cut.
    EXPECT_EQ(pieces[1].font, pieces[0].font);
    EXPECT_EQ(pieces[2].text, "สวัสดี ครับ ") << "a Thai phrase is shaped whole, spaces included";
    EXPECT_STREQ(pieces[2].script, "Thai");
    EXPECT_EQ(pieces[3].text, "你好!");
    EXPECT_STREQ(pieces[3].script, "Hani");
    EXPECT_NE(pieces[2].font, pieces[0].font);
    EXPECT_NE(pieces[3].font, pieces[2].font);
}

TEST_F(Fonts, ShapesDevanagariConjuncts) {
    int major = 0, minor = 0, patch = 0;
    TTF_GetHarfBuzzVersion(&major, &minor, &patch);
    // SDL_ttf reports version 0.0.0 when built without HarfBuzz, and the conjunct below could not
    // form then.
    ASSERT_GT(major, 0) << "the font library is built without a shaper";
    auto width = [](const char* s) { return fonts->render({{s, {1, 1, 1, 1}}}, 48, false, Text::Align::Left).width; };
    // क + ् + ष joins into the single conjunct क्ष, narrower than its parts side by side.
    EXPECT_LT(width("\u0915\u094D\u0937"), width("\u0915") + width("\u0937"));
}

TEST_F(Fonts, ColourRunsLandWhereTheirTextIs) {
    // Both runs hold the same letters, so the colour change falls at about half the width.
    TextBitmap b = fonts->render({{"MMMM", {1, 0, 0, 1}}, {"MMMM", {0, 0, 1, 1}}}, 40, true, Text::Align::Left);
    ASSERT_FALSE(b.empty());
    int redLeft = 0, blueLeft = 0, redRight = 0, blueRight = 0;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            // Rows are packed without padding: in a bitmap 200 wide, pixel (3, 2) starts at byte
            // (2 * 200 + 3) * 4 = 1612.
            const unsigned char* p = &b.rgba[static_cast<size_t>((y * b.width + x) * 4)];
            // Skips the background and the soft glyph edges, whose colour may be blended.
            if (p[3] < 200) continue;
            bool left = x < b.width / 2;
            if (p[0] > 200 && p[2] < 50) (left ? redLeft : redRight)++;
            if (p[2] > 200 && p[0] < 50) (left ? blueLeft : blueRight)++;
        }
    EXPECT_GT(redLeft, 50);
    EXPECT_GT(blueRight, 50);
    EXPECT_EQ(redRight, 0);
    EXPECT_EQ(blueLeft, 0);
}

TEST_F(Fonts, LinesStackAndNothingShowsForEmptyText) {
    TextBitmap one = fonts->render({{"Beat", {1, 1, 1, 1}}}, 30, false, Text::Align::Center);
    TextBitmap two = fonts->render({{"Beat\nway", {1, 1, 1, 1}}}, 30, false, Text::Align::Center);
    // Half as tall again is the least a second line must add: a 40-pixel line needs more than 60
    // for two.
    EXPECT_GT(two.height, one.height * 3 / 2);
    EXPECT_TRUE(fonts->render({}, 30, false, Text::Align::Center).empty());
    // A lone line break has no ink, so it counts as empty although it is a character.
    EXPECT_TRUE(fonts->render({{"\n", {1, 1, 1, 1}}}, 30, false, Text::Align::Center).empty());
}

TEST(FontStackDir, LooksInTheGivenFolderFirst) {
    test::ScratchDir dir;
    // The temporary stack is gone after this statement, so the path is kept in a string of its
    // own.
    std::string thaiFile = FontStack().fontFile(1);
    std::filesystem::copy_file(thaiFile, dir.path() + "/NotoSans-Regular.ttf");
    FontStack custom(dir.path());
    // The folder holds one file, yet the stack is complete: the other fonts are still found
    // elsewhere.
    ASSERT_EQ(custom.fontCount(), 4u);
    EXPECT_EQ(custom.fontFile(0), dir.path() + "/NotoSans-Regular.ttf");
    EXPECT_EQ(custom.split({{"\u0E01", {1, 1, 1, 1}}})[0].font, 0) << "the folder's font now comes first";
    EXPECT_EQ(FontStack("does-not-exist").fontCount(), 4u) << "a missing folder falls back to the system fonts";
}

}  // namespace
}  // namespace bw
