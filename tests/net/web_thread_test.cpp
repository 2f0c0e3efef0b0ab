// The transfer thread: bytes move while no frame runs, yet every answer and
// progress report reaches the game on its frame thread; a headless run gets a
// quick answer on the same frame every time; a requester that goes away or
// cancels is never called back and leaves no temporary file; an engine shut
// down with transfers in flight stops at once, answering nobody.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "CannedTlsServer.h"
#include "NetTestWorld.h"
#include "StallServer.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/web/HttpClient.h"

namespace bw::test {
namespace {
namespace fs = std::filesystem;
using DownResult = DownScript::DownResult;
using Clock = std::chrono::steady_clock;

std::string servedSong(const std::string& name) {
    std::ifstream in(std::string(BW_SOURCE_DIR) + "/content/cdn/velkamore/car/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int64_t sizeOf(const std::string& path) {
    std::error_code ec;
    auto n = fs::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(n);
}

// Waits in real time, with no frame stepped, until pred() holds.
template <class P>
bool waitWithoutFrames(P pred, double seconds) {
    auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (!pred()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TEST(WebThreadTest, BytesArriveBetweenFramesButAnswersAndProgressOnlyOnTheFrameThread) {
    NetTestWorld w;
    const std::string audio = servedSong("song_1007.mp3");
    ASSERT_GT(audio.size(), 1000000u);
    w.writeContent("song_1007.mp3", audio);
    ASSERT_TRUE(w.startCdn());
    const std::thread::id frameThread = std::this_thread::get_id();
    std::vector<std::thread::id> callers;
    std::vector<float> progress;
    std::optional<DownResult> result;
    w.down->down(
        "song_1007",
        [&](DownResult r) {
            callers.push_back(std::this_thread::get_id());
            result = r;
        },
        [&](float p) {
            callers.push_back(std::this_thread::get_id());
            progress.push_back(p);
        });

    // The whole body reaches the file while the game is frozen, and nobody is told yet.
    const std::string temp = w.downloadFolder() + "song_1007.temp";
    EXPECT_TRUE(waitWithoutFrames([&] { return sizeOf(temp) == static_cast<int64_t>(audio.size()); }, 10.0));
    EXPECT_TRUE(callers.empty());
    EXPECT_FALSE(result.has_value());

    ASSERT_TRUE(w.pump([&] { return result.has_value(); }));
    EXPECT_EQ(result, DownResult::Success);
    EXPECT_EQ(w.read("song_1007.mp3"), audio);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
    for (std::thread::id id : callers) EXPECT_EQ(id, frameThread);
}

TEST(WebThreadTest, AHeadlessRunGetsAQuickAnswerOnTheSecondFrameEveryTime) {
    NetTestWorld w;
    CannedTlsServer server(w.cert, [](const std::string&) { return CannedTlsServer::reply(200, "small"); });
    int closedPort = 0;
    {
        StallServer gone;
        closedPort = gone.port();
    }
    ASSERT_GT(closedPort, 0);
    HttpClient* client = HttpClient::ensure();
    struct Case {
        const char* what;
        std::string url;
        bool ok;
    };
    for (const Case& c :
         {Case{"a small body", "https://" + server.hostPort() + "/s", true},
          Case{"a refused connection", "http://127.0.0.1:" + std::to_string(closedPort) + "/", false}}) {
        for (int round = 0; round < 8; ++round) {
            SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
            HttpRequest r;
            r.url = c.url;
            const int64_t asked = Time::frameCount();
            int64_t answered = -1;
            bool ok = false;
            client->start(r, [&](const HttpResult& res) {
                answered = Time::frameCount();
                ok = res.ok();
            });
            // Frames back to back, far faster than the network: only the wait makes this repeat.
            for (int i = 0; i < 4 && answered < 0; ++i) w.game->frames(1);
            EXPECT_EQ(answered, asked + 2);
            // A late answer still lands within this round, where its callback's variables live.
            ASSERT_TRUE(w.pump([&] { return answered >= 0; }));
            EXPECT_EQ(ok, c.ok);
        }
    }
}

struct GoneCase {
    const char* what;
    bool destroyRequester;  // false: the request is cancelled instead
    bool serverHangs;
};

TEST(WebThreadTest, ARequesterThatGoesAwayIsNeverCalledBackAndLeavesNoTemporaryFile) {
    const std::string audio = servedSong("song_1010.mp3");
    ASSERT_FALSE(audio.empty());
    for (const GoneCase& c :
         {GoneCase{"destroyed, hung server", true, true}, GoneCase{"destroyed, bytes flowing", true, false},
          GoneCase{"cancelled, hung server", false, true}, GoneCase{"cancelled, bytes flowing", false, false}}) {
        SCOPED_TRACE(c.what);
        NetTestWorld w;
        StallServer hung;
        if (c.serverHangs) {
            w.pointAt("127.0.0.1:" + std::to_string(hung.port()));
        } else {
            w.writeContent("song_c.mp3", audio);
            ASSERT_TRUE(w.startCdn());
        }
        int calls = 0;
        HttpClient* client = HttpClient::ensure();
        const std::string temp = w.downloadFolder() + "song_c.temp";
        if (c.destroyRequester) {
            // Gone before the next frame, while its transfer has only begun.
            w.down->down(
                "song_c", [&](DownResult) { ++calls; }, [&](float) {});
            GameObject::destroy(w.services);
        } else {
            HttpRequest r;
            r.url = w.down->getDownUrl("song_c");
            r.saveToFile = temp;
            int64_t id = client->start(r, [&](const HttpResult&) { ++calls; });
            // Cancelled mid-way: once connected, or once bytes are in the file.
            EXPECT_TRUE(waitWithoutFrames([&] { return c.serverHangs ? hung.accepted() == 1 : sizeOf(temp) > 0; }, 5));
            EXPECT_TRUE(client->cancel(id));
            fs::remove(temp);  // the caller's own clean-up, safe once cancel returns
        }
        // Long enough for a flowing transfer to have ended and for a stray write to show.
        for (int i = 0; i < 40; ++i) {
            w.game->frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(client->activeCount(), 0u);
        EXPECT_FALSE(fs::exists(temp));
        EXPECT_FALSE(fs::exists(w.downloadFolder() + "song_c.mp3"));
    }
}

TEST(WebThreadTest, ShuttingDownWithTransfersInFlightStopsAtOnceAndAnswersNobody) {
    StallServer hung;
    ASSERT_GT(hung.port(), 0);
    const std::string big(8 * 1024 * 1024, 'b');
    auto w = std::make_unique<NetTestWorld>();
    CannedTlsServer flowing(w->cert, [&](const std::string&) { return CannedTlsServer::reply(200, big); });
    int calls = 0;
    HttpClient* client = HttpClient::ensure();
    for (int i = 0; i < 3; ++i) {
        HttpRequest stuck;
        stuck.url = "http://127.0.0.1:" + std::to_string(hung.port()) + "/x";
        client->start(stuck, [&](const HttpResult&) { ++calls; });
        HttpRequest moving;
        moving.url = "https://" + flowing.hostPort() + "/big";
        moving.saveToFile = w->downloadFolder() + "big" + std::to_string(i);
        client->start(moving, [&](const HttpResult&) { ++calls; });
    }
    w->game->frames(1);
    ASSERT_TRUE(waitWithoutFrames([&] { return hung.accepted() == 3; }, 5.0));
    auto begin = Clock::now();
    w.reset();
    double took = std::chrono::duration<double>(Clock::now() - begin).count();
    EXPECT_LT(took, 1.0) << "the thread is woken, not waited out";
    EXPECT_EQ(calls, 0);
}

TEST(WebThreadTest, ManyRequestsCancelledMidTransferAnswerOnlyTheOthersOnce) {
    NetTestWorld w;
    const std::string body(512 * 1024, 'm');
    CannedTlsServer server(w.cert, [&](const std::string&) { return CannedTlsServer::reply(200, body); });
    HttpClient* client = HttpClient::ensure();
    constexpr int kRequests = 24;
    std::vector<int> calls(kRequests, 0);
    std::vector<int64_t> ids(kRequests, 0);
    for (int i = 0; i < kRequests; ++i) {
        HttpRequest r;
        r.url = "https://" + server.hostPort() + "/" + std::to_string(i);
        if (i % 2) r.saveToFile = w.downloadFolder() + "m" + std::to_string(i);
        ids[static_cast<size_t>(i)] = client->start(r, [&calls, i, n = body.size()](const HttpResult& res) {
            ++calls[static_cast<size_t>(i)];
            EXPECT_TRUE(res.ok()) << res.error;
            EXPECT_EQ(res.received, static_cast<int64_t>(n));
        });
    }
    // Every third is cancelled while the thread moves the bytes (no frame runs, so none is answered yet).
    for (int i = 0; i < kRequests; i += 3) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_TRUE(client->cancel(ids[static_cast<size_t>(i)])) << i;
    }
    ASSERT_TRUE(w.pump([&] { return client->activeCount() == 0; }));
    for (int i = 0; i < kRequests; ++i) EXPECT_EQ(calls[static_cast<size_t>(i)], i % 3 == 0 ? 0 : 1) << i;
}

}  // namespace
}  // namespace bw::test
