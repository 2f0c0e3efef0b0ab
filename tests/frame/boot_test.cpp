/*
 * Boots the whole game headless and steps it frame by frame to check the start-up screen, its
 * progress bar and the handover to the home screen. Progress and timing are checked against exact
 * frame numbers, so a change to the bar's pace or the closing delay shows up as a failure here.
 * Other tests vary what the game starts from: the safe area, the asset folder, or a data folder
 * kept from an earlier launch.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "boot/StartLoadLayer.h"
#include "frame/GlobalComponent.h"
#include "home/MainLayerScript.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestGame.h"

using namespace bw;
using bw::test::TestGame;
using bw::test::TestGameOptions;
namespace fs = std::filesystem;

namespace {

TEST(LiuhaiHeight, ScalesTheUnsafeBandToA1560HighLayout) {
    struct Case {
        int height, safe;
        float want;
    };
    // The unsafe band is height minus safe, scaled by 1560 / height. For 2400 and 2280 that is 120
    // * 0.65 = 78; for 3120 and 3030 it is 90 * 0.5 = 45.
    const Case cases[] = {{1560, 1560, 0}, {1560, 1470, 90}, {3120, 3030, 45}, {2400, 2280, 78}};
    for (auto& c : cases) EXPECT_FLOAT_EQ(GlobalComponent::computeLiuhaiHeight(c.height, c.safe), c.want) << c.height;
}

// The frame on which the home screen appears: the bar's own pace and nothing more.
// Frame 1 starts the screen and takes the first step; one step a frame to 100;
// then 0.2 s (12 frames at 60 fps).
constexpr int kHomeFrame = 100 + 12;

TEST(Boot, HomeScreenAppearsExactlyWhenTheBarHasRunItsCourse) {
    TestGame tg;
    LogCapture log;
    ASSERT_TRUE(tg.boot());
    StartLoadLayer* start = StartLoadLayer::s_instance();
    ASSERT_NE(start, nullptr);
    // Stops one frame short, at frame 111: the bar is full but the closing delay still has a frame
    // to run.
    tg.frames(kHomeFrame - 1);
    EXPECT_EQ(MainLayerScript::s_instance(), nullptr);
    EXPECT_FLOAT_EQ(start->curLoadAssetsProgress, 1.0f);
    EXPECT_EQ(start->text_progress->text(), "Loading...100%");
    tg.frames(1);
    ASSERT_NE(MainLayerScript::s_instance(), nullptr);
    // The start screen outlasts the home screen's arrival by a moment, so its instance is checked
    // one frame later.
    tg.frames(1);
    EXPECT_EQ(StartLoadLayer::s_instance(), nullptr);
    EXPECT_TRUE(log.contains("GameData.init"));
    EXPECT_TRUE(log.contains("Loading...100%"));
    EXPECT_TRUE(log.contains("screen: MainLayer"));
    // The home screen sits under the main canvas.
    EXPECT_EQ(MainLayerScript::s_instance()->gameObject()->parent()->name(), "Canvas");
}

TEST(Boot, ProgressCreepsToTheRandomTargetThenRunsOnAfterTheTemplateArrives) {
    TestGame tg;
    ASSERT_TRUE(tg.boot());
    tg.frames(1);
    StartLoadLayer* s = StartLoadLayer::s_instance();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isLoadAssets);
    EXPECT_GE(s->curLoadAssetsProgress, 0.01f);
    // With the first step taken in frame 1, this makes 50 steps of 0.01, so the bar stands at half
    // of its 590 width, 295.
    tg.frames(49);
    EXPECT_NEAR(s->curLoadAssetsProgress, 0.5f, 1e-6);
    EXPECT_NEAR(s->img_progress->size.x, 0.5f * 590, 1e-3);
    EXPECT_FLOAT_EQ(s->img_progress->size.y, 34);
}

TEST(Boot, TopBarMovesDownByTheNotch) {
    struct Case {
        int safeTop;
        float shift;
    };
    for (Case c : {Case{0, 0}, Case{90, 90}}) {
        TestGameOptions o;
        o.safeTop = c.safeTop;
        TestGame tg(o);
        ASSERT_TRUE(tg.boot());
        tg.frames(kHomeFrame + 2);
        ASSERT_NE(MainLayerScript::s_instance(), nullptr);
        float placed = 0;
        auto tpl = tg.engine().resources().loadTemplate("Prefabs/Layers/MainLayer");
        ASSERT_NE(tpl, nullptr);
        // The unshifted height comes from the template itself, so moving the bar in the layout
        // doesn't break this test. The notch is subtracted because y grows upwards.
        for (auto& ch : tpl->root["children"])
            if (ch["name"] == "top") placed = ch["pos"][1].get<float>();
        GameObject* top = MainLayerScript::s_instance()->gameObject()->find("top");
        ASSERT_NE(top, nullptr);
        EXPECT_FLOAT_EQ(top->transform().localPosition().y, placed - c.shift) << c.safeTop;
    }
}

TEST(Boot, MissingHomeTemplateKeepsTheStartScreen) {
    bw::test::TempDir assets;
    // The template is deleted from a private copy, which leaves the source assets whole for the
    // other tests.
    fs::copy(BW_SOURCE_DIR "/assets", assets.path(), fs::copy_options::recursive);
    fs::remove(assets.path() + "/Prefabs/Layers/MainLayer.json");
    TestGameOptions o;
    o.assetsDir = assets.path();
    TestGame tg(o);
    LogCapture log;
    ASSERT_TRUE(tg.boot());
    tg.frames(kHomeFrame + 30);
    EXPECT_NE(StartLoadLayer::s_instance(), nullptr);
    EXPECT_EQ(StartLoadLayer::s_instance()->text_progress->text(), "Loading...100%");
    EXPECT_EQ(MainLayerScript::s_instance(), nullptr);
    EXPECT_TRUE(log.contains("staying on the start-up screen"));
}

TEST(Boot, SecondLaunchCountsTheOpenAndKeepsRecords) {
    bw::test::TempDir data;
    TestGameOptions o;
    o.dataDir = data.path();
    std::string firstRecord;
    {
        // The inner scope destroys the first game before a second one opens the same data folder,
        // as two launches in a row would.
        TestGame tg(o);
        ASSERT_TRUE(tg.boot());
        tg.frames(3);
        EXPECT_EQ(tg.engine().store().getInt("openCount", 0), 1);
        firstRecord = tg.engine().store().getString("car_1", "");
        EXPECT_FALSE(firstRecord.empty());
    }
    TestGame tg(o);
    ASSERT_TRUE(tg.boot());
    tg.frames(3);
    EXPECT_EQ(tg.engine().store().getInt("openCount", 0), 2);
    // An equal record shows that the second launch read the stored car and did not write a changed
    // one over it.
    EXPECT_EQ(tg.engine().store().getString("car_1", ""), firstRecord);
}

}  // namespace
