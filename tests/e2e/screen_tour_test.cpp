// Every screen a player can reach, opened the way the game opens it, in four
// scripts (Latin, Han, Thai, Devanagari) and drawn by the window build; and a
// run in every scene of the song table. Each frame must carry a real picture
// (not a flat fill or a half-drawn screen) and no screen may log an error while
// it opens. With BEATWAY_SHOT_DIR set the frames are kept there as
// NAME_LANGUAGE.png for a look. Needs a display (the test script runs it under Xvfb).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../render/Screenshot.h"
#include "boot/GameBoot.h"
#include "frame/Game.h"
#include "frame/LayerManager.h"
#include "gameplay/GameLayer.h"
#include "home/MainLayerScript.h"
#include "pass/PassTicketLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SdlBackend.h"
#include "popups/ChoiceFirstCarLayer.h"
#include "popups/GetWealthLayer.h"
#include "popups/GoldNotEnoughLayer.h"
#include "popups/RecommendUnlockLayer.h"
#include "popups/RewardLayer.h"
#include "popups/ShowRewardLayer.h"
#include "profile/LocalDataScript.h"
#include "result/GameResultLayer.h"
#include "setup/GameSetCarLayer.h"
#include "support/TestGame.h"

using namespace bw;

namespace {

// Counts distinct colours on every third pixel of every third row. Each channel is cut to 16
// levels and packed into 12 bits: (200, 100, 50) becomes 12, 6, 3 and so 0xC63. Reds of 192 and
// 207 both give 12, so slight shading adds nothing to the count.
int colourCount(const test::Screenshot& s) {
    std::set<int> seen;
    for (int y = 0; y < s.height(); y += 3)
        for (int x = 0; x < s.width(); x += 3) {
            test::Pixel p = s.at(x, y);
            seen.insert((p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16));
        }
    return static_cast<int>(seen.size());
}

// Errors logged while it lives.
class ErrorCount {
public:
    ErrorCount() {
        // The sink holds this object's address, so the destructor has to remove it; otherwise the
        // next log line would write into a dead object.
        id_ = Log::addSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) lines.push_back(line);
        });
    }
    ~ErrorCount() { Log::removeSink(id_); }
    std::vector<std::string> lines;

private:
    int id_;
};

// A game in a window on a fresh data folder, in `language`.
struct WindowGame {
    // Declared before the game, so the folder is removed only after the game that uses it is gone.
    test::TempDir data;
    std::unique_ptr<Game> game;
    std::string language;

    // Builds the game and boots it, giving false when no window backend can be made or the boot
    // fails. The options are taken by value, so the engine fields set here never reach the
    // caller's copy.
    bool open(const std::string& lang, bool returning, GameOptions go = {}) {
        language = lang;
        go.engine.headless = false;
        go.engine.dataDir = data.path();
        go.engine.width = 720;
        go.engine.height = 1560;
        go.engine.assetsDir = std::string(BW_SOURCE_DIR) + "/assets";
        std::string err;
        auto backend = makeWindowBackend(go.engine, &err);
        if (!backend) return false;
        Log::setStderr(false);
        game = std::make_unique<Game>(go, std::move(backend));
        // The language and the first-car flag are written once the Game exists and before
        // bootGame, so they are already in place when the boot begins. Without the flag the game
        // goes to the first-car choice instead of the home screen.
        LocalDataScript::setLocalData<std::string>("language", lang);
        if (returning) LocalDataScript::setLocalData<int32_t>("isChoiceFirstCar", 1);
        return bootGame(*game);
    }
    template <class P>
    bool stepUntil(P pred, int maxFrames) {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // once more at the end, so one met on the very last frame still counts. It may be called
        // again after it was true and must therefore have no side effects.
        for (int i = 0; i < maxFrames && !pred(); ++i) game->step();
        return pred();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) game->step();
    }
    // Saves the frame and checks that it is a real picture.
    void shoot(const std::string& name) {
        const char* keep = std::getenv("BEATWAY_SHOT_DIR");
        std::string file = (keep ? std::string(keep) : data.path()) + "/" + name + "_" + language + ".png";
        // A failed ASSERT here leaves only shoot, not the test that called it, so the tour goes on
        // to its next screen and still reports this one.
        ASSERT_TRUE(game->engine().saveScreenshot(file)) << name;
        test::Screenshot s(file);
        ASSERT_TRUE(s.ok()) << name;
        EXPECT_GT(colourCount(s), 24) << name << " in " << language << " looks blank";
    }
    ~WindowGame() {
        // The game is torn down while logging to stderr is still off, so its closing lines stay
        // out of the test output. Turning stderr back on is harmless when open failed before
        // turning it off.
        game.reset();
        Log::setStderr(true);
    }
};

