// One GPU texture per atlas, shared by the interface and the world: it is made
// once, deleted once and only when the last holder lets go, and its decoded
// pixels are let go once uploaded and decoded again only if it has to be remade.
// Needs a display; skipped otherwise.
#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchDir.h"
#include "WindowEngine.h"
#include "platform/assets/Atlas.h"
#include "platform/render/TextureCache.h"

namespace bw {
namespace {

class SharedAtlas : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() + "/Atlas");
        std::filesystem::create_directories(dir.path() + "/Scenes");  // marks the folder as an assets folder
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_TRUE(s);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 10, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir.path() + "/Atlas/icons.png").c_str()), 0);
        SDL_FreeSurface(s);
        std::ofstream(dir.path() + "/Atlas/icons.json")
            << R"({"sprites": [{"name": "a", "x": 0, "y": 0, "w": 4, "h": 4}, {"name": "b", "x": 4, "y": 0, "w": 4, "h": 4}]})";
        std::string why;
        engine = test::openWindowEngine(dir.path(), &why);
        if (!engine) GTEST_SKIP() << "no display: " << why;
    }
    void endFrames(TextureCache& cache, unsigned long n, const std::string& keep = "") {
        for (unsigned long f = 0; f < n; ++f) {
            if (!keep.empty()) cache.get(keep);
            cache.endFrame();
        }
    }
    test::ScratchDir dir;
    std::unique_ptr<Engine> engine;
};

TEST_F(SharedAtlas, TheWorldAndTheInterfaceDrawOneTextureFreedWhenBothLetGo) {
    auto atlas = Atlas::load("icons");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->decodeCount(), 0) << "loading reads the index only";
    EXPECT_TRUE(atlas->hasPicture());

    auto world = std::make_unique<TextureCache>();
    const WorldTexture& a = world->get("Atlas/icons/a");
    ASSERT_NE(a.id, 0u);
    unsigned id = a.id;
    EXPECT_EQ(world->get("icons/b").id, id) << "two sprites, one texture";
    EXPECT_EQ(atlas->decodeCount(), 1);
    EXPECT_EQ(atlas->textureId, id) << "the interface finds the same texture on the atlas";

    auto ui = TextureCache::shareAtlas(*atlas);  // the interface's hold
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->id(), id);
    EXPECT_EQ(atlas->decodeCount(), 1) << "no second upload";
    EXPECT_EQ(SharedTexture::liveCount(), 1u);

    world.reset();  // the world lets go first
    EXPECT_TRUE(glIsTexture(id)) << "the interface still draws it";
    EXPECT_EQ(atlas->textureId, id);
    ui.reset();
    EXPECT_FALSE(glIsTexture(id)) << "deleted when the last holder let go";
    EXPECT_EQ(atlas->textureId, 0u) << "the atlas no longer names a deleted texture";
    EXPECT_EQ(SharedTexture::liveCount(), 0u);

    auto again = TextureCache::shareAtlas(*atlas);
    ASSERT_TRUE(again);
    EXPECT_EQ(atlas->decodeCount(), 2) << "remade from the file: the pixels were let go after the first upload";
}

TEST_F(SharedAtlas, SpritesNotDrawnForAWhileLetTheirAtlasGo) {
    auto atlas = Atlas::load("icons");
    ASSERT_TRUE(atlas);
    TextureCache cache;
    unsigned id = cache.get("icons/a").id;
    ASSERT_NE(id, 0u);
    EXPECT_EQ(cache.atlasCount(), 1u);
    endFrames(cache, TextureCache::kKeepFrames, "icons/b");
    EXPECT_EQ(cache.atlasCount(), 1u) << "another sprite of the atlas keeps it";
    endFrames(cache, TextureCache::kKeepFrames + 60);
    EXPECT_EQ(cache.atlasCount(), 0u);
    EXPECT_FALSE(glIsTexture(id));
    EXPECT_NE(cache.get("icons/a").id, 0u) << "uploaded again when asked for";
    EXPECT_EQ(cache.atlasCount(), 1u);
}

TEST_F(SharedAtlas, ATextureARendererUploadedOnItsOwnIsDrawnNotCopied) {
    auto atlas = Atlas::load("icons");
    ASSERT_TRUE(atlas);
    GLuint own = 0;
    glGenTextures(1, &own);
    glBindTexture(GL_TEXTURE_2D, own);  // a name becomes a texture when first bound
    atlas->textureId = own;             // as a renderer that keeps its own uploads does
    EXPECT_FALSE(TextureCache::shareAtlas(*atlas));
    {
        TextureCache cache;
        EXPECT_EQ(cache.get("icons/a").id, own);
        EXPECT_EQ(atlas->decodeCount(), 0) << "nothing decoded, nothing uploaded";
    }
    EXPECT_TRUE(glIsTexture(own)) << "the cache did not delete what it does not own";
    glDeleteTextures(1, &own);
    atlas->textureId = 0;
}

}  // namespace
}  // namespace bw
