// The world's mipmapped pictures get their smaller levels from the cache rather
// than from the driver: every level must match what the driver itself makes, so
// a far road or a small particle looks as it always did. Needs a display.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "WindowEngine.h"
#include "platform/render/TextureCache.h"

namespace bw {
namespace {

std::vector<unsigned char> level(unsigned tex, int lv, int w, int h) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, lv, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

TEST(MipChainWindow, EveryLevelMatchesTheDriversOwn) {
    std::string why;
    auto engine = test::openWindowEngine(std::string(BW_SOURCE_DIR) + "/assets", &why);
    if (!engine) GTEST_SKIP() << "no display: " << why;
    // The software renderer the game is tested on is matched exactly; another
    // driver may round its own levels a little differently.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const int tolerance = renderer && std::string(renderer).find("llvmpipe") != std::string::npos ? 0 : 2;
    struct Size {
        int w, h;
    };
    for (Size size : {Size{64, 64}, Size{256, 64}, Size{8, 32}, Size{1, 4}}) {
        std::mt19937 rng(static_cast<unsigned>(size.w * 131 + size.h));
        std::vector<unsigned char> px(static_cast<size_t>(size.w) * static_cast<size_t>(size.h) * 4);
        for (auto& v : px) v = static_cast<unsigned char>(rng() & 0xff);
        TextureCache cache;
        unsigned ours = cache.upload(size.w, size.h, px.data(), true, true);
        GLuint theirs = 0;
        glGenTextures(1, &theirs);
        glBindTexture(GL_TEXTURE_2D, theirs);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.w, size.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        int w = size.w, h = size.h, lv = 0;
        while (true) {
            auto a = level(ours, lv, w, h), b = level(theirs, lv, w, h);
            int worst = 0;
            for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
            EXPECT_LE(worst, tolerance) << size.w << "x" << size.h << " level " << lv;
            if (w == 1 && h == 1) break;
            w = std::max(w / 2, 1);
            h = std::max(h / 2, 1);
            ++lv;
        }
        EXPECT_EQ(lv,
                  std::max(__builtin_ctz(static_cast<unsigned>(size.w)), __builtin_ctz(static_cast<unsigned>(size.h))))
            << "a whole chain down to 1 x 1";
        glDeleteTextures(1, &theirs);
    }
}

}  // namespace
}  // namespace bw