// A screen: how the player gets to it; what closes it again.
struct Visit {
    const char* name;
    // Gives the object that now carries the screen: the home object for panels inside it, the
    // pop-up's own object otherwise, or null when nothing opened. The tour decides from this what
    // to destroy afterwards.
    std::function<GameObject*(MainLayerScript&)> open;
};

// Passes null through, so a layer that has no instance is reported as a screen that did not open
// and does not crash the test.
GameObject* objectOf(Component* c) { return c ? c->gameObject() : nullptr; }

// The visits run in this order on one game. Those that return the home object are not closed
// afterwards, so whatever they switched on the home screen is still there for the next visit; add
// new entries with that in mind.
std::vector<Visit> homeVisits() {
    using L = LayerManager::Layer;
    return {
        {"home",
         [](MainLayerScript& h) {
             h.onClickMain();
             return h.gameObject();
         }},
        {"songs",
         [](MainLayerScript& h) {
             h.onClickSongList(true);
             return h.gameObject();
         }},
        {"garage",
         [](MainLayerScript& h) {
             h.onClickShop();
             return h.gameObject();
         }},
        {"pass",
         [](MainLayerScript& h) {
             h.onClickPassTicket();
             return objectOf(PassTicketLayer::s_instance());
         }},
        {"settings",
         [](MainLayerScript& h) {
             h.onClickSet();
             return h.gameObject();
         }},
        {"language", [](MainLayerScript&) { return LayerManager::showLayer(L::LanguageLayer, false); }},
        {"review", [](MainLayerScript&) { return LayerManager::showLayer(L::ReviewLayer, false); }},
        {"calibration", [](MainLayerScript&) { return LayerManager::showLayer(L::RhythmCalibrationLayer, false); }},
        {"sensitivity", [](MainLayerScript&) { return LayerManager::showLayer(L::SensitityLayer, false); }},
        {"coins_short",
         [](MainLayerScript&) {
             GameObject* pop = LayerManager::showLayer(L::GoldNotEnoughLayer, true);
             // The pop-up is opened first and told what is short afterwards, because init needs
             // the instance that showLayer creates.
             if (GoldNotEnoughLayer* g = GoldNotEnoughLayer::s_instance())
                 g->init(Consts::GoldNotEnoughType::Car, 4, nullptr);
             return pop;
         }},
        {"free_coins", [](MainLayerScript&) { return GetWealthLayer::open(1); }},
        {"gift_paint",
         [](MainLayerScript&) {
             return RewardLayer::open(Consts::CurShopShowTab::Paint, 2, Consts::RewardSource::PassGive);
         }},
        {"gift_car",
         [](MainLayerScript&) {
             return RewardLayer::open(Consts::CurShopShowTab::Car, 4, Consts::RewardSource::GuideGive);
         }},
        {"offer_song", [](MainLayerScript&) { return RecommendUnlockLayer::open(1, 1005); }},
        {"offer_car", [](MainLayerScript&) { return RecommendUnlockLayer::open(2, 6); }},
        {"reward_coins",
         [](MainLayerScript&) { return objectOf(ShowRewardLayer::show(Consts::MaterialItems::Gold, 0, 200)); }},
        {"pass_car", [](MainLayerScript&) { return LayerManager::showLayer(L::PassGiveCarLayer, false); }},
        {"pass_level", [](MainLayerScript&) { return LayerManager::showLayer(L::BPRewardLayer, true); }},
    };
}

class ScreenTour : public testing::TestWithParam<std::string> {};

