/*
 * Checks two ways of getting assets: atlas getters that cache what they load for the life of one
 * game, and a loader component that hands templates to a callback. Most atlas tests swap in a
 * counting loader with setLoader once a game exists, so a cached answer shows as a count that
 * stays put. The tests that need real files write them to a temporary folder and name it as
 * assetsDir before the game is built. The template tests then step frames until the callback has
 * run, or long enough to show that it does not.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/TestGame.h"
#include "util/AtlasUtil.h"
#include "util/LoadAsyncUtil.h"

using namespace bw;

namespace {

// Writes `text` to `root`/`relPath`, making its folders.
void writeFile(const std::string& root, const std::string& relPath, const std::string& text) {
    std::filesystem::path p = std::filesystem::path(root) / relPath;
    // An ofstream does not create missing folders, so they are made first. The unnamed stream on
    // the next line closes at the end of its statement, which leaves the file complete before a
    // game reads it.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

}  // namespace

TEST(AtlasUtil, EveryGetterLoadsItsOwnAtlasOnce) {
    test::TestGame g;
    std::map<std::string, int> loads;
    AtlasUtil::setLoader([&](const std::string& name) {
        // Counting by name catches a getter that asks for another getter's atlas: its own name
        // would then stay at 0.
        ++loads[name];
        return std::make_shared<Atlas>();
    });
    using Getter = AtlasUtil::AtlasPtr (*)();
    const std::pair<Getter, const char*> getters[] = {
        {AtlasUtil::getAtlas_common, "common"},
        {AtlasUtil::getAtlas_gameover, "gameover"},
        {AtlasUtil::getAtlas_game, "game"},
        {AtlasUtil::getAtlas_main, "main"},
        {AtlasUtil::getAtlas_set, "set"},
        {AtlasUtil::getAtlas_shop, "shop"},
        {AtlasUtil::getAtlas_shopHero, "shopHero"},
        {AtlasUtil::getAtlas_songicon, "songicon"},
        {AtlasUtil::getAtlas_novice, "novice"},
        {AtlasUtil::getAtlas_gameResult, "gameResult"},
        {AtlasUtil::getAtlas_guanqia, "guanqia"},
        {AtlasUtil::getAtlas_review, "review"},
        {AtlasUtil::getAtlas_car1, "car1"},
        {AtlasUtil::getAtlas_car2, "car2"},
        {AtlasUtil::getAtlas_car3, "car3"},
        {AtlasUtil::getAtlas_guide, "guide"},
        {AtlasUtil::getAtlas_passGiveCar, "passGiveCar"},
        {AtlasUtil::getAtlas_passTicket, "passTicket"},
        {AtlasUtil::getAtlas_rank, "rank"},
    };
    for (auto& [get, name] : getters) {
        SCOPED_TRACE(name);
        auto first = get();
        auto second = get();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first, second);
        EXPECT_EQ(loads[name], 1);
    }
    // The lookups above have already put the 19 names of the table in the map, so a larger size
    // would mean some getter asked for a name outside it.
    EXPECT_EQ(loads.size(), 19u);
}

TEST(AtlasUtil, MissingAtlasIsTriedAgainLater) {
    test::TestGame g;
    int loads = 0;
    AtlasUtil::setLoader([&](const std::string&) {
        ++loads;
        // The first load fails and the second succeeds. A null result must not be cached, so the
        // second getter call loads again, while the third is answered from the cache and leaves
        // the count at 2.
        return loads < 2 ? nullptr : std::make_shared<Atlas>();
    });
    EXPECT_EQ(AtlasUtil::getAtlas_rank(), nullptr);
    auto found = AtlasUtil::getAtlas_rank();
    EXPECT_NE(found, nullptr);
    EXPECT_EQ(AtlasUtil::getAtlas_rank(), found);
    EXPECT_EQ(loads, 2);
}

TEST(AtlasUtil, ReadsTheShippedIndexFormat) {
    test::TempDir assets;
    // No loader is set in this test, so the getter has to find and parse this file by itself. The
    // index alone is enough; no picture is written beside it.
    writeFile(assets.path(), "Atlas/car1.json", R"({"sprites": [{"name": "12", "x": 0, "y": 0, "w": 64, "h": 48}]})");
    test::TestGameOptions o;
    o.assetsDir = assets.path();
    test::TestGame g(o);
    auto atlas = AtlasUtil::getAtlas_car1();
    ASSERT_NE(atlas, nullptr);
    auto sprite = atlas->getSprite("12");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->w, 64);
    EXPECT_EQ(AtlasUtil::getAtlas_car1(), atlas);
}

TEST(AtlasUtil, CacheBelongsToOneGame) {
    // Held past the first game's end on purpose: while this atlas is alive, the second one cannot
    // be allocated at the same address, so comparing the pointers is a fair test.
    std::shared_ptr<Atlas> first;
    {
        test::TestGame g;
        AtlasUtil::setLoader([](const std::string&) { return std::make_shared<Atlas>(); });
        first = AtlasUtil::getAtlas_main();
    }
    // The first game is gone by now, as its block has closed. The loader is set again for this
    // one, and one load shows that nothing was carried over.
    test::TestGame g;
    int loads = 0;
    AtlasUtil::setLoader([&](const std::string&) {
        ++loads;
        return std::make_shared<Atlas>();
    });
    EXPECT_NE(AtlasUtil::getAtlas_main(), first);
    EXPECT_EQ(loads, 1);
}

TEST(LoadAsyncUtil, HandsTheTemplateOverOnALaterFrame) {
    test::TempDir assets;
    writeFile(assets.path(), "Prefabs/Layers/Big.json", R"({"name": "Big", "children": [{"name": "a"}]})");
    test::TestGameOptions o;
    o.assetsDir = assets.path();
    test::TestGame g(o);
    auto* loader = GameObject::create("loader")->addComponent<LoadAsyncUtil>();
    EXPECT_EQ(LoadAsyncUtil::s_instance(), loader);

    TemplatePtr got;
    int calls = 0;
    loader->loadAsset("Prefabs/Layers/Big", [&](TemplatePtr t) {
        got = std::move(t);
        ++calls;
    });
    // A first request must not answer inside loadAsset; the callback comes while frames run, here
    // within 60 of them.
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(g.runUntil([&] { return calls > 0; }, 60));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->path, "Prefabs/Layers/Big");

    // Already loaded: answered before loadAsset returns.
    int again = 0;
    // Adds 1 for a template and 100 for none, so a total of exactly 1 proves both a single call
    // and a template that is not null.
    loader->loadAsset("Prefabs/Layers/Big", [&](TemplatePtr t) { again += t ? 1 : 100; });
    EXPECT_EQ(again, 1);
}

TEST(LoadAsyncUtil, MissingTemplateAnswersNone) {
    test::TempDir assets;
    test::TestGameOptions o;
    o.assetsDir = assets.path();
    test::TestGame g(o);
    auto* loader = GameObject::create("loader")->addComponent<LoadAsyncUtil>();
    bool answered = false;
    // Starts as a real template so that the null at the end can only have come from the callback.
    TemplatePtr got = std::make_shared<Template>();
    loader->loadAsset("Prefabs/Layers/Nothing", [&](TemplatePtr t) {
        answered = true;
        got = std::move(t);
    });
    ASSERT_TRUE(g.runUntil([&] { return answered; }, 60));
    EXPECT_EQ(got, nullptr);
}

TEST(LoadAsyncUtil, LoadOutlivingTheLoaderIsDropped) {
    test::TempDir assets;
    writeFile(assets.path(), "Prefabs/Layers/Big.json", R"({"name": "Big"})");
    test::TestGameOptions o;
    o.assetsDir = assets.path();
    test::TestGame g(o);
    GameObject* obj = GameObject::create("loader");
    auto* loader = obj->addComponent<LoadAsyncUtil>();
    bool called = false;
    loader->loadAsset("Prefabs/Layers/Big", [&](TemplatePtr) { called = true; });
    // Destroyed right after the request, before any frame has run, so the load is still pending.
    // The 30 frames that follow give it time to finish and to call back wrongly.
    GameObject::destroy(obj);
    g.frames(30);
    EXPECT_FALSE(called);
    EXPECT_EQ(LoadAsyncUtil::s_instance(), nullptr);
}
