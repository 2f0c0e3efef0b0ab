// The beatway-cdn program itself: HTTPS on loopback, where its signing key may
// come from, its command line, its connection bound and its stop.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "CdnProcess.h"
#include "CdnSignature.h"
#include "TestCert.h"
#include "TlsProbe.h"
#include "support/TestGame.h"

namespace bw::test {
namespace {
namespace fs = std::filesystem;

// The UTC minute 2099-12-31 23:59, so a path signed with it does not expire while the tests run.
// The log checks also search for this text.
const std::string kStamp = "209912312359";

// Each test gets its own folder with one song, its beat map and a certificate. The program is not
// started here, because each test chooses its own options first.
class CdnProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = dir.path() + "/cdn";
        fs::create_directories(root + "/velkamore/car");
        // The temporary stream closes at the end of the statement, so the whole file is on disk
        // before a server can read it.
        std::ofstream(root + "/velkamore/car/song_x.mp3", std::ios::binary) << audio;
        std::ofstream(root + "/velkamore/car/song_x.json") << "[{\"type\":1}]";
        cert = makeTestCert(dir.path());
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // certificate.
        ASSERT_FALSE(cert.certFile.empty());
    }
    CdnProcessOptions options(const std::string& key = "") { return cdnOptions(root, cert, key); }
    // The signature covers the stamp and the path. Another key therefore gives a target of the
    // same shape with a digest that does not match.
    static std::string signedMap(const std::string& key) {
        std::string path = "/velkamore/car/song_x.json";
        return "/" + kStamp + "/" + cdn::signatureOf(key, kStamp, path) + path;
    }
    TempDir dir;
    std::string root;
    TestCert cert;
    // 40000 bytes and a three-byte tail make 40003, the size expected in the log line. A body cut
    // short would lack the tail.
    std::string audio = std::string(40000, 'a') + "end";
};

TEST_F(CdnProgramTest, ServesAudioAndSignedMapsOverVerifiedTls) {
    CdnProcess cdn;
    ASSERT_TRUE(cdn.start(options("abcdefgh")));
    ProbeAnswer song = tlsGet(cdn.port(), cert.certFile, "/velkamore/car/song_x.mp3");
    EXPECT_EQ(song.status, 200);
    EXPECT_EQ(song.body, audio);
    EXPECT_NE(song.headers.find("Content-Type: audio/mpeg"), std::string::npos);
    // The query is added after signing, so the 200 shows that the signature is checked against the
    // path without it.
    ProbeAnswer map = tlsGet(cdn.port(), cert.certFile, signedMap("abcdefgh") + "?1700000000");
    EXPECT_EQ(map.status, 200);
    EXPECT_EQ(map.body, "[{\"type\":1}]");
    EXPECT_EQ(tlsGet(cdn.port(), cert.certFile, signedMap("zzzzzzzz")).status, 403);
    EXPECT_EQ(tlsGet(cdn.port(), cert.certFile, "/velkamore/car/nothing.mp3").status, 404);
    // The dots resolve to /song_x.mp3, which is still under the root but does not exist. The 403
    // shows that the form of the path is refused before any file is looked for.
    EXPECT_EQ(tlsGet(cdn.port(), cert.certFile, "/velkamore/car/../../song_x.mp3").status, 403);
    EXPECT_EQ(tlsProbe(cdn.port(), cert.certFile, "NONSENSE\r\n\r\n").status, 400);
    // Log lines arrive some time after the answers. This request came after both requests counted
    // below, so its line is the one to wait for.
    ASSERT_TRUE(cdn.waitForLine("GET /velkamore/car/nothing.mp3 404", 5));
    EXPECT_EQ(cdn.count("GET /velkamore/car/song_x.mp3 200 40003"), 1);
    // The stamp and the signature are logged as stars. The request signed with the other key ends
    // in 403 and does not count here.
    EXPECT_EQ(cdn.count("GET /*/*/velkamore/car/song_x.json 200"), 1);
    for (auto& line : cdn.lines()) {
        EXPECT_EQ(line.find("abcdefgh"), std::string::npos) << line;
        EXPECT_EQ(line.find(kStamp), std::string::npos) << line;
    }
    EXPECT_EQ(cdn.stop(), 0);
}

TEST_F(CdnProgramTest, AClientThatDoesNotTrustTheCertificateGetsNothing) {
    CdnProcess cdn;
    ASSERT_TRUE(cdn.start(options()));
    TempDir other;
    TestCert stranger = makeTestCert(other.path());
    // The client checks the server against a certificate that the server does not hold, so there
    // is no HTTP answer and the status stays 0. The next request shows that the same server does
    // answer a client with the right certificate.
    EXPECT_EQ(tlsGet(cdn.port(), stranger.certFile, "/velkamore/car/song_x.mp3").status, 0);
    EXPECT_EQ(tlsGet(cdn.port(), cert.certFile, "/velkamore/car/song_x.mp3").status, 200);
}

