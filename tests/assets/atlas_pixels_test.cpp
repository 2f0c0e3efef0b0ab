// An atlas's image is decoded when its pixels are first asked for, once, and
// again only after the copy was let go; an image that cannot be decoded is
// reported once and draws nothing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ScratchDir.h"
#include "platform/assets/Atlas.h"
#include "platform/core/Log.h"

namespace bw {
namespace {

std::string writePng(const std::string& file, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    return file;
}

TEST(AtlasPixels, DecodedOnFirstUseOnceAndAgainOnlyAfterRelease) {
    test::ScratchDir dir;
    Atlas a;
    ASSERT_TRUE(a.parseIndex(R"({"sprites": [{"name": "s", "x": 0, "y": 0, "w": 6, "h": 5}]})"));
    ASSERT_TRUE(a.setPictureFile(writePng(dir.path() + "/a.png", 16, 8)));
    EXPECT_EQ(a.width(), 16);
    EXPECT_EQ(a.height(), 8);
    EXPECT_TRUE(a.hasPicture());
    EXPECT_EQ(a.decodeCount(), 0);
    ASSERT_EQ(a.pixels().size(), 16u * 8u * 4u);
    EXPECT_EQ(a.pixels()[0], 10);
    EXPECT_EQ(a.decodeCount(), 1) << "asked twice, decoded once";
    a.releasePixels();
    EXPECT_TRUE(a.hasPicture()) << "the file is still there to decode";
    EXPECT_EQ(a.pixels().size(), 16u * 8u * 4u);
    EXPECT_EQ(a.decodeCount(), 2);
}

TEST(AtlasPixels, SpritesOutsideTheImageAreDroppedFromItsHeader) {
    test::ScratchDir dir;
    Atlas a;
    ASSERT_TRUE(a.parseIndex(R"({"sprites": [{"name": "in", "x": 0, "y": 0, "w": 8, "h": 8},
                                            {"name": "out", "x": 12, "y": 0, "w": 8, "h": 8}]})"));
    LogCapture log;
    ASSERT_TRUE(a.setPictureFile(writePng(dir.path() + "/a.png", 16, 8)));
    EXPECT_TRUE(a.getSprite("in"));
    EXPECT_FALSE(a.getSprite("out"));
    EXPECT_TRUE(log.contains("lies outside the image"));
    EXPECT_EQ(a.decodeCount(), 0) << "the header was enough";
}

TEST(AtlasPixels, AnImageThatCannotBeDecodedIsReportedOnceAndDrawsNothing) {
    test::ScratchDir dir;
    const std::string file = writePng(dir.path() + "/a.png", 16, 8);
    Atlas a;
    ASSERT_TRUE(a.parseIndex(R"({"sprites": [{"name": "s", "x": 0, "y": 0, "w": 4, "h": 4}]})"));
    ASSERT_TRUE(a.setPictureFile(file));
    // The header stays, the rest is gone: it passes the size check but cannot be decoded.
    std::string head(33, '\0');
    {
        std::ifstream in(file, std::ios::binary);
        in.read(head.data(), 33);
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << head;
    LogCapture log;
    EXPECT_TRUE(a.pixels().empty());
    EXPECT_TRUE(a.pixels().empty());
    EXPECT_EQ(log.count("cannot read the image"), 1) << "not tried again every frame";
    EXPECT_FALSE(a.hasPicture());
    EXPECT_FALSE(a.setPictureFile(dir.path() + "/missing.png"));
}

}  // namespace
}  // namespace bw
