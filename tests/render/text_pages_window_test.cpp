// Texts' pictures in shared pages: each is copied whole, the right way up, with a
// border repeating its own edge; it keeps its place; space of pictures gone is
// won back; and nothing placed earlier in a frame is overwritten in that frame.
// Needs a GL context, so a window (the test script gives it a virtual display).
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../render/WindowEngine.h"
#include "platform/render/TextPages.h"

namespace bw {
namespace {

using Entry = TextTextureCache::Entry;

// Texel (x, y) of picture `id` is (x, y, id, 255), bytes wrapping.
unsigned char expected(int x, int y, int id, int channel) {
    const int v[4] = {x & 255, y & 255, id & 255, 255};
    return static_cast<unsigned char>(v[channel]);
}

// A picture made by hand in a texture of its own, freed with the entry.
std::shared_ptr<Entry> picture(int w, int h, int id) {
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) rgba[(static_cast<size_t>(y) * w + x) * 4 + c] = expected(x, y, id, c);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    auto* e = new Entry;
    e->texture = tex;
    e->width = w;
    e->height = h;
    return std::shared_ptr<Entry>(e, [](Entry* p) {
        glDeleteTextures(1, &p->texture);
        delete p;
    });
}

std::vector<unsigned char> readPage(unsigned texture) {
    std::vector<unsigned char> rgba(static_cast<size_t>(TextPages::kPageSize) * TextPages::kPageSize * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// Whether the page holds picture `id` (w x h) where `at` says, ringed by its own edge texels.
::testing::AssertionResult holds(const TextPages::Place& at, int w, int h, int id) {
    const int size = TextPages::kPageSize;
    int x0 = static_cast<int>(at.uv.left * size + 0.5f), y0 = static_cast<int>(at.uv.top * size + 0.5f);
    if (static_cast<int>(at.uv.right * size + 0.5f) != x0 + w || static_cast<int>(at.uv.bottom * size + 0.5f) != y0 + h)
        return ::testing::AssertionFailure() << "the place is not " << w << " x " << h << " texels";
    std::vector<unsigned char> page = readPage(at.texture);
    for (int y = -1; y <= h; ++y)
        for (int x = -1; x <= w; ++x) {
            int sx = std::clamp(x, 0, w - 1), sy = std::clamp(y, 0, h - 1);
            const unsigned char* t = &page[(static_cast<size_t>(y0 + y) * size + (x0 + x)) * 4];
            for (int c = 0; c < 4; ++c)
                if (t[c] != expected(sx, sy, id, c))
                    return ::testing::AssertionFailure()
                           << "texel " << x << "," << y << " of picture " << id << " channel " << c << " is "
                           << static_cast<int>(t[c]) << ", not " << static_cast<int>(expected(sx, sy, id, c));
        }
    return ::testing::AssertionSuccess();
}

class TextPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        engine_ = test::openWindowEngine(std::string(BW_SOURCE_DIR) + "/assets", &why);
        if (!engine_) GTEST_SKIP() << "no display: " << why;
    }
    std::unique_ptr<Engine> engine_;
};

TEST_F(TextPagesTest, CopiesEachPictureWholeWithABorderOfItsOwnEdge) {
    struct Size {
        int w, h;
    };
    TextPages pages;
    std::vector<std::shared_ptr<Entry>> kept;
    const std::vector<Size> sizes = {
        {1, 1}, {37, 18}, {300, 40}, {TextPages::kPageSize - 2, 20}, {5, TextPages::kMaxHeight}};
    for (size_t i = 0; i < sizes.size(); ++i) {
        auto [w, h] = sizes[i];
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        auto e = picture(w, h, static_cast<int>(i) + 1);
        kept.push_back(e);
        TextPages::Place at = pages.place(e);
        ASSERT_NE(at.texture, e->texture) << "not drawn from a page";
        EXPECT_TRUE(holds(at, w, h, static_cast<int>(i) + 1));
        size_t copies = pages.copyCount();
        TextPages::Place again = pages.place(e);
        EXPECT_EQ(again.texture, at.texture);
        EXPECT_EQ(again.uv.left, at.uv.left);
        EXPECT_EQ(again.uv.top, at.uv.top);
        EXPECT_EQ(pages.copyCount(), copies) << "copied again though it had a place";
    }
    // Earlier pictures are still whole after the later ones went in beside them.
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_TRUE(holds(pages.place(kept[i]), sizes[i].w, sizes[i].h, static_cast<int>(i) + 1));
    for (Size big : {Size{TextPages::kPageSize - 1, 20}, Size{20, TextPages::kMaxHeight + 1}}) {
        auto e = picture(big.w, big.h, 9);
        TextPages::Place at = pages.place(e);
        EXPECT_EQ(at.texture, e->texture) << big.w << " x " << big.h << " is drawn from its own texture";
        EXPECT_EQ(at.uv.right, 1.0f);
        EXPECT_EQ(at.uv.bottom, 1.0f);
    }
}

TEST_F(TextPagesTest, WinsBackTheSpaceOfPicturesGone) {
    // A counter that shows a new value every frame beside a title that stays.
    TextPages pages;
    auto title = picture(120, 40, 200);
    std::shared_ptr<Entry> counter;
    for (int frame = 0; frame < 600; ++frame) {
        TextPages::Place t = pages.place(title);
        counter = picture(180, 60, frame);  // the last value's picture is gone
        TextPages::Place c = pages.place(counter);
        ASSERT_NE(c.texture, counter->texture) << "frame " << frame << ": the counter found no room in a page";
        ASSERT_NE(t.texture, title->texture);
        if (frame % 50 == 0 || frame == 599) {
            ASSERT_TRUE(holds(t, 120, 40, 200)) << "frame " << frame;
            ASSERT_TRUE(holds(c, 180, 60, frame)) << "frame " << frame;
        }
        pages.endFrame();
    }
    EXPECT_LE(pages.pageCount(), static_cast<size_t>(TextPages::kMaxPages));
}

TEST_F(TextPagesTest, NeverOverwritesAPicturePlacedEarlierInTheFrame) {
    // One frame with more than every page can hold: what went in first stays whole,
    // the rest is drawn from its own textures.
    TextPages pages;
    std::vector<std::shared_ptr<Entry>> shown;
    std::vector<TextPages::Place> places;
    int own = 0;
    const int kCount = 60;
    for (int i = 0; i < kCount; ++i) {
        shown.push_back(picture(500, TextPages::kMaxHeight, i));
        places.push_back(pages.place(shown.back()));
        own += places.back().texture == shown.back()->texture ? 1 : 0;
    }
    EXPECT_GT(own, 0) << "every page together held more than they can";
    for (int i = 0; i < kCount; ++i)
        if (places[i].texture != shown[i]->texture) EXPECT_TRUE(holds(places[i], 500, TextPages::kMaxHeight, i));
    pages.endFrame();
    // The next frame, with all but the first of them gone, a new picture finds room
    // again, and the first, should its page have been emptied, is copied in anew.
    auto first = shown.front();
    shown.clear();
    pages.endFrame();
    auto fresh = picture(500, TextPages::kMaxHeight, 77);
    TextPages::Place at = pages.place(fresh);
    EXPECT_NE(at.texture, fresh->texture);
    EXPECT_TRUE(holds(at, 500, TextPages::kMaxHeight, 77));
    TextPages::Place again = pages.place(first);
    EXPECT_NE(again.texture, first->texture);
    EXPECT_TRUE(holds(again, 500, TextPages::kMaxHeight, 0));
    EXPECT_TRUE(holds(at, 500, TextPages::kMaxHeight, 77));
}

}  // namespace
}  // namespace bw
