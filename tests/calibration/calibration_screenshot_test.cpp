// The calibration screen, its tap-along and the sensitivity screen drawn in the
// window build in English, Chinese and Thai: each frame carries the screen's
// panel and its texts. Needs a display (the test script runs it under Xvfb).
// With BEATWAY_SHOT_DIR set the frames are kept there for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "../render/Screenshot.h"
#include "boot/GameBoot.h"
#include "calibration/RhythmCalibrationLayer.h"
#include "calibration/SensitityLayer.h"
#include "calibration/TapAlongPanel.h"
#include "frame/Game.h"
#include "frame/LayerManager.h"
#include "home/MainLayerScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SdlBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "profile/LocalDataScript.h"
#include "support/TestGame.h"

using namespace bw;

namespace {

// Counts the distinct colours in a half-open rectangle of image pixels, looking at every second
// pixel both ways. A flat area gives 1, so a high count means that varied content was drawn there.
int colourCount(const test::Screenshot& s, int x0, int y0, int x1, int y1) {
    std::set<int> seen;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            test::Pixel p = s.at(x, y);
            // Each channel is cut to 16 levels and packed into four bits, so nearly equal shades
            // count once: (255, 229, 138) becomes 15, 14, 8, or 0xFE8.
            seen.insert((p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16));
        }
    return static_cast<int>(seen.size());
}

// Pixels of the gold title colour (#FFE58A) in a band: a title or a proposal was drawn.
int goldPixels(const test::Screenshot& s, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < s.width(); ++x) {
            test::Pixel p = s.at(x, y);
            // The upper limit on blue keeps white text out; the title colour (255, 229, 138)
            // passes all four tests.
            n += p.r > 220 && p.g > 190 && p.b > 100 && p.b < 170;
        }
    return n;
}

void pointer(Game& game, PointerEvent::Kind kind, Vec2 canvasPoint) {
    game.engine().inputState().push({kind, Canvas::canvasToScreen(canvasPoint)});
}

// Press and release each get a frame of their own, so a tap advances the game by two frames.
void tapOn(Game& game, const GameObject* node) {
    pointer(game, PointerEvent::Down, Rect::centerOf(node));
    game.step();
    pointer(game, PointerEvent::Up, Rect::centerOf(node));
    game.step();
}

// Builds file names from screen and language, such as calibration_US.png, so the three languages
// can share one directory without overwriting each other.
struct Shots {
    std::string dir, lang;
    std::string save(Game& game, const char* what) const {
        std::string file = dir + "/" + what + "_" + lang + ".png";
        EXPECT_TRUE(game.engine().saveScreenshot(file));
        return file;
    }
};

// Boots a new game for each language and walks it through calibration, tap-along and sensitivity
// in turn, checking a saved frame of each.
TEST(CalibrationScreenshot, BothScreensAndTheTapAlongAreDrawnInEachScript) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const char* keep = std::getenv("BEATWAY_SHOT_DIR");
    for (const char* lang : {"US", "CN", "TH"}) {
        SCOPED_TRACE(lang);
        // A fresh data directory for each language keeps settings saved in one pass out of the
        // next.
        test::TempDir data;
        GameOptions go;
        go.engine.headless = false;
        go.engine.dataDir = data.path();
        go.engine.width = 720;
        go.engine.height = 1560;
        go.engine.assetsDir = std::string(BW_SOURCE_DIR) + "/assets";
        std::string err;
        auto backend = makeWindowBackend(go.engine, &err);
        if (!backend) GTEST_SKIP() << "no window: " << err;
        Log::setStderr(false);
        Game game(go, std::move(backend));
        // Both values are stored once the game exists but before it boots, so the start-up already
        // finds them.
        LocalDataScript::setLocalData<int32_t>("isChoiceFirstCar", 1);
        LocalDataScript::setLocalData<std::string>("language", lang);
        ASSERT_TRUE(bootGame(game));
        // Stops as soon as the home screen exists; the limit of 900 frames turns a stuck start-up
        // into a failed assertion instead of an endless loop.
        for (int i = 0; i < 900 && !MainLayerScript::s_instance(); ++i) game.step();
        ASSERT_NE(MainLayerScript::s_instance(), nullptr);
        Shots shots{keep ? keep : data.path(), lang};

        LayerManager::showLayer(LayerManager::Layer::RhythmCalibrationLayer, false);
        RhythmCalibrationLayer* cal = RhythmCalibrationLayer::s_instance();
        ASSERT_NE(cal, nullptr);
        for (int i = 0; i < 40; ++i) game.step();
        cal->btn_sub->click();
        cal->btn_sub->click();
        game.step();
        {
            test::Screenshot s(shots.save(game, "calibration"));
            ASSERT_TRUE(s.ok());
            EXPECT_GT(goldPixels(s, 140, 240), 200) << "the title";
            EXPECT_GT(colourCount(s, 60, 300, 660, 1300), 20) << "bar, offset and buttons";
        }

        // The tap-along, tapped 40 ms late on every beat, at its end.
        tapOn(game, cal->btn_tapAlong->gameObject());
        TapAlongPanel* tap = cal->tapAlong.get();
        ASSERT_TRUE(tap->running());
        int beat = 0;
        // The limit on passes ends the loop even if the tap-along never finishes.
        for (int i = 0; i < 3000 && tap->running(); ++i) {
            // The tap goes out on the first frame at or past 40 ms after the beat, so it can land
            // up to about a frame later than that. Checking the beat number first keeps beatTime
            // from being asked for a beat past the last.
            if (beat < TapAlongPanel::kBeats && tap->trackTime() >= TapAlongPanel::beatTime(beat) + 0.04) {
                // tapOn already steps the game, so only the other branch steps it here.
                tapOn(game, tap->obj_tapArea.get());
                ++beat;
            } else {
                game.step();
            }
        }
        for (int i = 0; i < 10; ++i) game.step();
        {
            test::Screenshot s(shots.save(game, "tapalong"));
            ASSERT_TRUE(s.ok());
            // The proposal is drawn in the title's gold, so gold in this lower band shows that the
            // taps led to one.
            EXPECT_GT(goldPixels(s, 960, 1050), 100) << "the proposal";
            EXPECT_GT(colourCount(s, 60, 850, 660, 960), 8) << "the errors of the taps";
        }
        // The proposal is accepted while the tap-along is still up, before the calibration
        // screen's own button is tapped.
        tapOn(game, tap->btn_accept->gameObject());
        tapOn(game, cal->btn_ok->gameObject());

        LayerManager::showLayer(LayerManager::Layer::SensitityLayer, false);
        SensitityLayer* sen = SensitityLayer::s_instance();
        ASSERT_NE(sen, nullptr);
        game.step();
        Vec2 c = Rect::centerOf(sen->touchContent.get());
        pointer(game, PointerEvent::Down, c);
        game.step();
        // Eight moves of 8 canvas units, one per frame, make a gradual drag of 64 units; the
        // release below is at that same end point and adds no movement.
        for (int i = 1; i <= 8; ++i) {
            pointer(game, PointerEvent::Move, {c.x + 8.0f * i, c.y});
            game.step();
        }
        pointer(game, PointerEvent::Up, {c.x + 64, c.y});
        for (int i = 0; i < 20; ++i) game.step();
        {
            test::Screenshot s(shots.save(game, "sensitivity"));
            ASSERT_TRUE(s.ok());
            EXPECT_GT(goldPixels(s, 220, 320), 200) << "the title";
            EXPECT_GT(colourCount(s, 60, 350, 660, 1250), 20) << "try-out, slider and button";
        }
        Log::setStderr(true);
    }
}

}  // namespace