// Uses two games one after the other: a first launch for the start-up and first-car screens, then
// a returning player for the home visits and one whole song. The inner block ends the first game
// before the second is built, as the screens are found through static instances.
TEST_P(ScreenTour, EveryScreenOpensAndDraws) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const std::string lang = GetParam();
    {
        {
            // A first launch: the start-up screen, then the first-car choice.
            WindowGame first;
            // Only this first window may skip the test. Once it has opened, the second one is
            // expected to open as well, so there a failure counts.
            if (!first.open(lang, false)) GTEST_SKIP() << "no window";
            first.steps(2);
            first.shoot("startup");
            ASSERT_TRUE(first.stepUntil([] { return ChoiceFirstCarLayer::s_instance() != nullptr; }, 1200));
            first.steps(24);
            first.shoot("first_car");
        }
        WindowGame g;
        ASSERT_TRUE(g.open(lang, true));
        ASSERT_TRUE(g.stepUntil([] { return MainLayerScript::s_instance() != nullptr; }, 1200));
        g.steps(10);
        for (const Visit& v : homeVisits()) {
            SCOPED_TRACE(v.name);
            // Looked up again for each visit, so no pointer is carried over from a visit that
            // closed or replaced the home screen.
            MainLayerScript* home = MainLayerScript::s_instance();
            ASSERT_NE(home, nullptr);
            // A new counter for each visit ties an error to the screen that logged it, from its
            // opening until after its picture is taken.
            ErrorCount errors;
            GameObject* screen = v.open(*home);
            ASSERT_NE(screen, nullptr) << v.name << " did not open";
            g.steps(24);
            g.shoot(v.name);
            // The message is built only when the check fails, so front() is not called on an empty
            // list.
            EXPECT_TRUE(errors.lines.empty()) << v.name << ": " << errors.lines.front();
            // The home object must survive for the visits that follow, and a pop-up may have
            // closed itself during the 24 frames. The two steps after this give the closing time
            // to finish before the next screen opens.
            if (screen != home->gameObject() && !screen->isDestroyed()) GameObject::destroy(screen);
            g.steps(2);
        }
        // A song from the home screen: loading, car setup, the run's HUD, the settlement.
        ErrorCount errors;
        // From here one counter covers the whole song, so an error logged between two pictures is
        // caught too.
        MainLayerScript::s_instance()->enterGame(1004, LayerManager::Layer::MainLayer, 0);
        // Just three frames, to catch the loading screen before the car setup takes its place.
        g.steps(3);
        g.shoot("song_loading");
        ASSERT_TRUE(g.stepUntil([] { return GameSetCarLayer::s_instance() != nullptr; }, 1200));
        g.steps(40);
        g.shoot("car_setup");
        // Stands in for the player's tap; this game has no autoplay, so the car setup would
        // otherwise keep waiting.
        GameSetCarLayer::s_instance()->tapToPlay();
        // The instance is tested first because the layer may not exist yet while frames are
        // stepped.
        ASSERT_TRUE(g.stepUntil(
            [] { return GameLayer::s_instance() && GameLayer::s_instance()->gameState == Consts::GameState::Gaming; },
            600));
        g.steps(150);
        g.shoot("run");
        // Ends the run by a direct call after 150 frames, so the settlement is reached without
        // playing the song through.
        GameLayer::s_instance()->GameOver(true);
        ASSERT_TRUE(g.stepUntil([] { return GameResultLayer::s_instance() != nullptr; }, 600));
        g.steps(90);
        g.shoot("settlement");
        EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
    }
}

// One language of each script the game draws: Latin, Han, Thai, Devanagari.
INSTANTIATE_TEST_SUITE_P(Scripts, ScreenTour, testing::Values("US", "CN", "TH", "HI"),
                         [](const testing::TestParamInfo<std::string>& i) { return i.param; });

// The first shipped song of every scene the table names, a few seconds into its run.
TEST(SceneTour, ARunInEverySceneDraws) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    std::map<int, int> songOfScene;
    std::ifstream table(std::string(BW_SOURCE_DIR) + "/assets/datas/songlist_uitest.json");
    for (const auto& row : nlohmann::json::parse(table)) {
        int scene = row.value("scene", 1);
        // A row without a scene counts as scene 1, and one without isLocal as shipped. Only the
        // first shipped row of a scene is kept, so a second song for scene 2 changes nothing.
        if (row.value("isLocal", 1) == 1 && !songOfScene.count(scene)) songOfScene[scene] = row["song_id"].get<int>();
    }
    // Guards the loop below, which would pass without drawing anything if the table yielded no
    // songs.
    ASSERT_GE(songOfScene.size(), 4u);
    for (auto [scene, song] : songOfScene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        WindowGame g;
        GameOptions go;
        // With a song and autoplay set, the game gets from boot to the run with no calls from the
        // test. The wait below covers boot, loading and car setup together, hence its higher limit
        // of 3000 frames.
        go.songId = song;
        go.autoplay = "full";
        if (!g.open("US", true, go)) GTEST_SKIP() << "no window";
        ErrorCount errors;
        ASSERT_TRUE(g.stepUntil(
            [] { return GameLayer::s_instance() && GameLayer::s_instance()->gameState == Consts::GameState::Gaming; },
            3000));
        // At 60 frames a second this is four seconds into the run.
        g.steps(240);
        g.shoot("scene" + std::to_string(scene));
        EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
    }
}

}  // namespace
