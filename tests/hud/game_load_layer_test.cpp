/*
 * Drives the loading screen from the home screen in a booted game: a song that ships with the game
 * must preload and enter its run, and one that cannot be downloaded must bring the player back
 * home with a toast. LoadTest boots to the home screen, and open() enters a song and hands back
 * the loading screen. From there the tests step frames and watch the screen's instance, which is
 * gone once loading has ended either way. Time is counted in frames, 60 to the second, so a thirty
 * second timeout needs no thirty seconds of waiting. The last test needs no loading screen and
 * checks only the texts for the download's answer codes.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "config/SongEntity.h"
#include "frame/LayerManager.h"
#include "gameplay/GameLayer.h"
#include "gameplay/ObjectPool.h"
#include "home/MainLayerScript.h"
#include "hud/GameLoadLayer.h"
#include "platform/core/Log.h"
#include "services/AdBannerUtil.h"
#include "services/AdManager.h"
#include "support/TestGame.h"
#include "util/LanguageManager.h"

using namespace bw;
using bw::test::TestGame;

namespace {

class LoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tg.boot());
        ASSERT_TRUE(tg.runUntil([] { return MainLayerScript::s_instance() != nullptr; }, 400));
        tg.frames(2);
    }
    // The screen is looked up straight after enterGame, with no frame in between, so it has to be
    // created within that call; null means that it did not come up.
    GameLoadLayer* open(int song) {
        MainLayerScript::s_instance()->enterGame(song, LayerManager::Layer::MainLayer, 0);
        return GameLoadLayer::s_instance();
    }
    TestGame tg;
};

TEST_F(LoadTest, AShippedSongPreloadsTheRunAndEntersIt) {
    GameLoadLayer* load = open(1001);
    ASSERT_NE(load, nullptr);
    // A second play tap while the screen is up starts nothing.
    MainLayerScript::s_instance()->enterGame(1001, LayerManager::Layer::MainLayer, 0);
    // The same pointer as before: the second tap neither replaced the screen nor restarted its
    // loading.
    EXPECT_EQ(GameLoadLayer::s_instance(), load);
    int lastShown = -1;
    bool climbsByOne = true;
    for (int i = 0; i < 400 && GameLoadLayer::s_instance(); ++i) {
        tg.frames(1);
        // The frame just run may have closed the screen, and load would then point at an object
        // that is gone, so this is checked again before load is read.
        if (!GameLoadLayer::s_instance()) break;
        // Adding 0.5 rounds to the nearest percent; without it a product of 28.9999 would be cut
        // to 28 where 29 is meant.
        int shown = static_cast<int>(load->curLoadAssetsProgress * 100 + 0.5f);
        // From 41 the next frame may show 41 or 42; 43 or 40 breaks the climb. The first sample
        // has nothing to be compared with, which is what -1 stands for.
        if (lastShown >= 0 && shown != lastShown && shown != lastShown + 1) climbsByOne = false;
        lastShown = shown;
    }
    EXPECT_TRUE(climbsByOne);
    EXPECT_EQ(GameLoadLayer::s_instance(), nullptr);
    ASSERT_NE(GameLayer::s_instance(), nullptr);
    EXPECT_EQ(GameLayer::s_instance()->songID, 1001);
    EXPECT_NE(ObjectPool::getInstance().gameUILayer_template, nullptr);
    EXPECT_FALSE(MainLayerScript::s_instance()->gameObject()->activeSelf());
}

// A shipped song starts loading before the screen's first frame: the airplane
// must still be preloaded when its map holds a portal, on any run.
TEST_F(LoadTest, AMapWithAPortalPreloadsTheAirplaneEvenWhenLoadingBeginsAtOnce) {
    // Both maps run in the same game, the one without a portal first, so the choice has to be made
    // again for each run. The two differ only in the middle note of type 19.
    for (bool portal : {false, true}) {
        SCOPED_TRACE(portal ? "portal" : "no portal");
        std::string map = tg.dataDir() + "/portal_map.json";
        std::ofstream(map) << "[{\"Index\":1,\"Time\":1000,\"Type\":1,\"Pos_x\":0,\"Pos_y\":0}"
                           << (portal ? ",{\"Index\":2,\"Time\":2000,\"Type\":19,\"Pos_x\":0,\"Pos_y\":0}" : "")
                           << ",{\"Index\":3,\"Time\":3000,\"Type\":1,\"Pos_x\":0,\"Pos_y\":0}]";
        SongEntity::getInstance().overrideFile = map;
        // Cleared so that an airplane loaded earlier cannot pass for one loaded by this run.
        ObjectPool::getInstance().airPlane_template = nullptr;
        ASSERT_NE(open(1001), nullptr);
        ASSERT_TRUE(tg.runUntil([] { return GameLoadLayer::s_instance() == nullptr; }, 600));
        // Checked in both directions: the airplane is there with a portal and stays null without
        // one.
        EXPECT_EQ(ObjectPool::getInstance().airPlane_template != nullptr, portal);
        // Ends the run that was entered, so the second map starts without a run still going.
        if (GameLayer* run = GameLayer::s_instance()) run->destroy();
        tg.frames(2);
        SongEntity::getInstance().overrideFile.clear();
    }
}

TEST_F(LoadTest, TheBannerGoesAwayWhenTheScreenComesUp) {
    // The banner can be shown only once the ads are ready; the check after show() makes sure that
    // there is a banner to go away.
    ASSERT_TRUE(tg.runUntil([] { return AdManager::isInitSuccess(); }, 600));
    AdBannerUtil::show();
    ASSERT_TRUE(AdBannerUtil::isShown());
    ASSERT_NE(open(1001), nullptr);
    tg.frames(2);
    EXPECT_FALSE(AdBannerUtil::isShown());
}

TEST_F(LoadTest, TheFirstRunKeepsTheGuideUpForThreeSeconds) {
    // playCount is 0 on a fresh profile: the entry waits for the guide's 3 s.
    open(1004);
    int frames = 0;
    while (GameLoadLayer::s_instance() && frames < 600) tg.frames(1), ++frames;
    // 180 frames are the guide's three seconds; the upper limit lets the entry follow within one
    // second after that.
    EXPECT_GE(frames, 180);
    EXPECT_LT(frames, 240);
    EXPECT_NE(GameLayer::s_instance(), nullptr);
}

TEST_F(LoadTest, AFailedSongDownloadSendsThePlayerHomeWithTheNetworkToast) {
    // Nothing listens on this port: the download fails at once.
    tg.engine().settings().set("audio_host", "127.0.0.1:9");
    LogCapture log;
    ASSERT_NE(open(1007), nullptr);
    // 35 seconds of frames, longer than the thirty second timeout, so the screen has time to close
    // even if the refusal is not noticed at once.
    ASSERT_TRUE(tg.runUntil([] { return GameLoadLayer::s_instance() == nullptr; }, 60 * 35));
    EXPECT_TRUE(log.contains("toast: " + LanguageManager::getValueByKey("net_error"))) << log.lines().size();
    EXPECT_EQ(GameLayer::s_instance(), nullptr);
    EXPECT_TRUE(MainLayerScript::s_instance()->gameObject()->activeSelf());
}

// A server that takes connections and never says a word.
class SilentServer {
public:
    // Listens but never calls accept. The kernel still completes the connection from the listen
    // queue, so the client gets through, sends its request and waits for an answer that does not
    // come.
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 4) != 0)
            ADD_FAILURE() << "no silent server on loopback";
        // Port 0 asked the kernel for a free port; getsockname tells which one it gave.
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST_F(LoadTest, ADownloadWithNoAnswerTimesOutAfterThirtySeconds) {
    SilentServer silent;
    tg.engine().settings().set("audio_host", "127.0.0.1:" + std::to_string(silent.port()));
    LogCapture log;
    ASSERT_NE(open(1007), nullptr);
    // After 29 seconds the screen must still be waiting, and within the next two it must be gone,
    // which places the timeout around second 30.
    tg.frames(60 * 29);
    EXPECT_NE(GameLoadLayer::s_instance(), nullptr);
    ASSERT_TRUE(tg.runUntil([] { return GameLoadLayer::s_instance() == nullptr; }, 60 * 2));
    EXPECT_EQ(log.count("toast: " + LanguageManager::getValueByKey("net_error")), 1);
    EXPECT_TRUE(MainLayerScript::s_instance()->gameObject()->activeSelf());
}

// Needs the game booted for its language texts, but not the home screen, so it does without the
// fixture.
TEST(GameLoadLayerText, EveryDownloadAnswerHasItsToast) {
    TestGame tg;
    ASSERT_TRUE(tg.boot());
    tg.frames(2);
    EXPECT_EQ(GameLoadLayer::downFailKey(1), LanguageManager::getValueByKey("net_error"));
    EXPECT_EQ(GameLoadLayer::downFailKey(2), LanguageManager::getValueByKey("song_loading"));
    EXPECT_EQ(GameLoadLayer::downFailKey(3), LanguageManager::getValueByKey("song_error"));
    EXPECT_EQ(GameLoadLayer::downFailKey(4), LanguageManager::getValueByKey("storage_full"));
    // Should a missing key come back as the key itself, the comparison above would hold on both
    // sides; this line makes sure that a real text is there.
    EXPECT_NE(GameLoadLayer::downFailKey(4), "storage_full") << "the key has its text";
    // 7 has no toast of its own and falls back to the general one.
    EXPECT_EQ(GameLoadLayer::downFailKey(7), LanguageManager::getValueByKey("unknown_error"));
}

}  // namespace
