// The loading screen against the real content server on loopback when things
// go wrong on the way: the connection lost half-way through the song's
// download, a beat map that is not JSON, an MP3 that is not MP3.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "CdnProcess.h"
#include "CutProxy.h"
#include "TestCert.h"
#include "audio/AudioScript.h"
#include "config/SongEntity.h"
#include "frame/LayerManager.h"
#include "gameplay/GameLayer.h"
#include "home/MainLayerScript.h"
#include "hud/GameLoadLayer.h"
#include "platform/core/Log.h"
#include "support/TestGame.h"
#include "util/LanguageManager.h"

using namespace bw;
using namespace bw::test;

namespace {
namespace fs = std::filesystem;

const std::string kKey = "qwertyui";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ServedLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = certDir.path() + "/cdn";
        fs::create_directories(root + "/velkamore/car");
        cert = makeTestCert(certDir.path());
        ASSERT_FALSE(cert.certFile.empty());
        Settings& s = tg.engine().settings();
        s.set("extra_ca_file", cert.certFile);
        s.set("cdn_signing_key", kKey);
        s.set("cdn_expiry_stamp", "209912312359");
        ASSERT_TRUE(tg.boot());
        ASSERT_TRUE(tg.runUntil([] { return MainLayerScript::s_instance() != nullptr; }, 400));
        tg.frames(2);
    }
    void serve(const std::string& name, const std::string& bytes) {
        std::ofstream(root + "/velkamore/car/" + name, std::ios::binary) << bytes;
    }
    bool startCdn() {
        if (!cdn.start(cdnOptions(root, cert, kKey))) return false;
        pointAt(cdn.hostPort());
        return true;
    }
    void pointAt(const std::string& hostPort) {
        tg.engine().settings().set("audio_host", hostPort);
        tg.engine().settings().set("file_host", hostPort);
    }
    void enter(int song) { MainLayerScript::s_instance()->enterGame(song, LayerManager::Layer::MainLayer, 0); }
    // Frames with a short real pause each (the server runs in real time) until pred() holds
    // or `seconds` of real time pass.
    template <class P>
    bool pump(P pred, double seconds = 15.0) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until) return false;
            tg.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    std::string downloaded(const std::string& name) const { return tg.dataDir() + "/download/" + name; }
    bool loadScreenGone() const { return GameLoadLayer::s_instance() == nullptr; }

    TempDir certDir;
    std::string root;
    TestCert cert;
    TestGame tg;
    CdnProcess cdn;
};

std::string shippedSong(const std::string& name) {
    return readFile(std::string(BW_SOURCE_DIR) + "/content/cdn/velkamore/car/" + name);
}

TEST_F(ServedLoadTest, ALostConnectionSendsThePlayerHomeAndTheNextAttemptStartsFromZero) {
    const std::string song = shippedSong("song_1007.mp3");
    ASSERT_GT(song.size(), 1000000u);
    serve("song_1007.mp3", song);
    ASSERT_TRUE(startCdn());
    CutProxy proxy(cdn.port(), 600000);
    ASSERT_GT(proxy.port(), 0);
    pointAt(proxy.hostPort());
    LogCapture log;

    enter(1007);
    ASSERT_NE(GameLoadLayer::s_instance(), nullptr);
    ASSERT_TRUE(pump([&] { return loadScreenGone(); }));
    EXPECT_EQ(proxy.cuts(), 1);
    EXPECT_EQ(log.count("toast: " + LanguageManager::getValueByKey("net_error")), 1);
    EXPECT_EQ(GameLayer::s_instance(), nullptr);
    EXPECT_TRUE(MainLayerScript::s_instance()->gameObject()->activeSelf());
    EXPECT_FALSE(fs::exists(downloaded("song_1007.mp3"))) << "a broken download must not count as the song";
    ASSERT_TRUE(fs::exists(downloaded("song_1007.temp")));
    EXPECT_GT(fs::file_size(downloaded("song_1007.temp")), 0u);
    EXPECT_LT(fs::file_size(downloaded("song_1007.temp")), song.size());

    // The connection holds this time: the whole file arrives, from its first byte.
    proxy.setCut(-1);
    log.clear();
    enter(1007);
    ASSERT_TRUE(pump([&] { return loadScreenGone(); }));
    ASSERT_NE(GameLayer::s_instance(), nullptr) << "the run should be entered";
    EXPECT_EQ(GameLayer::s_instance()->songID, 1007);
    EXPECT_FALSE(log.contains("toast: "));
    EXPECT_EQ(readFile(downloaded("song_1007.mp3")), song);
    EXPECT_FALSE(fs::exists(downloaded("song_1007.temp")));
    ASSERT_TRUE(cdn.waitForLine("GET /velkamore/car/song_1007.mp3 200 " + std::to_string(song.size()), 5));
    EXPECT_EQ(cdn.count("GET /velkamore/car/song_1007.mp3 200"), 2);
}

TEST_F(ServedLoadTest, ABeatMapThatIsNotJsonGivesTheMissingFileToastAndTheWayHome) {
    serve("song_1009.json", "<html><body>502 Bad Gateway</body></html>");
    serve("song_1009.mp3", shippedSong("song_1009.mp3"));
    ASSERT_TRUE(startCdn());
    LogCapture log;
    enter(1009);
    ASSERT_TRUE(pump([&] { return log.contains("toast: File not exist:song_1009"); }));
    // The text was stored as received; reading it gives no elements, and nothing breaks.
    EXPECT_EQ(readFile(downloaded("song_1009.json")).rfind("<html><body>502 Bad Gateway</body></html>", 0), 0u);
    EXPECT_TRUE(SongEntity::getInstance().getSongData("song_1009", 1).empty());
    ASSERT_NE(GameLayer::s_instance(), nullptr);
    EXPECT_TRUE(GameLayer::s_instance()->restItem.empty());
    tg.frames(60);
    ASSERT_NE(GameLayer::s_instance(), nullptr) << "the toast is read first";
    EXPECT_EQ(GameLayer::s_instance()->gameState, Consts::GameState::Ready);
    // Then the empty level goes and the player is back on the home screen, not stranded.
    tg.frames(static_cast<int>(GameLayer::kEmptyLevelLeaveSeconds * 60));
    EXPECT_EQ(GameLayer::s_instance(), nullptr);
    ASSERT_NE(MainLayerScript::s_instance(), nullptr);
    EXPECT_TRUE(MainLayerScript::s_instance()->gameObject()->activeInHierarchy());
}

TEST_F(ServedLoadTest, AnMp3ThatIsNotMp3IsLoggedAndNothingPlays) {
    std::string junk;
    for (int i = 0; junk.size() < 200000; ++i) junk += "not a sound, line " + std::to_string(i) + "\n";
    serve("song_1007.mp3", junk);
    ASSERT_TRUE(startCdn());
    LogCapture log;
    enter(1007);
    ASSERT_TRUE(pump([&] { return log.contains("LoadAudio error:"); }));
    EXPECT_EQ(readFile(downloaded("song_1007.mp3")), junk) << "the download itself succeeded";
    ASSERT_NE(GameLayer::s_instance(), nullptr);
    tg.frames(120);
    AudioSource* music = AudioScript::getAudioScript()->musicPlayer();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->isPlaying());
    if (music->clip())
        EXPECT_EQ(music->clip()->name().find("song_1007"), std::string::npos) << "the junk is not the music";
}

}  // namespace
