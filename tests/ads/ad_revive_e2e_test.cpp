// End to end: a headless run with the keen autopilot dies on walls of floor spikes;
// the revive offer plays the house video through the desktop stand-in and the car
// comes back with one hit point and the music two seconds back. With nothing to
// fill the offer, the player is told so and the countdown runs on.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "audio/AudioScript.h"
#include "boot/GameBoot.h"
#include "frame/Game.h"
#include "gameplay/CarScript.h"
#include "gameplay/GameLayer.h"
#include "hud/GameUILayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/sdk/DesktopAdMediation.h"
#include "platform/store/KeyValueStore.h"
#include "services/AdManager.h"
#include "services/AdVideoUtil.h"
#include "support/TestGame.h"
#include "util/LanguageManager.h"

using namespace bw;
using namespace bw::test;

namespace {

// Walls of spikes across the whole road, which no steering avoids, at 3, 5.5 and 8 s;
// a three-hit-point car dies on the third. A last block at 20 s ends the song.
std::string writeWalls(const std::string& dir) {
    std::string path = dir + "/walls.json";
    std::ofstream out(path);
    out << "[";
    int index = 0;
    for (int t : {3000, 5500, 8000})
        for (double x : {-4.0, -2.0, 0.0, 2.0, 4.0})
            out << "{\"Index\":" << index++ << ",\"Time\":" << t << ",\"Type\":11,\"Pos_x\":" << x << "},";
    out << "{\"Index\":" << index << ",\"Time\":20000,\"Type\":1,\"Pos_x\":0}]";
    return path;
}

class ReviveRun {
public:
    explicit ReviveRun(const std::map<std::string, std::string>& settings) {
        GameOptions go;
        go.engine.headless = true;
        go.engine.dataDir = data_.path();
        go.engine.assetsDir = std::string(BW_SOURCE_DIR) + "/assets";
        go.engine.startTimeMs = 1709798400000;
        go.autoplay = "full";
        go.songId = 1001;
        go.beatmapFile = writeWalls(data_.path());
        Log::setStderr(false);
        game = std::make_unique<Game>(go);
        game->engine().store().setInt("curUsingCar", 3);
        for (auto& [k, v] : settings) game->engine().settings().set(k, v);
        EXPECT_TRUE(bootGame(*game));
    }
    ~ReviveRun() {
        game.reset();
        Log::setStderr(true);
    }
    template <class P>
    bool runUntil(P pred, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            game->step();
        }
        return pred();
    }
    static bool reviveOffered() {
        GameUILayer* hud = GameUILayer::s_instance();
        GameObject* panel = hud ? hud->panel_relive.get() : nullptr;
        return panel && panel->activeInHierarchy();
    }
    static float musicTime() {
        AudioScript* a = AudioScript::getAudioScript();
        AudioSource* m = a ? a->musicPlayer() : nullptr;
        return m ? m->time() : -1;
    }

    std::unique_ptr<Game> game;
    LogCapture log;

private:
    TempDir data_;
};

TEST(AdReviveRun, TheKeenPlayerWatchesTheVideoAndTheCarComesBackWithOneHitPointTwoSecondsBack) {
    ReviveRun run({{"ad_video_seconds", "3"}, {"ad_load_seconds", "0.5"}});
    ASSERT_TRUE(run.runUntil(ReviveRun::reviveOffered, 60 * 60)) << "the car never died";
    GameLayer* level = GameLayer::s_instance();
    ASSERT_NE(level, nullptr);
    float diedAt = level->passTime;
    EXPECT_NEAR(diedAt, 8.0f, 0.2f);
    EXPECT_EQ(CarScript::s_instance()->curBlood, 0);

    ASSERT_TRUE(run.runUntil([] { return AdVideoUtil::isShowing(); }, 120))
        << "the autopilot did not ask for the video";
    auto* sdk = dynamic_cast<DesktopAdMediation*>(&AdManager::sdk());
    ASSERT_NE(sdk, nullptr);
    EXPECT_TRUE(sdk->overlay().isOpen());
    EXPECT_NE(GameObject::findGlobal("AdOverlay/btn_close"), nullptr);
    // The autopilot sits through the whole video: the overlay is still up near its end.
    ASSERT_TRUE(run.runUntil([&] { return sdk->overlay().remaining() < 0.2f; }, 60 * 5));
    EXPECT_TRUE(sdk->overlay().isOpen());

    ASSERT_TRUE(run.runUntil([] { return CarScript::s_instance() && CarScript::s_instance()->curBlood == 1; }, 60 * 5))
        << "no revive";
    EXPECT_NEAR(level->passTime, diedAt - 2.0f, 0.1f);
    EXPECT_NEAR(ReviveRun::musicTime(), level->passTime, 0.1f);
    EXPECT_EQ(level->gameState, Consts::GameState::Gaming);
    EXPECT_FALSE(ReviveRun::reviveOffered());
    EXPECT_TRUE(run.log.contains("AdManager: video result watched for revive/revive"));
    EXPECT_EQ(run.log.count("AdManager: video result"), 1);
}

TEST(AdReviveRun, WithNothingToFillThePlayerHearsNoAdAndTheCountdownGoesOn) {
    ReviveRun run({{"ad_fill_rate", "0"}, {"ad_load_seconds", "0.5"}});
    ASSERT_TRUE(run.runUntil(ReviveRun::reviveOffered, 60 * 60)) << "the car never died";
    std::string noAd = "toast: " + LanguageManager::getValueByKey("no_ad");
    ASSERT_TRUE(run.runUntil([&] { return run.log.contains(noAd); }, 120)) << "no toast";
    GameUILayer* hud = GameUILayer::s_instance();
    ASSERT_NE(hud, nullptr);
    float left = hud->restReliveTime;
    run.runUntil([] { return false; }, 30);
    EXPECT_LT(hud->restReliveTime, left - 0.3f) << "the countdown goes on";
    EXPECT_FALSE(AdVideoUtil::isShowing());
    ASSERT_TRUE(run.runUntil([] { return !ReviveRun::reviveOffered(); }, 60 * 6));
    EXPECT_TRUE(run.log.contains("GameLayer.GameOver: the run ends, failure"));
    EXPECT_EQ(run.log.count(noAd), 1) << "the keen player asks once per offer";
}

}  // namespace
