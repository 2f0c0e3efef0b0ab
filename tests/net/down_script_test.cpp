// Song downloads from the real content server: the temporary file and its
// rename, progress, failures and their result codes (a body that is not the
// song, one over the size cap, a full disk), a hung server, a shared
// transfer, refused names, and logs that name no host, key or stamp.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "CannedTlsServer.h"
#include "NetTestWorld.h"
#include "StallServer.h"
#include "platform/core/Log.h"
#include "platform/web/HttpClient.h"

namespace bw::test {
namespace {
namespace fs = std::filesystem;
using DownResult = DownScript::DownResult;

// A song as the content server ships it.
std::string servedSong(const std::string& name) {
    // A file that cannot be opened reads as an empty string, so tests that rely on the song's size
    // assert it first.
    std::ifstream in(std::string(BW_SOURCE_DIR) + "/content/cdn/velkamore/car/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether anything (a file or a link) is at `path`.
bool present(const std::string& path) {
    // Looks at the link itself, not its target: a leftover link to /dev/full must count as
    // present. The error code keeps a path with nothing there from throwing.
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Collects what one download reports. Its callbacks hold a pointer to this object, so it must stay
// in place until the answer has come.
struct Answer {
    // Empty until the answer comes, so no result code can be mistaken for one; the count next to
    // it shows an answer given twice.
    std::optional<DownResult> result;
    int calls = 0;
    std::vector<float> progress;
    auto done() {
        return [this](DownResult r) {
            result = r;
            ++calls;
        };
    }
    auto onProgress() {
        return [this](float p) { progress.push_back(p); };
    }
};

TEST(DownScriptTest, ASongLandsAsTempThenReplacesTheOldFileWithProgressReported) {
    NetTestWorld w;
    const std::string audio = servedSong("song_1007.mp3");
    // A missing or shortened song stops the test here rather than showing up later as a puzzling
    // mismatch.
    ASSERT_GT(audio.size(), 1000000u);
    w.writeContent("song_1007.mp3", audio);
    ASSERT_TRUE(w.startCdn());
    std::ofstream(w.downloadFolder() + "song_1007.mp3") << "an older download";
    LogCapture log;

    Answer a;
    w.down->down("song_1007", a.done(), a.onProgress());
    // The body streams into the temporary file; the old file stays until the new one is whole.
    EXPECT_TRUE(w.exists("song_1007.temp"));
    EXPECT_EQ(w.read("song_1007.mp3"), "an older download");
    EXPECT_EQ(a.calls, 0) << "answers come on a later frame";
    ASSERT_TRUE(w.pump([&] { return a.calls > 0; }));

    EXPECT_EQ(a.result, DownResult::Success);
    EXPECT_EQ(w.read("song_1007.mp3"), audio);
    EXPECT_FALSE(w.exists("song_1007.temp"));
    ASSERT_FALSE(a.progress.empty());
    EXPECT_EQ(a.progress.back(), 1.0f);
    // Progress must stay within 0 to 1 and never fall; the first value has none before it to
    // compare with.
    for (size_t i = 0; i < a.progress.size(); ++i) {
        EXPECT_GE(a.progress[i], 0.0f);
        EXPECT_LE(a.progress[i], 1.0f);
        if (i) EXPECT_GE(a.progress[i], a.progress[i - 1]);
    }
    EXPECT_EQ(w.down->runningCount(), 0u);
    // The host is logged as an ellipsis, which keeps the path readable; the loop then looks
    // through each captured line for the address and the key.
    EXPECT_TRUE(log.contains("DownScript.down:…/velkamore/car/song_1007.mp3"));
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(w.cdn.hostPort()), std::string::npos) << line;
        EXPECT_EQ(line.find(kSigningKey), std::string::npos) << line;
    }
}

TEST(DownScriptTest, FailuresAnswerTheirCodeAndLeaveNoSongFileAndNoTemporaryFile) {
    NetTestWorld w;
    const std::string song = servedSong("song_1007.mp3");
    ASSERT_GT(song.size(), 1000000u);
    // Picks its reply by the file name in the request, so one server can play several broken ones.
    CannedTlsServer odd(w.cert, [&](const std::string& req) {
        auto asks = [&](const char* name) {
            return req.find("/velkamore/car/" + std::string(name)) != std::string::npos;
        };
        // More promised than sent: the transfer breaks half-way.
        if (asks("halfway.mp3"))
            return "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n" + song.substr(0, 5000);
        // A proxy's error page answered as a success.
        if (asks("page.mp3")) return CannedTlsServer::reply(200, "<html>502 Bad Gateway</html>");
        // No length and cut off: it looks complete, decodes, and is half the song its beat map needs.
        if (asks("song_1007.mp3"))
            return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + song.substr(0, song.size() / 2);
        // Reached by "full", which gets a whole, valid song: the disk is then the only thing that
        // can fail.
        return CannedTlsServer::reply(200, song);
    });
    ASSERT_TRUE(w.startCdn());
    fs::create_directories(w.downloadFolder() + "blocked.temp");  // the temporary file cannot be made
    // A full disk: the download's file takes no byte.
    fs::create_symlink("/dev/full", w.downloadFolder() + "full.temp");

    struct Case {
        const char* song;
        std::string host;
        DownResult expected;
    };
    // Fail covers a missing file, a broken transfer and a body that is not the song. A full disk
    // and a temporary file that cannot be made have codes of their own, NoSpace and loading.
    const Case cases[] = {
        {"missing", w.cdn.hostPort(), DownResult::Fail}, {"halfway", odd.hostPort(), DownResult::Fail},
        {"page", odd.hostPort(), DownResult::Fail},      {"song_1007", odd.hostPort(), DownResult::Fail},
        {"full", odd.hostPort(), DownResult::NoSpace},   {"blocked", w.cdn.hostPort(), DownResult::loading},
    };
    for (const Case& c : cases) {
        // The host is read when a download starts, so each case can be sent to its own server
        // within one game.
        w.pointAt(c.host);
        Answer a;
        w.down->down(c.song, a.done());
        // Even "blocked", which fails on the local disk, is not answered from inside down(); a
        // caller can finish its own setup first.
        EXPECT_EQ(a.calls, 0) << c.song;
        ASSERT_TRUE(w.pump([&] { return a.calls > 0; })) << c.song;
        EXPECT_EQ(a.result, c.expected) << c.song;
        EXPECT_EQ(a.calls, 1) << c.song;
        EXPECT_FALSE(w.exists(std::string(c.song) + ".mp3")) << c.song;
        // The folder standing in for the temporary file of "blocked" is meant to stay, and is
        // checked after the loop.
        if (std::string(c.song) != "blocked")
            EXPECT_FALSE(present(w.downloadFolder() + c.song + ".temp")) << c.song << ": nothing left to fill the disk";
    }
    EXPECT_TRUE(fs::is_directory(w.downloadFolder() + "blocked.temp")) << "a folder it did not make is not deleted";
    // One request each for halfway, page, song_1007 and full; a retry after a failure would raise
    // the count.
    EXPECT_EQ(odd.requests().size(), 4u);
}

TEST(DownScriptTest, ASongFileOverTheCapIsRefusedByItsLengthOrAsItArrives) {
    NetTestWorld w;
    w.game->engine().settings().set("download_max_mb", "1");
    const std::string song = servedSong("song_1007.mp3");
    // The song has to be over 1024 * 1024 bytes, or a cap of 1 would let it through and the
    // refusals below would prove nothing.
    ASSERT_GT(song.size(), 1024u * 1024u);
    CannedTlsServer server(w.cert, [&](const std::string& req) {
        // Two copies with no Content-Length: nothing announces the size, so only counting the
        // bytes as they arrive can refuse it.
        if (req.find("/unsized.mp3") != std::string::npos)
            return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + song + song;
        return CannedTlsServer::reply(200, song);
    });
    w.pointAt(server.hostPort());
    for (const char* name : {"sized", "unsized"}) {
        Answer a;
        w.down->down(name, a.done());
        ASSERT_TRUE(w.pump([&] { return a.calls > 0; })) << name;
        EXPECT_EQ(a.result, DownResult::Fail) << name;
        EXPECT_FALSE(w.exists(std::string(name) + ".mp3")) << name;
        EXPECT_FALSE(w.exists(std::string(name) + ".temp")) << name;
    }
    // The same file fits under the shipped cap.
    w.game->engine().settings().set("download_max_mb", "64");
    Answer fits;
    w.down->down("sized", fits.done());
    ASSERT_TRUE(w.pump([&] { return fits.calls > 0; }));
    // The same name from the same server now succeeds, so the earlier refusal came from the cap
    // and left nothing behind that blocks another try.
    EXPECT_EQ(fits.result, DownResult::Success);
    EXPECT_EQ(w.read("sized.mp3"), song);
}

TEST(DownScriptTest, AServerThatSendsNothingFailsAfterTheStallTime) {
    NetTestWorld w;
    StallServer hung;
    ASSERT_GT(hung.port(), 0);
    w.pointAt("127.0.0.1:" + std::to_string(hung.port()));
    w.game->engine().settings().set("net_stall_seconds", "1");
    Answer a;
    auto begin = std::chrono::steady_clock::now();
    w.down->down("song_a", a.done());
    ASSERT_TRUE(w.pump([&] { return a.calls > 0; }, 8.0));
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_EQ(a.result, DownResult::Fail);
    // The lower bound is a little under the one second stall setting to allow for timer rounding,
    // and shows that the failure came from waiting and not from a refused connection.
    EXPECT_GE(took, 0.95);
    EXPECT_LT(took, 5.0);
    // A single connection means that a stalled download is given up, not tried again.
    EXPECT_EQ(hung.accepted(), 1);
    EXPECT_FALSE(w.exists("song_a.mp3"));
}

TEST(DownScriptTest, TwoDownloadsOfOneSongShareOneTransfer) {
    NetTestWorld w;
    w.writeContent("song_b.mp3", servedSong("song_1010.mp3"));
    ASSERT_TRUE(w.startCdn());
    Answer first, second;
    w.down->down("song_b", first.done(), first.onProgress());
    // Asked for before any frame has run, so the first download is certainly still unanswered and
    // this one has a transfer to join.
    w.down->down("song_b", second.done(), second.onProgress());
    EXPECT_EQ(w.down->runningCount(), 1u);
    ASSERT_TRUE(w.pump([&] { return first.calls > 0 && second.calls > 0; }));
    EXPECT_EQ(first.result, DownResult::Success);
    EXPECT_EQ(second.result, DownResult::Success);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    // The joining caller gets progress of its own up to the end, not just the result.
    EXPECT_EQ(second.progress.back(), 1.0f);
    EXPECT_EQ(HttpClient::current()->startedCount(), 1);
    // The server is a separate process and may write its line after the client has its answer, so
    // the count waits for that line.
    ASSERT_TRUE(w.cdn.waitForLine("GET /velkamore/car/song_b.mp3 200", 5));
    EXPECT_EQ(w.cdn.count("GET /velkamore/car/song_b.mp3"), 1);
    // Once answered, the same song can be fetched again.
    Answer third;
    // The finished file is already in the folder, yet a second request is started: down() itself
    // does not answer from what is on disk.
    w.down->down("song_b", third.done());
    ASSERT_TRUE(w.pump([&] { return third.calls > 0; }));
    EXPECT_EQ(third.result, DownResult::Success);
    EXPECT_EQ(HttpClient::current()->startedCount(), 2);
}

TEST(DownScriptTest, NamesThatAreNotPlainAreRefusedAtOnceWithoutARequest) {
    NetTestWorld w;
    ASSERT_TRUE(w.startCdn());
    // Slashes of either kind, an empty name and a line break are refused, and so is ".." anywhere,
    // even in "x..y", which would not leave the folder.
    for (const char* name : {"../song_a", "a/b", "a\\b", "..", "x..y", "", "bad\nname"}) {
        Answer a;
        w.down->down(name, a.done());
        // No frame is stepped before this check: a refused name is answered inside down(), unlike
        // a failed transfer, so callers must be ready for their callback to run during the call.
        EXPECT_EQ(a.calls, 1) << name;
        EXPECT_EQ(a.result, DownResult::Error) << name;
        EXPECT_EQ(w.down->getDownUrl(name), "") << name;
    }
    // A few frames give a request that was queued by mistake the chance to start and be counted.
    w.game->frames(5);
    EXPECT_EQ(HttpClient::ensure()->startedCount(), 0);
    EXPECT_EQ(w.cdn.count("GET"), 0);
    // "../song_a" taken from the download folder would put its temporary file here, one level up.
    EXPECT_FALSE(fs::exists(w.game->dataDir() + "/song_a.temp"));
}

// Builds its own game instead of using NetTestWorld, because the file that blocks the folder must
// be there before the downloader's first frame.
TEST(DownScriptTest, WithoutAUsableFolderEveryDownloadIsAnErrorAtOnce) {
    TempDir data;
    std::ofstream(data.path() + "/download") << "a file where the folder should be";
    TestGameOptions o;
    o.dataDir = data.path();
    TestGame game(o);
    // With a host set, the Error below can only come from the unusable folder and not from a
    // missing address.
    game.engine().settings().set("audio_host", "127.0.0.1:1");
    DownScript* down = GameObject::create("Down")->addComponent<DownScript>();
    game.frames(1);
    EXPECT_FALSE(down->checkCanDown());
    std::optional<DownResult> result;
    down->down("song_a", [&](DownResult r) { result = r; });
    EXPECT_EQ(result, DownResult::Error);
}

TEST(DownScriptTest, TheAudioAddressNamesTheHostAndTheSong) {
    NetTestWorld w;
    w.pointAt("cdn.example:8443");
    EXPECT_EQ(w.down->getDownUrl("song_1007"), "https://cdn.example:8443/velkamore/car/song_1007.mp3");
    // With no host the whole address is empty, not one with a gap in it, so callers can test for
    // an empty string.
    w.pointAt("");
    EXPECT_EQ(w.down->getDownUrl("song_1007"), "");
    EXPECT_EQ(w.down->getDownloadSongPath(), w.downloadFolder());
    EXPECT_TRUE(fs::is_directory(w.downloadFolder()));
}

}  // namespace
}  // namespace bw::test
