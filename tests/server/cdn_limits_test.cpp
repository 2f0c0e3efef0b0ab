// What the beatway-cdn program does against clients that are slow, many or
// oversized, and against a log nobody reads: each costs that client its
// connection, never the other clients their answers.
#include <gtest/gtest.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "CdnProcess.h"
#include "LoopbackSocket.h"
#include "TestCert.h"
#include "TlsProbe.h"
#include "support/TestGame.h"

namespace bw::test {
namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kSong = "/velkamore/car/tiny.mp3";

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Whether the server has said or done anything on `fd` (data, close or reset) within `ms`.
bool serverActed(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, ms) > 0;
}

class CdnLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        signal(SIGPIPE, SIG_IGN);  // writes to a connection the server ended
        root = dir.path() + "/cdn";
        fs::create_directories(root + "/velkamore/car");
        std::ofstream(root + kSong, std::ios::binary) << "ID3 tiny";
        cert = makeTestCert(dir.path());
        ASSERT_FALSE(cert.certFile.empty());
    }
    CdnProcessOptions withConfig(const std::string& text) {
        std::string file = dir.path() + "/cdn" + std::to_string(++configs) + ".conf";
        std::ofstream(file) << text;
        CdnProcessOptions o = cdnOptions(root, cert, "");
        o.extraArgs = {"--config", file};
        return o;
    }
    // Asks for the song from 127.0.0.1 until it is served, at most about 2.5 s.
    bool servedAgain(int port) {
        for (int i = 0; i < 50; ++i) {
            if (tlsGet(port, cert.certFile, kSong).status == 200) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    TempDir dir;
    std::string root;
    TestCert cert;
    int configs = 0;
};

// A TLS 1.2 client that completes its handshake, so that after it the server sends nothing until it closes.
struct HandshakenClient {
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    SSL* ssl = nullptr;
    bool connect(int fd, const std::string& caFile) {
        SSL_CTX_set_max_proto_version(ctx, TLS1_2_VERSION);
        SSL_CTX_load_verify_locations(ctx, caFile.c_str(), nullptr);
        SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
        ssl = SSL_new(ctx);
        SSL_set_fd(ssl, fd);
        return SSL_connect(ssl) == 1;
    }
    ~HandshakenClient() {
        if (ssl) SSL_free(ssl);
        SSL_CTX_free(ctx);
    }
};

TEST_F(CdnLimitsTest, TheHandshakeAndTheHeadShareOneDeadline) {
    CdnProcess cdn;
    ASSERT_TRUE(cdn.start(withConfig("head_timeout_ms = 700\n")));
    // Each client sends one byte every 100 ms, well inside any time-out per read.
    enum class Trickle { Nothing, HelloBytes, HeadBytes };
    const std::string hello("\x16\x03\x01\x02\x00", 5);  // a handshake record of 512 bytes, announced
    const std::string head = "GET " + kSong + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: slow\r\n\r\n";
    struct Case {
        const char* name;
        Trickle trickle;
    };
    const Case cases[] = {{"idle", Trickle::Nothing},
                          {"slow hello", Trickle::HelloBytes},
                          {"slow head", Trickle::HeadBytes}};
    for (const Case& c : cases) {
        int fd = connectLoopback(cdn.port());
        ASSERT_GE(fd, 0) << c.name;
        auto began = Clock::now();
        HandshakenClient tls;
        if (c.trickle == Trickle::HeadBytes) {
            ASSERT_TRUE(tls.connect(fd, cert.certFile)) << c.name;
        }
        bool ended = false;
        for (size_t i = 0; i < 30 && !ended; ++i) {  // 3 s at most
            if (c.trickle == Trickle::HelloBytes) {
                char byte = i < hello.size() ? hello[i] : '\0';
                send(fd, &byte, 1, MSG_NOSIGNAL);
            } else if (c.trickle == Trickle::HeadBytes) {
                SSL_write(tls.ssl, &head[i], 1);
            }
            ended = serverActed(fd, 100);
        }
        double took = secondsSince(began);
        EXPECT_TRUE(ended) << c.name;
        EXPECT_GT(took, 0.5) << c.name;
        EXPECT_LT(took, 2.0) << c.name;
        close(fd);
    }
    EXPECT_EQ(tlsGet(cdn.port(), cert.certFile, kSong).status, 200);
    ASSERT_TRUE(cdn.waitForLine("GET " + kSong + " 200", 5));
    EXPECT_EQ(cdn.count("request head not received within the deadline"), 3);
    EXPECT_EQ(cdn.stop(), 0);
}

TEST_F(CdnLimitsTest, OneAddressHoldsAtMostItsShareOfSlotsAndOthersAreStillServed) {
    struct Case {
        std::string config;
        int held;
    };
    const Case cases[] = {{"", 8}, {"max_connections_per_address = 3\n", 3}};
    constexpr int kClients = 12;
    for (const Case& c : cases) {
        CdnProcess cdn;
        ASSERT_TRUE(cdn.start(withConfig(c.config))) << c.config;
        std::vector<int> clients;
        clients.reserve(kClients);
        for (int i = 0; i < kClients; ++i) clients.push_back(connectLoopback(cdn.port()));
        // Idle connections from 127.0.0.1: those beyond the address's share are closed at once.
        std::vector<int> held;
        for (int wait = 0; wait < 100; ++wait) {
            held.clear();
            for (int fd : clients)
                if (fd >= 0 && !serverActed(fd, 0)) held.push_back(fd);
            if (static_cast<int>(held.size()) <= c.held) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(static_cast<int>(held.size()), c.held) << c.config;
        auto began = Clock::now();
        EXPECT_EQ(tlsGet(cdn.port(), cert.certFile, kSong).status, 0) << c.config;
        EXPECT_LT(secondsSince(began), 1.0) << c.config;
        EXPECT_EQ(tlsGet(cdn.port(), cert.certFile, kSong, "127.0.0.2").status, 200) << c.config;
        ASSERT_FALSE(held.empty());
        close(held.front());  // the address's slot comes back
        EXPECT_TRUE(servedAgain(cdn.port())) << c.config;
        for (int fd : clients)
            if (fd >= 0 && fd != held.front()) close(fd);
        EXPECT_TRUE(cdn.waitForLine("its address has too many open", 5)) << c.config;
        EXPECT_EQ(cdn.stop(), 0) << c.config;
    }
}

TEST_F(CdnLimitsTest, ClientsThatAskAgainAtOnceFindTheirSlotsFree) {
    CdnProcess cdn;
    ASSERT_TRUE(cdn.start(withConfig("max_connections_per_address = 2\n")));
    // As many clients as the address's share, each asking again as soon as it has its answer.
    std::atomic<int> served{0};
    std::vector<std::thread> clients;
    clients.reserve(2);
    for (int c = 0; c < 2; ++c) {
        clients.emplace_back([&] {
            auto began = Clock::now();
            for (int i = 0; i < 100 && secondsSince(began) < 10; ++i)
                served += tlsGet(cdn.port(), cert.certFile, kSong).status == 200;
        });
    }
    for (auto& t : clients) t.join();
    EXPECT_EQ(served, 200);
    EXPECT_EQ(cdn.count("its address has too many open"), 0);
}

TEST_F(CdnLimitsTest, AnOverlongRequestLineOrHeadIsAnsweredWithItsStatus) {
    CdnProcess cdn;
    ASSERT_TRUE(cdn.start(withConfig("")));
    // The request line is 32 bytes longer than the name, the head 62 longer than name and pad.
    auto request = [](size_t nameLength, size_t padLength) {
        return "GET /velkamore/car/" + std::string(nameLength, 'a') +
               ".mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: " + std::string(padLength, 'b') + "\r\n\r\n";
    };
    struct Case {
        std::string request;
        int status;
    };
    const Case cases[] = {
        {request(3900, 1), 404},
        {request(4064, 1), 404},  // a request line of 4096 bytes
        {request(4065, 1), 414},
        {request(5000, 1), 414},
        {request(10, 7000), 404},
        {request(10, 8120), 404},  // a head of 8192 bytes
        {request(10, 8121), 431},
        {request(5000, 9000), 414},
        {"GET /" + std::string(9000, 'a'), 414},                                  // a request line that never ends
        {"GET " + kSong + " HTTP/1.1\r\nX-Pad: " + std::string(9000, 'b'), 431},  // a head that never ends
    };
    for (const Case& c : cases)
        EXPECT_EQ(tlsProbe(cdn.port(), cert.certFile, c.request).status, c.status) << c.request.substr(0, 40);
    EXPECT_EQ(tlsGet(cdn.port(), cert.certFile, kSong).status, 200);
    ASSERT_TRUE(cdn.waitForLine("GET " + kSong + " 200", 5));
    EXPECT_EQ(cdn.count("request line too long 414"), 4);
    EXPECT_EQ(cdn.count("request head too long 431"), 2);
}

TEST_F(CdnLimitsTest, OnlyWellFormedRequestLinesAreServed) {
    CdnProcess cdn;
    ASSERT_TRUE(cdn.start(withConfig("")));
    struct Case {
        std::string line;
        int status;
        bool withBody;
    };
    const Case cases[] = {
        {"GET " + kSong + " HTTP/1.1", 200, true},
        {"HEAD " + kSong + "?1 HTTP/1.0", 200, false},
        {"POST " + kSong + " HTTP/1.1", 405, true},
        {"GET " + kSong + " HTTP/2", 400, false},
        {"get " + kSong + " HTTP/1.1", 400, false},
        {"GET " + kSong + " b HTTP/1.1", 400, false},
        {"GET velkamore/car/tiny.mp3 HTTP/1.1", 404, true},
        {"GET " + kSong + "\x01 HTTP/1.1", 404, true},
        {"", 400, false},
    };
    for (const Case& c : cases) {
        ProbeAnswer a = tlsProbe(cdn.port(), cert.certFile, c.line + "\r\nHost: 127.0.0.1\r\n\r\n");
        EXPECT_EQ(a.status, c.status) << c.line;
        if (c.status == 200) {
            EXPECT_EQ(a.body, c.withBody ? "ID3 tiny" : "") << c.line;
        }
    }
    ASSERT_TRUE(cdn.waitForLine("HEAD " + kSong + " 200 0", 5));
    EXPECT_NE(
        tlsProbe(cdn.port(), cert.certFile, "HEAD " + kSong + " HTTP/1.1\r\n\r\n").headers.find("Content-Length: 8"),
        std::string::npos);
}

// A pipe of one page fills after a hundred or so log lines.
CdnProcessOptions withSmallPipe(CdnProcessOptions o) {
    o.outputPipeBytes = 4096;
    return o;
}

TEST_F(CdnLimitsTest, ALogNobodyReadsHoldsUpNoRequest) {
    CdnProcess cdn;
    ASSERT_TRUE(cdn.start(withSmallPipe(withConfig(""))));
    cdn.stallOutput(true);
    constexpr int kRequests = 300;
    int served = 0;
    auto began = Clock::now();
    for (int i = 0; i < kRequests && served == i && secondsSince(began) < 10; ++i)
        served += tlsGet(cdn.port(), cert.certFile, kSong).status == 200;
    EXPECT_EQ(served, kRequests);
    cdn.stallOutput(false);
    // Nothing was lost: the queue held what the pipe could not.
    for (int i = 0; i < 250 && cdn.count("GET " + kSong + " 200") < kRequests; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(cdn.count("GET " + kSong + " 200"), kRequests);
    EXPECT_EQ(cdn.stop(), 0);
}

TEST_F(CdnLimitsTest, AServerWhoseLogIsStalledStillStops) {
    CdnProcess cdn;
    ASSERT_TRUE(cdn.start(withSmallPipe(withConfig(""))));
    cdn.stallOutput(true);
    constexpr int kRequests = 150;
    int served = 0;
    auto began = Clock::now();
    for (int i = 0; i < kRequests && served == i && secondsSince(began) < 10; ++i)
        served += tlsGet(cdn.port(), cert.certFile, kSong).status == 200;
    EXPECT_EQ(served, kRequests);
    auto stopping = Clock::now();
    EXPECT_EQ(cdn.stop(), 0);
    EXPECT_LT(secondsSince(stopping), 4.0);
}

}  // namespace
}  // namespace bw::test
