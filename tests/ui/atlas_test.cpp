/*
 * Checks how sprite indexes are parsed and how atlases and single pictures are loaded from disk
 * and reach Image components. The AtlasIndex tests parse JSON text straight into an Atlas. The
 * AtlasLoad tests first write a small asset folder and point a fresh engine at it, then load by
 * name through the static functions of Atlas or through template JSON. Failed loads are judged by
 * both the null result and the number of lines logged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScratchDir.h"
#include "UiFixture.h"
#include "platform/assets/Atlas.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"

namespace bw::test {
namespace {

const char* kIndex = R"({"sprites": [{"name": "icon", "x": 4, "y": 8, "w": 32, "h": 16},
                                     {"name": "7", "x": 0, "y": 0, "w": 4, "h": 4}]})";

TEST(AtlasIndex, ParsesNamedRectangles) {
    Atlas a;
    ASSERT_TRUE(a.parseIndex(kIndex));
    EXPECT_EQ(a.spriteCount(), 2u);
    // The index lists icon first, so this also pins that names come back sorted.
    EXPECT_EQ(a.spriteNames(), (std::vector<std::string>{"7", "icon"}));
    auto s = a.getSprite("icon");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->x, 4);
    EXPECT_EQ(s->y, 8);
    EXPECT_EQ(s->w, 32);
    EXPECT_EQ(s->h, 16);
    EXPECT_EQ(s->atlas, &a);
    // The furthest edges belong to icon: 4 + 32 = 36 across and 8 + 16 = 24 down.
    EXPECT_EQ(a.width(), 36) << "without a stated size the sprites' extent is used";
    EXPECT_EQ(a.height(), 24);
    EXPECT_FALSE(a.getSprite("nope"));
}

TEST(AtlasIndex, KeepsNineSliceBorders) {
    Atlas a;
    ASSERT_TRUE(a.parseIndex(R"({"sprites": [{"name": "p", "x": 0, "y": 0, "w": 40, "h": 30, "border": [12, 4, 8, 6]},
                                            {"name": "q", "x": 40, "y": 0, "w": 8, "h": 8}]})"));
    auto p = a.getSprite("p");
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->hasBorder());
    // The four values must keep the order of the JSON array, and all differ so that a swap would
    // show.
    EXPECT_EQ((std::vector<int>{p->border[0], p->border[1], p->border[2], p->border[3]}),
              (std::vector<int>{12, 4, 8, 6}));
    EXPECT_FALSE(a.getSprite("q")->hasBorder());
}

TEST(AtlasIndex, RejectsMalformedIndexesAndKeepsWhatItHad) {
    // Each text breaks one thing: the JSON itself, the type of the root or of the list, a missing,
    // empty or repeated name, a zero width, a negative or textual coordinate, or the border. In
    // the first border case 4 + 4 uses up the whole width of 8, so no middle is left.
    const char* bad[] = {
        "not json",
        "[]",
        R"({"frames": []})",
        R"({"sprites": {}})",
        R"({"sprites": [{"x": 0, "y": 0, "w": 1, "h": 1}]})",
        R"({"sprites": [{"name": "", "x": 0, "y": 0, "w": 1, "h": 1}]})",
        R"({"sprites": [{"name": "a", "x": 0, "y": 0, "w": 0, "h": 1}]})",
        R"({"sprites": [{"name": "a", "x": -1, "y": 0, "w": 1, "h": 1}]})",
        R"({"sprites": [{"name": "a", "x": "0", "y": 0, "w": 1, "h": 1}]})",
        R"({"sprites": [{"name": "a", "x": 0, "y": 0, "w": 1, "h": 1}, {"name": "a", "x": 1, "y": 0, "w": 1, "h": 1}]})",
        // Nine-slice borders must be four whole numbers that leave a middle.
        R"({"sprites": [{"name": "a", "x": 0, "y": 0, "w": 8, "h": 8, "border": [4, 0, 4, 0]}]})",
        R"({"sprites": [{"name": "a", "x": 0, "y": 0, "w": 8, "h": 8, "border": [1, 1, 1]}]})",
        R"({"sprites": [{"name": "a", "x": 0, "y": 0, "w": 8, "h": 8, "border": [1, -1, 1, 1]}]})",
        R"({"sprites": [{"name": "a", "x": 0, "y": 0, "w": 8, "h": 8, "border": 2}]})",
    };
    for (const char* text : bad) {
        Atlas a;
        // A good index goes in first, so the count of 2 afterwards proves that a rejected text
        // neither clears nor partly replaces the sprites.
        ASSERT_TRUE(a.parseIndex(kIndex));
        EXPECT_FALSE(a.parseIndex(text)) << text;
        EXPECT_EQ(a.spriteCount(), 2u) << text;
    }
}

class AtlasLoad : public UiFixture {
protected:
    // Replaces the base SetUp rather than calling it, because the files must exist before the
    // engine is created with this folder. TearDown drops the engine before dir is destroyed and
    // removes the files.
    void SetUp() override {
        std::filesystem::create_directories(dir.path() + "/Atlas");
        std::ofstream(dir.path() + "/Atlas/ui.json") << kIndex;
        std::ofstream(dir.path() + "/Atlas/broken.json") << "{\"sprites\": 3}";
        // A picture of its own: only its PNG header (40 x 24) is read headless.
        std::filesystem::create_directories(dir.path() + "/Images/Lesson");
        // The length 29 is passed explicitly because the data contains zero bytes; without it the
        // string would end at the first one.
        std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x28\0\0\0\x18\x08\x06\0\0\0", 29);
        // Binary mode keeps the line-end bytes in the signature from being translated on platforms
        // that do so.
        std::ofstream(dir.path() + "/Images/Lesson/step 1.png", std::ios::binary) << png;
        // Longer than the 29 header bytes above, so it has to be refused for its content and not
        // for being too short.
        std::ofstream(dir.path() + "/Images/notapng.png") << "GIF89a and more bytes than a header";
        makeEngine(720, 1560, dir.path());
    }
    ScratchDir dir;
};

TEST_F(AtlasLoad, LoadsOnceAndSpritesKeepTheirAtlas) {
    auto first = Atlas::load("ui");
    auto second = Atlas::load("ui");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->name(), "ui");
    EXPECT_TRUE(first->pixels().empty()) << "headless runs read only the index";
    auto sprite = first->getSprite("icon");
    // With both atlas pointers released, the sprite is the only thing the test still holds, so the
    // name read below shows that it keeps its atlas usable.
    first.reset();
    second.reset();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->atlas->name(), "ui") << "a sprite handed out keeps its atlas alive";
}

TEST_F(AtlasLoad, MissingOrBrokenAtlasIsNullAndLoggedOnce) {
    for (const char* name : {"nope", "broken", "../ui"}) {
        // A new capture for each name starts the count at zero. Two failing loads must leave one
        // line, so a failure has to be remembered and not reported again.
        LogCapture log;
        EXPECT_FALSE(Atlas::load(name)) << name;
        EXPECT_FALSE(Atlas::load(name)) << name;
        EXPECT_EQ(log.lines().size(), 1u) << name;
    }
}

TEST_F(AtlasLoad, APictureOfItsOwnIsOneSpriteAtItsSize) {
    auto s = Atlas::loadPicture("Images/Lesson/step 1");
    ASSERT_TRUE(s);
    // The sprite is named after the last part of the path, without folders or extension.
    EXPECT_EQ(s->name, "step 1");
    EXPECT_EQ((std::vector<int>{s->x, s->y, s->w, s->h}), (std::vector<int>{0, 0, 40, 24}));
    EXPECT_EQ(s, Atlas::loadPicture("Images/Lesson/step 1")) << "cached";
    GameObject* root = build(R"({"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "guide", "components": [{"type": "Image", "sprite": "Images/Lesson/step 1"}]}]})");
    Image* im = root->find("guide")->getComponent<Image>();
    ASSERT_TRUE(im->sprite());
    // Takes the node's size from the sprite, so the picture's 40 x 24 has to arrive in the layout
    // unchanged.
    im->setNativeSize();
    EXPECT_EQ(Rect::sizeOf(root->find("guide")), (Vec2{40, 24}));
    for (const char* bad : {"Images/none", "Images/notapng", "Images/../Atlas/ui"}) {
        LogCapture log;
        EXPECT_FALSE(Atlas::loadPicture(bad)) << bad;
        EXPECT_FALSE(Atlas::loadPicture(bad)) << bad;
        EXPECT_EQ(log.lines().size(), 1u) << bad << ": reported once";
    }
}

TEST_F(AtlasLoad, ImageTakesItsSpriteFromTheTemplate) {
    GameObject* root = build(R"({"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "ok", "components": [{"type": "Image", "sprite": "ui/icon"}]},
        {"name": "numbered", "components": [{"type": "Image", "sprite": "ui/7"}]},
        {"name": "unknown", "components": [{"type": "Image", "sprite": "ui/nothing"}]}]})");
    Image* ok = root->find("ok")->getComponent<Image>();
    ASSERT_TRUE(ok->sprite());
    EXPECT_EQ(ok->sprite()->name, "icon");
    ok->setNativeSize();
    EXPECT_EQ(Rect::sizeOf(root->find("ok")), (Vec2{32, 16}));
    // A sprite name made of digits is still looked up as a name; the width of 4 identifies the
    // entry called 7.
    EXPECT_EQ(root->find("numbered")->getComponent<Image>()->sprite()->w, 4);
    // An unknown sprite name leaves the component in place with no sprite, and the rest of the
    // tree is still built.
    EXPECT_FALSE(root->find("unknown")->getComponent<Image>()->sprite());

    // Starts after the tree is built, so anything logged for the unknown sprite is not counted
    // below.
    LogCapture log;
    // A name needs an atlas part and a sprite part separated by a slash. Without one the previous
    // sprite is dropped and not kept.
    ok->setSpriteName("no-slash");
    EXPECT_FALSE(ok->sprite());
    EXPECT_TRUE(log.contains("Image.setSpriteName"));
    ok->setSpriteName("");
    EXPECT_FALSE(ok->sprite());
    EXPECT_EQ(log.lines().size(), 1u) << "clearing the sprite is not an error";
}

}  // namespace
}  // namespace bw::test
