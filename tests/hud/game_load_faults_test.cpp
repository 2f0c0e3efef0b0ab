// The loading screen against the real content server on loopback (and canned
// servers beside it) when things go wrong on the way: the connection lost
// half-way through the song's download, beat maps and MP3s that are not what
// they should be, failed, silent and trickling servers, and a full disk. Every
// failure ends on the home screen with its toast, and leaves nothing behind
// that would keep the song broken.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "CannedTlsServer.h"
#include "CdnProcess.h"
#include "CutProxy.h"
#include "StallServer.h"
#include "TestCert.h"
#include "frame/LayerManager.h"
#include "gameplay/GameLayer.h"
#include "home/MainLayerScript.h"
#include "hud/GameLoadLayer.h"
#include "net/DownScript.h"
#include "platform/core/Log.h"
#include "support/TestGame.h"
#include "util/LanguageManager.h"

using namespace bw;
using namespace bw::test;

namespace {
namespace fs = std::filesystem;

// Given both to the game's settings and to the content server's options; the two sides have to
// agree on it.
const std::string kKey = "qwertyui";

// A file that cannot be opened reads as an empty string and raises no error, which is why some
// tests check the size of what they got before relying on it.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A booted game on its home screen, next to a folder holding the certificate and the files to
// serve. Members are destroyed in reverse order: the content server goes first, then the game, and
// the folder they both use goes last.
class ServedLoadTest : public ::testing::Test {
protected:
    // The certificate and signing settings are in place before the game boots. The hosts are not
    // set here, because a server's port is known only once it has started; pointAt fills them in
    // later.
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
    // Replaces a file of the same name, and the stream is closed by the end of the statement. A
    // test can therefore change what a running server hands out between two attempts.
    void serve(const std::string& name, const std::string& bytes) {
        std::ofstream(root + "/velkamore/car/" + name, std::ios::binary) << bytes;
    }
    // Also points the game at this server. A test that wants a proxy in between has to call
    // pointAt again afterwards, or the download goes straight past the proxy.
    bool startCdn() {
        if (!cdn.start(cdnOptions(root, cert, kKey))) return false;
        pointAt(cdn.hostPort());
        return true;
    }
    // Sets both hosts, so that beat map and audio come from the same server. Tests call this
    // between attempts in a running game, so they rely on the hosts being read anew for each
    // download.
    void pointAt(const std::string& hostPort) {
        tg.engine().settings().set("audio_host", hostPort);
        tg.engine().settings().set("file_host", hostPort);
    }
    void enter(int song) { MainLayerScript::s_instance()->enterGame(song, LayerManager::Layer::MainLayer, 0); }
    // Frames with a short real pause each (the server runs in real time) until pred() holds
    // or `seconds` of real time pass.
    template <class P>
    bool pump(P pred, double seconds = 15.0) {
        // The limit is in real time, not in frames, and is looked at only after the condition has
        // failed, so a condition that already holds returns true without running a frame.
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
    // Anything, a file or a link, at the download folder's `name`.
    bool leftBehind(const std::string& name) const {
        // symlink_status looks at the link itself and does not follow it, so a link left by
        // fillDiskAt is found whatever it points to. With the error code a missing path is an
        // answer and not an exception.
        std::error_code ec;
        return fs::exists(fs::symlink_status(downloaded(name), ec));
    }
    // The player is back on the home screen, no run started.
    void expectHome(const std::string& what) const {
        // An ASSERT in this helper returns only from the helper; the test that called it carries
        // on with its next line.
        EXPECT_TRUE(loadScreenGone()) << what;
        EXPECT_EQ(GameLayer::s_instance(), nullptr) << what;
        ASSERT_NE(MainLayerScript::s_instance(), nullptr) << what;
        EXPECT_TRUE(MainLayerScript::s_instance()->gameObject()->activeSelf()) << what;
    }
    // Enters the song and waits until its run is under way.
    void expectPlays(int song) {
        enter(song);
        ASSERT_TRUE(pump([&] { return loadScreenGone(); })) << song;
        ASSERT_NE(GameLayer::s_instance(), nullptr) << song << " should be played";
        EXPECT_EQ(GameLayer::s_instance()->songID, song);
    }
    // Looks the text up by key, so the tests hold in whatever language the game is running.
    static std::string toastOf(const std::string& key) { return "toast: " + LanguageManager::getValueByKey(key); }

    TempDir certDir;
    std::string root;
    TestCert cert;
    TestGame tg;
    CdnProcess cdn;
};

// A full disk for one file: the kernel's always-full device where the download writes.
void fillDiskAt(const std::string& path) { fs::create_symlink("/dev/full", path); }

// Reads the song from the source tree's content folder, so a test can serve the real bytes and
// later compare the stored file with them.
std::string shippedSong(const std::string& name) {
    return readFile(std::string(BW_SOURCE_DIR) + "/content/cdn/velkamore/car/" + name);
}

TEST_F(ServedLoadTest, ALostConnectionSendsThePlayerHomeAndTheNextAttemptStartsFromZero) {
    const std::string song = shippedSong("song_1007.mp3");
    // The proxy below is set to cut at 600000, so the song must be longer than that for the
    // connection to break in the middle of it.
    ASSERT_GT(song.size(), 1000000u);
    serve("song_1007.mp3", song);
    ASSERT_TRUE(startCdn());
    CutProxy proxy(cdn.port(), 600000);
    ASSERT_GT(proxy.port(), 0);
    // startCdn pointed the game at the server itself; from here on the traffic goes through the
    // proxy.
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
    EXPECT_FALSE(fs::exists(downloaded("song_1007.temp"))) << "nor stay behind to fill the disk";

    // The connection holds this time: the whole file arrives, from its first byte.
    proxy.setCut(-1);
    // Drops the first attempt's toast, which would otherwise fail the check that the second
    // attempt shows none.
    log.clear();
    enter(1007);
    ASSERT_TRUE(pump([&] { return loadScreenGone(); }));
    ASSERT_NE(GameLayer::s_instance(), nullptr) << "the run should be entered";
    EXPECT_EQ(GameLayer::s_instance()->songID, 1007);
    EXPECT_FALSE(log.contains("toast: "));
    // Compared byte for byte: a download that was added on to the remains of the first would be
    // longer than the song and fail here.
    EXPECT_EQ(readFile(downloaded("song_1007.mp3")), song);
    EXPECT_FALSE(fs::exists(downloaded("song_1007.temp")));
    // The server writes its log in its own time, possibly after the game already has the file, so
    // the line is waited for and not just looked up. It includes the full size; the count below
    // leaves the size out and so takes in both attempts, the cut one and the whole one.
    ASSERT_TRUE(cdn.waitForLine("GET /velkamore/car/song_1007.mp3 200 " + std::to_string(song.size()), 5));
    EXPECT_EQ(cdn.count("GET /velkamore/car/song_1007.mp3 200"), 2);
}

TEST_F(ServedLoadTest, ABeatMapThatIsNotABeatMapIsRefusedUnstoredAndTheNextAttemptFetchesItAgain) {
    const std::string map = shippedSong("song_1009.json");
    ASSERT_GT(map.size(), 100u);
    serve("song_1009.mp3", shippedSong("song_1009.mp3"));
    ASSERT_TRUE(startCdn());
    struct Case {
        const char* what;
        std::string body;
    };
    // From text that is not JSON at all, through JSON of the wrong shape (an object, then an array
    // whose elements are not objects), to a real map that stops half-way.
    const Case cases[] = {
        {"an error page", "<html><body>502 Bad Gateway</body></html>"},
        {"an object", R"({"Time": 1000, "Type": 1})"},
        {"an array of numbers", "[1, 2, 3]"},
        {"a map cut short", map.substr(0, map.size() / 2)},
    };
    // The cases run in one game, one after another. A body that got stored would be used in the
    // next round in place of the newly served one, so each round also tests that the previous one
    // left nothing.
    for (const Case& c : cases) {
        serve("song_1009.json", c.body);
        // A new capture for each case, so the expected count of one toast does not include those
        // of earlier rounds.
        LogCapture log;
        enter(1009);
        ASSERT_TRUE(pump([&] { return loadScreenGone(); })) << c.what;
        EXPECT_EQ(log.count(toastOf("net_error")), 1) << c.what;
        expectHome(c.what);
        EXPECT_FALSE(leftBehind("song_1009.json")) << c.what << ": it would never be fetched again";
        EXPECT_FALSE(leftBehind("song_1009.json.temp")) << c.what;
    }
    // The map is fetched and checked before the audio is asked for, so four refused maps mean no
    // request at all for the MP3.
    EXPECT_EQ(cdn.count("GET /velkamore/car/song_1009.mp3"), 0) << "no audio for a song without its map";
    serve("song_1009.json", map);
    expectPlays(1009);
    EXPECT_EQ(readFile(downloaded("song_1009.json")), map);
}

TEST_F(ServedLoadTest, AStoredBeatMapThatDoesNotParseIsDeletedAndFetchedAgain) {
    const std::string map = shippedSong("song_1009.json");
    serve("song_1009.json", map);
    serve("song_1009.mp3", shippedSong("song_1009.mp3"));
    ASSERT_TRUE(startCdn());
    // With an empty name this is the download folder itself. It has to be there first, since
    // opening a file for writing does not create its parent folder.
    fs::create_directories(downloaded(""));
    std::ofstream(downloaded("song_1009.json")) << "";  // what a full disk once left
    LogCapture log;
    expectPlays(1009);
    EXPECT_TRUE(log.contains("song_1009.json is not a beat map"));
    // The stored file has been replaced by the served map, and the server's log confirms that it
    // came over the network.
    EXPECT_EQ(readFile(downloaded("song_1009.json")), map);
    ASSERT_TRUE(cdn.waitForLine("velkamore/car/song_1009.json 200", 5));
}

TEST_F(ServedLoadTest, FailedBeatMapDownloadsSendThePlayerHome) {
    enum Mode { Fails, Cut, Huge, Loop };
    // Atomic, because the server's handler reads it while the test moves on to the next case.
    std::atomic<int> mode{Fails};
    // One byte more than 16 x 1024 x 1024, so 16777217 spaces. Between brackets that is still
    // well-formed JSON, an empty array with padding, which leaves the size as the thing that is
    // wrong with it.
    const std::string huge(16 * 1024 * 1024 + 1, ' ');
    CannedTlsServer server(cert, [&](const std::string&) -> std::string {
        // Cut announces 100000 bytes, sends the first 9 and closes. Loop answers each request with
        // a redirect to /again, which is answered in the same way, so following it never reaches a
        // file.
        switch (mode.load()) {
            case Fails: return CannedTlsServer::reply(500, "server trouble");
            case Cut: return "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n[{\"Time\":";
            case Huge: return CannedTlsServer::reply(200, "[" + huge + "]");
            default: return CannedTlsServer::reply(302, "", "Location: /again\r\n");
        }
    });
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(startCdn());  // serves no beat map: 404
    struct Case {
        const char* what;
        int mode;
        std::string host;
    };
    // The -1 belongs to the 404 row, which goes to the content server; the canned server is not
    // asked in that round.
    const Case cases[] = {
        {"404", -1, cdn.hostPort()},
        {"500", Fails, server.hostPort()},
        {"cut short", Cut, server.hostPort()},
        {"over 16 MB", Huge, server.hostPort()},
        {"a redirect loop", Loop, server.hostPort()},
    };
    for (const Case& c : cases) {
        // Set before the song is entered, so the round's first request already gets the right
        // answer.
        mode = c.mode;
        pointAt(c.host);
        LogCapture log;
        enter(1009);
        ASSERT_TRUE(pump([&] { return loadScreenGone(); })) << c.what;
        // A map that fails to download shows unknown_error, unlike one that arrives and turns out
        // not to be a map, which shows net_error.
        EXPECT_EQ(log.count("toast: " + LanguageManager::getValueByKey("unknown_error")), 1) << c.what;
        expectHome(c.what);
        EXPECT_FALSE(leftBehind("song_1009.json")) << c.what;
    }
}

TEST_F(ServedLoadTest, ABeatMapThatNeverArrivesTimesOutAfterThirtySeconds) {
    StallServer silent;
    CannedTlsServer trickling(cert, [](const std::string&) {
        return CannedTlsServer::reply(200, "[" + std::string(100000, ' ') + "]");
    });
    trickling.trickleAfter(100, 200);  // never quiet long enough to look stalled
    ASSERT_GT(silent.port(), 0);
    ASSERT_GT(trickling.port(), 0);
    struct Case {
        const char* what;
        std::string host;
    };
    for (const Case& c :
         {Case{"silent", "127.0.0.1:" + std::to_string(silent.port())}, Case{"trickling", trickling.hostPort()}}) {
        pointAt(c.host);
        LogCapture log;
        enter(1009);
        ASSERT_NE(GameLoadLayer::s_instance(), nullptr) << c.what;
        // Counts game time at 60 frames a second: 1740 frames are 29 seconds, and the screen must
        // still be up. It then has to close within 120 more, that is, before second 31.
        tg.frames(60 * 29);
        EXPECT_NE(GameLoadLayer::s_instance(), nullptr) << c.what;
        ASSERT_TRUE(tg.runUntil([&] { return loadScreenGone(); }, 60 * 2)) << c.what;
        EXPECT_EQ(log.count(toastOf("net_error")), 1) << c.what;
        expectHome(c.what);
    }
    // One connection to the silent server and one request to the trickling one: the screen waits
    // the thirty seconds out and does not ask again.
    EXPECT_EQ(silent.accepted(), 1);
    ASSERT_EQ(trickling.requests().size(), 1u);
    // The request went with the screen instead of trickling on.
    EXPECT_TRUE(pump([&] { return trickling.hangUps() == 1; }, 5.0));
}

// The server sends the same kind of body to every request. That works with song 1007 because the
// game needs only its MP3 from the server, as the lost connection test shows by serving nothing
// else.
TEST_F(ServedLoadTest, AnMp3ThatIsNotTheSongIsRefusedAndThePlayerGoesHome) {
    const std::string song = shippedSong("song_1007.mp3");
    std::string junk;
    // The loop ends on size, not on the line number, so the junk is at least 200000 bytes long.
    for (int i = 0; junk.size() < 200000; ++i) junk += "not a sound, line " + std::to_string(i) + "\n";
    std::atomic<int> which{0};
    const std::string bodies[] = {
        CannedTlsServer::reply(200, junk),
        CannedTlsServer::reply(200, "<html>502 Bad Gateway</html>"),
        // No length: cut off, it looks whole, and lasts half of what its beat map needs.
        "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + song.substr(0, song.size() / 2),
    };
    // The handler holds bodies and which by reference. Both are declared before the server and so
    // outlive it.
    CannedTlsServer server(cert, [&](const std::string&) { return bodies[which.load()]; });
    ASSERT_GT(server.port(), 0);
    pointAt(server.hostPort());
    for (int i = 0; i < 3; ++i) {
        which = i;
        LogCapture log;
        enter(1007);
        ASSERT_TRUE(pump([&] { return loadScreenGone(); })) << i;
        EXPECT_EQ(log.count(toastOf("net_error")), 1) << i;
        EXPECT_TRUE(log.contains("DownScript.down: song_1007.mp3 refused")) << i;
        expectHome(std::to_string(i));
        // Neither the finished name nor the temporary one may remain, or the next round could find
        // the refused file in place of downloading again.
        EXPECT_FALSE(leftBehind("song_1007.mp3")) << i;
        EXPECT_FALSE(leftBehind("song_1007.temp")) << i;
    }
}

TEST_F(ServedLoadTest, AFullDiskSaysSoLeavesNothingAndThePlayerCanPlayOnceThereIsSpace) {
    serve("song_1009.json", shippedSong("song_1009.json"));
    serve("song_1009.mp3", shippedSong("song_1009.mp3"));
    ASSERT_TRUE(startCdn());
    fs::create_directories(downloaded(""));
    // First the beat map cannot be written, then (the map in place) the song.
    for (const char* temp : {"song_1009.json.temp", "song_1009.temp"}) {
        // The download opens its temporary file by this name, follows the link to the device, and
        // each write fails for lack of space. The map and the song use different temporary names,
        // so the loop can fail one without the other.
        fillDiskAt(downloaded(temp));
        LogCapture log;
        enter(1009);
        ASSERT_TRUE(pump([&] { return loadScreenGone(); })) << temp;
        EXPECT_EQ(log.count(toastOf("storage_full")), 1) << temp;
        EXPECT_FALSE(log.contains(toastOf("net_error"))) << temp << ": the network did nothing wrong";
        expectHome(temp);
        // The link itself has to be gone. If it stayed, the next attempt would write to the full
        // device again and the song could never be played.
        EXPECT_FALSE(leftBehind(temp)) << temp;
        EXPECT_FALSE(leftBehind("song_1009.mp3")) << temp;
    }
    // Stored in the second round, when only the song's file was blocked, and a regular file this
    // time, not a link.
    EXPECT_TRUE(fs::is_regular_file(downloaded("song_1009.json")));
    expectPlays(1009);
}

// Two requests wait for the same download. The one made directly is answered first and removes the
// file, so the loading screen is told of a success that no longer holds and has to look for the
// file itself.
TEST_F(ServedLoadTest, ASuccessWithoutTheFileSendsThePlayerHome) {
    serve("song_1007.mp3", shippedSong("song_1007.mp3"));
    ASSERT_TRUE(startCdn());
    // Another part of the game fetches the same song and, answered first, takes the file away.
    DownScript::s_instance()->down("song_1007",
                                   [&](DownScript::DownResult) { fs::remove(downloaded("song_1007.mp3")); });
    LogCapture log;
    enter(1007);
    ASSERT_TRUE(pump([&] { return loadScreenGone(); }));
    EXPECT_TRUE(log.contains("reported success but song_1007.mp3 is not there"));
    // The toast is the one for a broken song, not for the network, since the transfer itself went
    // well.
    EXPECT_EQ(log.count(toastOf("song_error")), 1);
    expectHome("success without a file");
}

}  // namespace
