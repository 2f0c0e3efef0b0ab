// The engine's web client on its own: when answers arrive, the schemes and
// redirects it follows, the memory and file caps, file bodies, a file that
// cannot be written and cancelling.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "CannedTlsServer.h"
#include "StallServer.h"
#include "TestCert.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/web/HttpClient.h"

namespace bw {
namespace {
namespace fs = std::filesystem;
using test::CannedTlsServer;
using test::StallServer;

// A scratch folder under the temp dir, removed with the object.
struct Scratch {
    Scratch() {
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for several folders within one process.
        static int n = 0;
        path = (fs::temp_directory_path() / ("beatway-web-" + std::to_string(::getpid()) + "-" + std::to_string(n++)))
                   .string();
        fs::create_directories(path);
    }
    ~Scratch() {
        // The error code form is used because an exception thrown from a destructor would end the
        // program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

class WebClientTest : public ::testing::Test {
protected:
    // The certificate is written into the scratch folder, so dir has to be declared before cert:
    // members are built in the order of their declaration.
    WebClientTest() : cert(test::makeTestCert(dir.path)) {
        // Turned off for the whole process, which is why the destructor turns it on again for the
        // tests that follow.
        Log::setStderr(false);
        engine.settings().set("extra_ca_file", cert.certFile);
        installWeb(engine);
        client = HttpClient::current();
    }
    ~WebClientTest() override { Log::setStderr(true); }

    // Runs a request to its answer (at most 10 s of real time).
    HttpResult fetch(HttpRequest req) {
        std::optional<HttpResult> got;
        client->start(std::move(req), [&](const HttpResult& r) { got = r; });
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Answers are handed over during engine frames, so waiting without stepping would never
        // end; the short sleep gives the network real time to work.
        while (!got && std::chrono::steady_clock::now() < until) {
            engine.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(got.has_value());
        // After a timeout the caller gets a default result, so its checks still run instead of
        // reading an empty optional.
        return got.value_or(HttpResult{});
    }
    // With no file name the body is kept in memory and comes back in the result.
    HttpResult get(const std::string& url, const std::string& file = "") {
        HttpRequest r;
        r.url = url;
        r.saveToFile = file;
        return fetch(r);
    }

    Scratch dir;
    test::TestCert cert;
    Engine engine{EngineOptions{}};
    HttpClient* client = nullptr;
};

// Starts a request from inside a frame, as game code does.
class Asker : public Component {
public:
    std::string url;
    // -1 stands for "not yet", as frame numbers are not negative.
    int64_t askedOn = -1, answeredOn = -1;
    void update(float) override {
        // Asks once only; later frames must not start more requests or move askedOn.
        if (askedOn >= 0) return;
        askedOn = Time::frameCount();
        HttpRequest r;
        r.url = url;
        HttpClient::current()->start(r, [this](const HttpResult&) { answeredOn = Time::frameCount(); });
    }
};

TEST_F(WebClientTest, EvenAnAtOnceFailureIsAnsweredOnALaterFrame) {
    Asker* asker = GameObject::create("asker")->addComponent<Asker>();
    // This scheme is refused without any network work, which makes it the quickest failure there
    // is and so the likeliest to be answered too early.
    asker->url = "ftp://127.0.0.1/x";
    engine.step();
    ASSERT_GE(asker->askedOn, 0);
    // The frame that asked has ended and the answer is still held back, so a component is never
    // called back in the middle of its own update.
    EXPECT_EQ(asker->answeredOn, -1);
    engine.step();
    // Exactly one frame later: the failure is not answered early, but it is not delayed further
    // either.
    EXPECT_EQ(asker->answeredOn, asker->askedOn + 1);
}

TEST_F(WebClientTest, OnlyHttpAndHttpsAreFetchedOrFollowed) {
    CannedTlsServer server(cert, [&](const std::string& req) {
        if (req.rfind("GET /to-file", 0) == 0)
            return CannedTlsServer::reply(302, "", "Location: file:///etc/hostname\r\n");
        if (req.rfind("GET /loop", 0) == 0) return CannedTlsServer::reply(302, "", "Location: /loop\r\n");
        if (req.rfind("GET /moved", 0) == 0) return CannedTlsServer::reply(301, "", "Location: /here\r\n");
        return CannedTlsServer::reply(200, "here");
    });
    std::string base = "https://" + server.hostPort();
    // A refused scheme, or no address at all, is a Setup failure, which sets it apart from a
    // request that went out and failed.
    for (const char* url : {"ftp://127.0.0.1/x", "file:///etc/hostname", "", "gopher://127.0.0.1/"})
        EXPECT_EQ(get(url).failure, HttpFailure::Setup) << url;
    EXPECT_TRUE(server.requests().empty());

    HttpResult moved = get(base + "/moved");
    EXPECT_TRUE(moved.ok()) << moved.error;
    EXPECT_EQ(moved.body, "here");
    // The first address is allowed, but the redirect points at a local file, so the scheme rule
    // has to be applied again at each hop.
    EXPECT_FALSE(get(base + "/to-file").ok());
    size_t before = server.requests().size();
    HttpResult loop = get(base + "/loop");
    EXPECT_FALSE(loop.ok());
    // The first request plus one for each redirect that is followed: with a limit of N the server
    // sees N + 1 requests before the client gives up.
    EXPECT_EQ(server.requests().size() - before, static_cast<size_t>(HttpLimits::maxRedirects + 1));
}

TEST_F(WebClientTest, ASecureRequestIsNeverMovedToPlainHttp) {
    StallServer plain;  // counts who connects; a followed redirect would hang here
    ASSERT_GT(plain.port(), 0);
    // If the redirect were followed, the silent server would hold the request for about two
    // seconds instead of the usual stall time.
    engine.settings().set("net_stall_seconds", "2");
    const std::string plainUrl = "http://127.0.0.1:" + std::to_string(plain.port()) + "/song.mp3";
    CannedTlsServer server(cert, [&](const std::string& req) {
        if (req.rfind("GET /down", 0) == 0) return CannedTlsServer::reply(302, "", "Location: " + plainUrl + "\r\n");
        return CannedTlsServer::reply(200, "secure");
    });
    std::string base = "https://" + server.hostPort();
    HttpResult down = get(base + "/down");
    EXPECT_EQ(down.failure, HttpFailure::Network);
    // Asked again with a file as the target, since the rule has to hold for both ways of taking a
    // body.
    HttpResult downToFile = get(base + "/down", dir.path + "/song.bin");
    EXPECT_EQ(downToFile.failure, HttpFailure::Network);
    // One request for each of the two fetches: both ended at the redirect.
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(plain.accepted(), 0) << "the plain server was never asked";
}

TEST_F(WebClientTest, AFileBodyIsCappedByItsAnnouncedLengthAndAsItArrives) {
    constexpr int64_t cap = 256 * 1024;
    // One byte over the cap, 262145 bytes; "/exact" drops one to land on 262144, which is still
    // allowed. "/unsized" sends it twice with no length.
    const std::string over(cap + 1, 'z');
    CannedTlsServer server(cert, [&](const std::string& req) {
        // No length: the body ends when the connection does, as a chunked one would pass unchecked.
        if (req.rfind("GET /unsized", 0) == 0) return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + over + over;
        if (req.rfind("GET /exact", 0) == 0) return CannedTlsServer::reply(200, over.substr(1));
        return CannedTlsServer::reply(200, over);
    });
    std::string base = "https://" + server.hostPort();
    std::string file = dir.path + "/capped.bin";
    struct Case {
        const char* path;
        HttpFailure failure;
    };
    // "/exact" comes last because the size check after the loop looks at the file it leaves.
    for (const Case& c : {Case{"/sized", HttpFailure::TooLarge}, Case{"/unsized", HttpFailure::TooLarge},
                          Case{"/exact", HttpFailure::None}}) {
        HttpRequest r;
        r.url = base + c.path;
        r.saveToFile = file;
        r.maxFileBytes = cap;
        HttpResult got = fetch(r);
        EXPECT_EQ(got.failure, c.failure) << c.path << " " << got.error;
        // The byte that would pass the cap is neither counted nor written, even when the server
        // sends about twice as much.
        EXPECT_LE(got.received, cap) << c.path;
        // file_size throws when there is no file, so this also shows that the client leaves the
        // file in place after a refusal; clearing it away is left to whoever asked for it.
        EXPECT_LE(static_cast<int64_t>(fs::file_size(file)), cap) << c.path;
    }
    EXPECT_EQ(static_cast<int64_t>(fs::file_size(file)), cap);
}

TEST_F(WebClientTest, AFileThatCannotBeWrittenIsAFileFailureNotANetworkOne) {
    CannedTlsServer server(cert,
                           [](const std::string&) { return CannedTlsServer::reply(200, std::string(5000, 's')); });
    // The kernel's always-full device: every write fails as on a full disk.
    HttpResult r = get("https://" + server.hostPort() + "/song", "/dev/full");
    EXPECT_EQ(r.failure, HttpFailure::File);
    // The system's own text for a full disk must be in the error, so that it can be told from
    // other write failures.
    EXPECT_NE(r.error.find(std::strerror(ENOSPC)), std::string::npos) << r.error;
}

TEST_F(WebClientTest, BodiesInMemoryAreCappedWithOrWithoutALength) {
    // One byte over the memory limit, and "/exact" again drops one to meet it. "/unsized" sends no
    // length, so the excess shows only while the body is being read.
    const std::string big(HttpLimits::maxMemoryBody + 1, 'z');
    CannedTlsServer server(cert, [&](const std::string& req) {
        if (req.rfind("GET /unsized", 0) == 0) return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big;
        if (req.rfind("GET /exact", 0) == 0) return CannedTlsServer::reply(200, big.substr(1));
        return CannedTlsServer::reply(200, big);
    });
    std::string base = "https://" + server.hostPort();
    EXPECT_EQ(get(base + "/sized").failure, HttpFailure::TooLarge);
    EXPECT_EQ(get(base + "/unsized").failure, HttpFailure::TooLarge);
    HttpResult exact = get(base + "/exact");
    EXPECT_TRUE(exact.ok()) << exact.error;
    EXPECT_EQ(exact.body.size(), static_cast<size_t>(HttpLimits::maxMemoryBody));
}

TEST_F(WebClientTest, AFileGetsOnlyASuccessfulBody) {
    CannedTlsServer server(cert, [&](const std::string& req) {
        if (req.rfind("GET /gone", 0) == 0) return CannedTlsServer::reply(404, "no such song");
        return CannedTlsServer::reply(200, "song bytes");
    });
    std::string base = "https://" + server.hostPort();
    std::string file = dir.path + "/out.bin";
    HttpResult ok = get(base + "/song", file);
    EXPECT_TRUE(ok.ok());
    // "song bytes" is ten bytes long; received counts the body without its headers.
    EXPECT_EQ(ok.received, 10);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "song bytes");

    // Saved to the same file on purpose: the ten bytes of the first answer would show if the file
    // were not emptied.
    HttpResult gone = get(base + "/gone", file);
    EXPECT_EQ(gone.failure, HttpFailure::Status);
    EXPECT_EQ(gone.status, 404);
    EXPECT_EQ(gone.error, "HTTP 404");
    // The error page is still there for the caller to read, in memory, although a file was asked
    // for.
    EXPECT_EQ(gone.body, "no such song");
    EXPECT_EQ(fs::file_size(file), 0u) << "created anew, and the error page kept out";

    // A file that cannot be opened is a Setup failure; File is the code for one that opened and
    // then could not be written, as with /dev/full.
    EXPECT_EQ(get(base + "/song", dir.path + "/no/such/folder/out.bin").failure, HttpFailure::Setup);
}

TEST_F(WebClientTest, AnUntrustedCertificateIsANetworkFailure) {
    CannedTlsServer server(cert, [](const std::string&) { return CannedTlsServer::reply(200, "x"); });
    engine.settings().set("extra_ca_file", "");
    HttpResult r = get("https://" + server.hostPort() + "/");
    EXPECT_EQ(r.failure, HttpFailure::Network);
    // Errors of this kind often quote the address, and this text may end up in a log.
    EXPECT_EQ(r.error.find("127.0.0.1"), std::string::npos) << "errors name no host: " << r.error;
}

// The certificates are read once for many requests, yet each request trusts what the
// setting and its file say when it connects.
TEST_F(WebClientTest, EachRequestTrustsTheExtraCaFileAsItIsThen) {
    CannedTlsServer server(cert, [](const std::string&) { return CannedTlsServer::reply(200, "x"); });
    // The second certificate gets a folder of its own so that its files cannot replace the first
    // one's.
    Scratch otherDir;
    const test::TestCert other = test::makeTestCert(otherDir.path);
    ASSERT_FALSE(other.certFile.empty());
    auto fileOf = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string trust = dir.path + "/trust.pem";
    struct Case {
        const char* what;
        std::string setting;     // "extra_ca_file"
        std::string trustBytes;  // written to `trust` first; empty: left as it is
        HttpFailure failure;
    };
    const std::string ours = fileOf(cert.certFile), theirs = fileOf(other.certFile);
    // The order matters, as each case starts from what the one before left. The trust file holds
    // the server's CA until the fourth case overwrites it, keeping its name, so a client that
    // compared only names would go on trusting the old contents.
    for (const Case& c : {Case{"the server's CA", trust, ours, HttpFailure::None},
                          Case{"no extra file any more", "", "", HttpFailure::Network},
                          Case{"the same file again", trust, "", HttpFailure::None},
                          Case{"the file now holds another CA", trust, theirs, HttpFailure::Network},
                          Case{"a file that is not there", dir.path + "/none.pem", "", HttpFailure::Network},
                          Case{"the server's CA once more", trust, ours, HttpFailure::None}}) {
        SCOPED_TRACE(c.what);
        // Written before the setting is changed and closed at the end of this block, so the whole
        // file is on disk when the request connects.
        if (!c.trustBytes.empty()) {
            std::ofstream out(trust, std::ios::binary | std::ios::trunc);
            out << c.trustBytes;
        }
        engine.settings().set("extra_ca_file", c.setting);
        // Asked twice because the second request can meet certificates kept from the first, and
        // must come to the same result.
        for (int i = 0; i < 2; ++i) EXPECT_EQ(get("https://" + server.hostPort() + "/").failure, c.failure) << i;
    }
}

TEST_F(WebClientTest, AnEarlierLongerFileIsCreatedAnewWhateverTheAnswer) {
    // Longer than what is kept in memory while the earlier file is dropped, and in no byte
    // where it was: the bytes kept and the ones after them land in order. Its earlier file is
    // long enough to take a while to drop.
    std::string big(static_cast<size_t>(HttpLimits::earlyFileBytes) + 1536 * 1024, '\0');
    // The bytes follow their position, starting 0, 187, so a block that is lost, repeated or
    // swapped makes the comparison fail, which a run of one letter would not.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 2654435761u) >> 13);
    CannedTlsServer server(cert, [&](const std::string& req) {
        if (req.rfind("GET /gone", 0) == 0) return CannedTlsServer::reply(404, "no such song");
        if (req.rfind("GET /big", 0) == 0) return CannedTlsServer::reply(200, big);
        return CannedTlsServer::reply(200, "song bytes");
    });
    const std::string file = dir.path + "/song.temp";
    struct Case {
        const char* path;
        bool cancel;  // dropped at once, whether or not the transfer thread has taken it
        std::string left;
        size_t earlierBytes;
    };
    constexpr size_t kMiB = 1024 * 1024;
    // A success leaves only the new bytes, and an error or a cancel leaves an empty file; in no
    // case may any of the earlier 'o' bytes remain. The 40 MiB file goes with the big body, so
    // that data is likely to arrive while the old file is still being dropped.
    for (const Case& c : {Case{"/song", false, "song bytes", kMiB}, Case{"/gone", false, "", kMiB},
                          Case{"/song", true, "", kMiB}, Case{"/big", false, big, 40 * kMiB}}) {
        SCOPED_TRACE(std::string(c.path) + (c.cancel ? " cancelled" : ""));
        {
            // The inner block closes the stream, so the old bytes are fully written before the
            // request begins.
            std::ofstream old(file, std::ios::binary | std::ios::trunc);
            old << std::string(c.earlierBytes, 'o');
        }
        HttpRequest r;
        r.url = "https://" + server.hostPort() + c.path;
        r.saveToFile = file;
        if (c.cancel) {
            // There is no wait after the cancel, so the earlier contents must already be gone from
            // this path when the call returns.
            EXPECT_TRUE(client->cancel(client->start(r, [](const HttpResult&) {})));
        } else {
            fetch(r);
        }
        std::ifstream in(file, std::ios::binary);
        // Compared as a plain condition, because EXPECT_EQ would print megabytes of data on a
        // mismatch.
        EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == c.left);
    }
}

TEST_F(WebClientTest, ACancelledRequestIsNeverAnswered) {
    CannedTlsServer server(cert, [](const std::string&) { return CannedTlsServer::reply(200, "x"); });
    bool answered = false;
    HttpRequest r;
    r.url = "https://" + server.hostPort() + "/";
    int64_t id = client->start(r, [&](const HttpResult&) { answered = true; });
    // A request has progress to ask for as soon as it is started, before any frame has run.
    EXPECT_TRUE(client->progress(id).has_value());
    EXPECT_TRUE(client->cancel(id));
    // The first cancel already removed the request, so its id means nothing any more and the
    // second call reports false instead of failing.
    EXPECT_FALSE(client->cancel(id));
    // At least a tenth of a second of frames, enough for a local server's reply to come through if
    // the cancel had not stopped it.
    for (int i = 0; i < 50; ++i) {
        engine.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(answered);
    // Nothing is left behind under the id: the request is out of the active count, and its
    // progress is empty again.
    EXPECT_EQ(client->activeCount(), 0u);
    EXPECT_FALSE(client->progress(id).has_value());
}

}  // namespace
}  // namespace bw
