// The asset cache lets go of what nothing holds any more: templates once their
// objects are built, materials once applied. Whatever a caller still holds
// stays, atlases stay for the process, and a released asset loads again as new.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/assets/Atlas.h"
#include "platform/assets/Material.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace bw;
namespace fs = std::filesystem;

namespace {

// Checks which cached assets releaseUnused drops, using a real engine over a small temporary
// assets folder. Ownership decides the outcome: a template or material held by a shared pointer in
// the test must survive, and one left to the cache alone must go. Weak pointers, load counts and
// byte totals show what happened without holding the asset themselves. The files are written
// before the engine is built, and the engine goes before the folder is removed.
class ResourceReleaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        // The process id keeps test processes that run at the same time in separate folders. Tests
        // within one process share the name, so TearDown has to clear it.
        root = fs::temp_directory_path() / ("bw-release-" + std::to_string(::getpid()));
        write("Prefabs/CarA.json", R"({"name": "CarA", "children": [{"name": "body"}]})");
        write("Prefabs/CarB.json", R"({"name": "CarB", "children": [{"name": "body"}, {"name": "wheel"}]})");
        write("Materials/Wheel1.json", R"({"color": "#FF0000"})");
        write("Materials/Wheel2.json", R"({"color": "#00FF00"})");
        write("Atlas/shop.json",
              R"({"width": 4, "height": 4, "sprites": [{"name": "a", "x": 0, "y": 0, "w": 2, "h": 2}]})");
        EngineOptions o;
        o.assetsDir = root.string();
        o.dataDir = (root / "data").string();
        engine = std::make_unique<Engine>(o);
    }
    void TearDown() override {
        engine.reset();
        fs::remove_all(root);
    }
    void write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }
    Resources& res() { return engine->resources(); }

    fs::path root;
    std::unique_ptr<Engine> engine;
};

TEST_F(ResourceReleaseTest, WhatNothingHoldsIsDroppedAndLoadsAgainAsNew) {
    TemplatePtr heldTemplate = res().loadTemplate("Prefabs/CarA");
    GameObject* built = instantiate("Prefabs/CarB");  // built, and its template no longer held
    ASSERT_NE(built, nullptr);
    auto heldMaterial = Material::load("Materials/Wheel1");
    // The shared pointer returned by load ends with this statement, so from here the cache alone
    // keeps the material alive. A shared pointer here would change the count below from 2 to 1.
    std::weak_ptr<const Material> dropped = Material::load("Materials/Wheel2");
    std::weak_ptr<Atlas> atlas = Atlas::load("shop");
    ASSERT_FALSE(dropped.expired());
    ASSERT_FALSE(atlas.expired());
    size_t bytesBefore = res().cachedBytes();

    EXPECT_EQ(res().releaseUnused(), 2u);  // CarB and Wheel2
    EXPECT_TRUE(res().isCached("Prefabs/CarA"));
    EXPECT_FALSE(res().isCached("Prefabs/CarB"));
    EXPECT_TRUE(dropped.expired());
    EXPECT_FALSE(atlas.expired()) << "atlases stay for the process";
    EXPECT_LT(res().cachedBytes(), bytesBefore);
    // Equal pointers show that the held material is still the cached one and was not read a second
    // time.
    EXPECT_EQ(Material::load("Materials/Wheel1"), heldMaterial);
    EXPECT_EQ(res().loadTemplate("Prefabs/CarA"), heldTemplate);

    // Earlier loads have already raised the counter, so the test compares with its value just
    // before the reload.
    int reads = res().templateLoadCount();
    ASSERT_NE(res().loadTemplate("Prefabs/CarB"), nullptr);
    EXPECT_EQ(res().templateLoadCount(), reads + 1) << "a released template is read again";
    ASSERT_NE(Material::load("Materials/Wheel2"), nullptr);
    // The two reloads above were compared with null and not stored, so nothing but the cache holds
    // them.
    EXPECT_EQ(res().releaseUnused(), 2u) << "both unheld again";
}

TEST_F(ResourceReleaseTest, ReleasingTwiceOrWithEverythingHeldDropsNothingMore) {
    TemplatePtr a = res().loadTemplate("Prefabs/CarA");
    auto m = Material::load("Materials/Wheel1");
    // Both assets are held by a and m, so the result is 0. Once those are reset the same call
    // drops 2, and a repeat finds nothing left.
    EXPECT_EQ(res().releaseUnused(), 0u);
    a.reset();
    m.reset();
    EXPECT_EQ(res().releaseUnused(), 2u);
    EXPECT_EQ(res().releaseUnused(), 0u);
    EXPECT_EQ(res().cachedCount(), 0u);
    EXPECT_EQ(res().cachedBytes(), 0u);
}

TEST_F(ResourceReleaseTest, AFailedLoadStaysSoItIsReportedOnce) {
    // The colour is a number where the other materials have a string, so the load fails and gives
    // null.
    write("Materials/bad.json", R"({"color": 7})");
    LogCapture log;
    EXPECT_EQ(Material::load("Materials/bad"), nullptr);
    res().releaseUnused();
    EXPECT_EQ(Material::load("Materials/bad"), nullptr);
    // If releaseUnused forgot the failure, the second load would read the file again and the count
    // would be 2.
    EXPECT_EQ(log.count("Material.load: Materials/bad"), 1);
}

}  // namespace
