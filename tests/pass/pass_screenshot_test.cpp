// The battle-pass panel and the level pop-up drawn in the window build:
// the frame is not blank and the panel's regions carry drawing, with and
// without a notch. Needs a display (the test script runs it under Xvfb).
// With BEATWAY_SHOT_DIR set the frames are kept there for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "../render/Screenshot.h"
#include "boot/GameBoot.h"
#include "frame/Game.h"
#include "frame/LayerManager.h"
#include "home/MainLayerScript.h"
#include "pass/PassTicketLayer.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SdlBackend.h"
#include "profile/LocalDataScript.h"
#include "support/TestGame.h"

using namespace bw;

namespace {

int colourCount(const test::Screenshot& s, int x0, int y0, int x1, int y1) {
    std::set<int> seen;
    for (int y = y0; y < y1; y += 3)
        for (int x = x0; x < x1; x += 3) {
            test::Pixel p = s.at(x, y);
            seen.insert((p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16));
        }
    return static_cast<int>(seen.size());
}

// The pass tab as the player opens it.
void openPassTab(MainLayerScript* home) { home->onClickPassTicket(); }

struct Shot {
    const char* name;
    int exp;
    int safeTop;
    bool popup;
    int claimedUpTo = 0;  // both rewards of levels 1..this taken (else only level 1's free one)
};

TEST(PassScreenshot, ThePanelIsDrawnCompleteInTheWindowBuild) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const char* keep = std::getenv("BEATWAY_SHOT_DIR");
    for (Shot shot : {Shot{"pass_level3", 7000, 0, false}, Shot{"pass_notch_over30", 552000 + 2 * 35000, 90, false, 30},
                      Shot{"pass_popup", 2100, 0, true}, Shot{"pass_level29", 552000 - 100, 0, false, 29}}) {
        SCOPED_TRACE(shot.name);
        test::TempDir data;
        GameOptions go;
        go.engine.headless = false;
        go.engine.dataDir = data.path();
        go.engine.width = 720;
        go.engine.height = 1560;
        go.engine.safeTop = shot.safeTop;
        go.engine.assetsDir = std::string(BW_SOURCE_DIR) + "/assets";
        std::string err;
        auto backend = makeWindowBackend(go.engine, &err);
        if (!backend) GTEST_SKIP() << "no window: " << err;
        Log::setStderr(false);
        Game game(go, std::move(backend));
        // A returning player: no first-car choice in the way.
        LocalDataScript::setLocalData<int32_t>("isChoiceFirstCar", 1);
        LocalDataScript::setLocalData<int32_t>("exp", shot.exp);
        LocalDataScript::setLocalData<int32_t>("isGetLevelFreeReward1", 1);
        for (int lv = 1; lv <= shot.claimedUpTo; ++lv) {
            LocalDataScript::setLocalData<int32_t>("isGetLevelFreeReward" + std::to_string(lv), 1);
            LocalDataScript::setLocalData<int32_t>("isGetLevelVipReward" + std::to_string(lv), 1);
        }
        ASSERT_TRUE(bootGame(game));
        for (int i = 0; i < 900 && !MainLayerScript::s_instance(); ++i) game.step();
        MainLayerScript* home = MainLayerScript::s_instance();
        ASSERT_NE(home, nullptr);
        for (int i = 0; i < 5; ++i) game.step();
        openPassTab(home);
        ASSERT_NE(PassTicketLayer::s_instance(), nullptr);
        if (shot.popup) LayerManager::showLayer(LayerManager::Layer::BPRewardLayer, true);
        for (int i = 0; i < 60; ++i) game.step();
        std::string file = (keep ? std::string(keep) : data.path()) + "/" + shot.name + ".png";
        ASSERT_TRUE(game.engine().saveScreenshot(file));
        test::Screenshot s(file);
        ASSERT_TRUE(s.ok());
        EXPECT_GT(colourCount(s, 0, 0, s.width(), s.height()), 20);
        EXPECT_GT(colourCount(s, 20, 160 + shot.safeTop, 700, 380 + shot.safeTop), 6) << "level and song panels";
        EXPECT_GT(colourCount(s, 20, 700, 700, 1300), 6) << "ladder rows";
        Log::setStderr(true);
    }
}

}  // namespace
