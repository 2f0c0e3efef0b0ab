// The key focus ring on a pop-up and the pause panel a lost window focus opens,
// drawn in the window build in English and Chinese. Needs a display (the test
// script runs it under Xvfb). With BEATWAY_SHOT_DIR set the frames are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../render/Screenshot.h"
#include "boot/GameBoot.h"
#include "calibration/SensitityLayer.h"
#include "frame/Game.h"
#include "frame/LayerManager.h"
#include "gameplay/GameLayer.h"
#include "home/MainLayerScript.h"
#include "hud/GameUILayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/SdlBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "profile/LocalDataScript.h"
#include "support/TestGame.h"

using namespace bw;

namespace {

// Pixels of the focus ring's gold.
int ringPixels(const test::Screenshot& s) {
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) n += test::near(s.at(x, y), {255, 214, 51}, 24);
    return n;
}

struct Window {
    test::TempDir data;
    std::unique_ptr<Game> game;
    std::string shotDir;

    bool open(const char* lang, int songId) {
        GameOptions go;
        go.engine.headless = false;
        go.engine.dataDir = data.path();
        go.engine.width = 720;
        go.engine.height = 1560;
        go.engine.assetsDir = std::string(BW_SOURCE_DIR) + "/assets";
        go.songId = songId;
        if (songId) go.autoplay = "full";
        std::string err;
        auto backend = makeWindowBackend(go.engine, &err);
        if (!backend) return false;
        Log::setStderr(false);
        game = std::make_unique<Game>(go, std::move(backend));
        LocalDataScript::setLocalData<int32_t>("isChoiceFirstCar", 1);
        LocalDataScript::setLocalData<int32_t>("playCount", 5);
        LocalDataScript::setLocalData<std::string>("language", lang);
        LayerManager::useKeys();
        const char* keep = std::getenv("BEATWAY_SHOT_DIR");
        shotDir = keep ? keep : data.path();
        return bootGame(*game);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) game->step();
    }
    std::string save(const std::string& name) {
        std::string file = shotDir + "/" + name + ".png";
        EXPECT_TRUE(game->engine().saveScreenshot(file));
        return file;
    }
};

TEST(KeyScreenshot, TheFocusRingShowsOnAPopUpsButton) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    for (const char* lang : {"US", "CN"}) {
        SCOPED_TRACE(lang);
        Window w;
        if (!w.open(lang, 0)) GTEST_SKIP() << "no window";
        for (int i = 0; i < 900 && !MainLayerScript::s_instance(); ++i) w.steps(1);
        ASSERT_NE(MainLayerScript::s_instance(), nullptr);
        LayerManager::showLayer(LayerManager::Layer::SensitityLayer, false);
        ASSERT_NE(SensitityLayer::s_instance(), nullptr);
        w.steps(40);  // the pop-in has settled
        {
            test::Screenshot before(w.save(std::string("nofocus_") + lang));
            ASSERT_TRUE(before.ok());
            EXPECT_LT(ringPixels(before), 100) << "no ring before a key is pressed";
        }
        w.game->engine().inputState().pushKey(Key::Tab);
        w.steps(2);
        Button* focused = UiSystem::current()->focusedButton();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->gameObject()->name(), "btn_close");
        test::Screenshot s(w.save(std::string("focus_") + lang));
        ASSERT_TRUE(s.ok());
        EXPECT_GT(ringPixels(s), 400) << "the ring around the close button";
    }
}

TEST(KeyScreenshot, LosingTheWindowsFocusMidRunShowsThePausePanel) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    for (const char* lang : {"US", "CN"}) {
        SCOPED_TRACE(lang);
        Window w;
        if (!w.open(lang, 1001)) GTEST_SKIP() << "no window";
        auto gaming = [] {
            GameLayer* g = GameLayer::s_instance();
            return g && g->gameState == Consts::GameState::Gaming;
        };
        for (int i = 0; i < 3000 && !gaming(); ++i) w.steps(1);
        ASSERT_TRUE(gaming()) << "the run never started";
        w.steps(240);
        // Other windows on the display may hold the focus or hand it back within a frame, so a
        // gain and a loss are played until one frame sees the loss; the autopilot continues a
        // paused run after half a second, so the panel is looked at at once.
        for (int i = 0; i < 60 && GameLayer::s_instance()->gameState != Consts::GameState::Pause; ++i) {
            w.game->engine().screen().hasFocus = true;
            w.steps(1);
            w.game->engine().screen().hasFocus = false;
            w.steps(1);
        }
        EXPECT_EQ(GameLayer::s_instance()->gameState, Consts::GameState::Pause);
        GameUILayer* hud = GameUILayer::s_instance();
        ASSERT_NE(hud, nullptr);
        EXPECT_TRUE(hud->panel_pause->activeSelf());
        test::Screenshot s(w.save(std::string("focuslost_pause_") + lang));
        ASSERT_TRUE(s.ok());
    }
}

}  // namespace