TEST_F(CdnProgramTest, TheSigningKeyComesFromAFileTheEnvironmentTheConfigFileOrTheLine) {
    std::string config = dir.path() + "/cdn.conf";
    std::ofstream(config) << "# content server\ncdn_signing_key = fromfile\n";
    std::string keyFile = dir.path() + "/signing_key";
    // The file ends in a newline, but the accepted key below has none, so the program has to strip
    // it.
    std::ofstream(keyFile) << "fromkeyf\n";
    const std::vector<std::string> viaConfig = {"--config", config};
    const std::string env = "BEATWAY_CDN_SIGNING_KEY=fromenvv";
    struct Case {
        const char* name;
        std::vector<std::string> args, env;
        std::string acceptedKey, refusedKey;
        bool warns;  // the key was on the command line, where anyone who lists processes sees it
    };
    // In the last three rows the refused key comes from the source that must lose, so a wrong
    // order of precedence fails both requests. In the first row the refused key is set nowhere.
    const Case cases[] = {
        {"config file", viaConfig, {}, "fromfile", "fromenvv", false},
        {"environment over config file", viaConfig, {env}, "fromenvv", "fromfile", false},
        {"key file over environment", {"--signing-key-file", keyFile}, {env}, "fromkeyf", "fromenvv", false},
        {"command line over environment", {"--signing-key", "fromline"}, {env}, "fromline", "fromenvv", true},
    };
    for (const Case& c : cases) {
        CdnProcessOptions o = options();
        o.extraArgs = c.args;
        o.env = c.env;
        CdnProcess cdn;
        ASSERT_TRUE(cdn.start(o)) << c.name;
        EXPECT_EQ(tlsGet(cdn.port(), cert.certFile, signedMap(c.acceptedKey)).status, 200) << c.name;
        EXPECT_EQ(tlsGet(cdn.port(), cert.certFile, signedMap(c.refusedKey)).status, 403) << c.name;
        // The refused request is the second of the two, so once its line is there the output
        // before it can be counted.
        ASSERT_TRUE(cdn.waitForLine("GET /*/*/velkamore/car/song_x.json 403", 5)) << c.name;
        EXPECT_EQ(cdn.count("warning: --signing-key shows the key to anyone who lists processes"), c.warns ? 1 : 0)
            << c.name;
        // This covers the warning too: it may name the option but must not repeat the key.
        for (auto& line : cdn.lines()) EXPECT_EQ(line.find(c.acceptedKey), std::string::npos) << line;
    }
}

TEST_F(CdnProgramTest, BadCommandLinesEndWithAMessage) {
    // The file exists, so in the certificate case it is the content that fails. It also serves as
    // the key file in the "not both" case, where a missing file would bring a different message.
    std::string badPem = dir.path() + "/bad.pem";
    std::ofstream(badPem) << "not a certificate";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    // Status 2 stands for a command line the program cannot accept, 1 for a good line whose
    // certificate cannot be read, and 0 for the help text.
    const Case cases[] = {
        {{"--help"}, 0, "usage: beatway-cdn"},
        {{"--listen", "127.0.0.1:0", "--cert", cert.certFile, "--key", cert.keyFile}, 2, "missing root"},
        {{"--listen", "127.0.0.1:0", "--root", root, "--cert", cert.certFile, "--key", cert.keyFile, "--port", "1"},
         2,
         "unknown argument --port"},
        {{"--listen", "nowhere", "--root", root, "--cert", cert.certFile, "--key", cert.keyFile}, 2, "HOST:PORT"},
        {{"--listen", "127.0.0.1:0", "--root", root + "/none", "--cert", cert.certFile, "--key", cert.keyFile},
         2,
         "not a folder"},
        {{"--listen", "127.0.0.1:0", "--root", root, "--cert", badPem, "--key", cert.keyFile},
         1,
         "cannot read the certificate"},
        {{"--listen", "127.0.0.1:0", "--root", root, "--cert", cert.certFile, "--key", cert.keyFile, "--signing-key"},
         2,
         "needs a value"},
        {{"--listen", "127.0.0.1:0", "--root", root, "--cert", cert.certFile, "--key", cert.keyFile,
          "--signing-key-file", dir.path() + "/none"},
         2,
         "cannot read a signing key from"},
        {{"--listen", "127.0.0.1:0", "--root", root, "--cert", cert.certFile, "--key", cert.keyFile,
          "--signing-key-file", badPem, "--signing-key", "abcdefgh"},
         2,
         "not both"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(CdnProcess::runToEnd(c.args, {}, out, 10), c.status) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
}

TEST_F(CdnProgramTest, ConnectionsBeyondTheBoundAreClosedAndTheSlotComesBack) {
    std::string config = dir.path() + "/one.conf";
    std::ofstream(config) << "max_connections = 1\n";
    CdnProcessOptions o = options();
    o.extraArgs = {"--config", config};
    CdnProcess cdn;
    ASSERT_TRUE(cdn.start(o));
    // A client that connects and says nothing holds the only slot.
    int holder = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(cdn.port()));
    // Only the TCP connection is made, with no TLS handshake, so the slot must count from the
    // moment of accepting.
    ASSERT_EQ(connect(holder, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // connect() returns once the kernel has queued the connection, which can be before the server
    // accepts it. Without the pause the next client might get the slot.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // accepted by the server's loop
    EXPECT_EQ(tlsGet(cdn.port(), cert.certFile, "/velkamore/car/song_x.mp3").status, 0);
    EXPECT_TRUE(cdn.waitForLine("busy", 5));
    close(holder);
    bool served = false;
    // The slot comes back only when the server notices the close, so the request is repeated up to
    // 50 times with 50 ms between tries, about 2.5 s of waiting plus the requests themselves.
    for (int i = 0; i < 50 && !served; ++i) {
        served = tlsGet(cdn.port(), cert.certFile, "/velkamore/car/song_x.mp3").status == 200;
        if (!served) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(served);
    EXPECT_EQ(cdn.stop(), 0);
}

}  // namespace
}  // namespace bw::test
