#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "platform/assets/Atlas.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "ScratchDir.h"

namespace bw::test {
namespace {

const char* kIndex = R"({"sprites": [{"name": "icon", "x": 4, "y": 8, "w": 32, "h": 16},
                                     {"name": "7", "x": 0, "y": 0, "w": 4, "h": 4}]})";

TEST(AtlasIndex, ParsesNamedRectangles) {
    Atlas a;
    ASSERT_TRUE(a.parseIndex(kIndex));
    EXPECT_EQ(a.spriteCount(), 2u);
    EXPECT_EQ(a.spriteNames(), (std::vector<std::string>{"7", "icon"}));
    auto s = a.getSprite("icon");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->x, 4);
    EXPECT_EQ(s->y, 8);
    EXPECT_EQ(s->w, 32);
    EXPECT_EQ(s->h, 16);
    EXPECT_EQ(s->atlas, &a);
    EXPECT_EQ(a.width(), 36) << "without a stated size the sprites' extent is used";
    EXPECT_EQ(a.height(), 24);
    EXPECT_FALSE(a.getSprite("nope"));
}

TEST(AtlasIndex, RejectsMalformedIndexesAndKeepsWhatItHad) {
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
    };
    for (const char* text : bad) {
        Atlas a;
        ASSERT_TRUE(a.parseIndex(kIndex));
        EXPECT_FALSE(a.parseIndex(text)) << text;
        EXPECT_EQ(a.spriteCount(), 2u) << text;
    }
}

class AtlasLoad : public UiFixture {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() + "/Atlas");
        std::ofstream(dir.path() + "/Atlas/ui.json") << kIndex;
        std::ofstream(dir.path() + "/Atlas/broken.json") << "{\"sprites\": 3}";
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
    first.reset();
    second.reset();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->atlas->name(), "ui") << "a sprite handed out keeps its atlas alive";
}

TEST_F(AtlasLoad, MissingOrBrokenAtlasIsNullAndLoggedOnce) {
    for (const char* name : {"nope", "broken", "../ui"}) {
        LogCapture log;
        EXPECT_FALSE(Atlas::load(name)) << name;
        EXPECT_FALSE(Atlas::load(name)) << name;
        EXPECT_EQ(log.lines().size(), 1u) << name;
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
    EXPECT_EQ(root->find("numbered")->getComponent<Image>()->sprite()->w, 4);
    EXPECT_FALSE(root->find("unknown")->getComponent<Image>()->sprite());

    LogCapture log;
    ok->setSpriteName("no-slash");
    EXPECT_FALSE(ok->sprite());
    EXPECT_TRUE(log.contains("Image.setSpriteName"));
    ok->setSpriteName("");
    EXPECT_FALSE(ok->sprite());
    EXPECT_EQ(log.lines().size(), 1u) << "clearing the sprite is not an error";
}

}  // namespace
}  // namespace bw::test
