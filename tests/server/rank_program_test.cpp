// The real beatway-rank program on loopback, over each store: the same requests
// must get the same answers from SQLite and from Redis, bad input its codes, and
// the HTTP side its limits.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "rank_child_process.h"
#include "rank_redis_server.h"

namespace bw::test {
namespace {

using Clock = std::chrono::steady_clock;
// RankServer hands this key to its process through the environment, and /getallrank requests must
// carry it.
const std::string kKey = "k9Zp3Qw7Lm2Xc5V";

// One beatway-rank process on 127.0.0.1 and a free port.
class RankServer {
public:
    // Port 0 lets the system pick a free port, so tests can run side by side. The program prints
    // the address it got, and that line also shows that it is ready for requests.
    bool start(const std::string& store, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--listen", "127.0.0.1:0", "--store", store};
        args.insert(args.end(), extra.begin(), extra.end());
        if (!process_.start(BW_RANK_BINARY, args, {"BEATWAY_RANK_ACCESS_KEY=" + kKey})) return false;
        std::string line = process_.waitForLine("listening on 127.0.0.1:", 20.0);
        if (line.empty()) return false;
        port_ = std::stoi(line.substr(line.rfind(':') + 1));
        return true;
    }
    int port() const { return port_; }
    RankChildProcess& process() { return process_; }

    // The answer's body, or "HTTP <status>" when it was not 200, or "no answer".
    std::string post(const std::string& path, const std::string& body) const {
        // A new client for each request means a new connection, so no request depends on how the
        // one before it ended.
        httplib::Client client("127.0.0.1", port_);
        client.set_read_timeout(5, 0);
        auto res = client.Post(path.c_str(), body, "application/json");
        if (!res) return "no answer";
        if (res->status != 200) return "HTTP " + std::to_string(res->status);
        return res->body;
    }
    int code(const std::string& path, const std::string& body) const {
        // Parsing without exceptions turns texts such as "HTTP 413" or "no answer" into a
        // discarded value, which gives -1 and matches no expected code.
        auto j = nlohmann::json::parse(post(path, body), nullptr, false);
        return j.is_object() ? j.value("serverCode", -1) : -1;
    }

private:
    RankChildProcess process_;
    int port_ = 0;
};

std::string submission(const std::string& uid, int score, const std::string& country, const std::string& name,
                       int type = 1) {
    // The ordered type keeps the fields as written here. dump() escapes control characters but
    // throws on broken UTF-8, so the case with a broken name writes its JSON by hand.
    nlohmann::ordered_json j = {{"uid", uid},     {"fbid", ""},         {"type", type},
                                {"score", score}, {"country", country}, {"name", name}};
    return j.dump();
}

// Answers are compared as text, so this fixes the order of the fields, with country before score,
// unlike in a submission. Nothing is escaped, so the names passed in must need no escaping.
std::string row(const std::string& uid, int score, const std::string& country, const std::string& name, int type = 1) {
    return R"({"uid":")" + uid + R"(","fbid":"","type":)" + std::to_string(type) + R"(,"country":")" + country +
           R"(","score":)" + std::to_string(score) + R"(,"name":")" + name + "\"}";
}

std::string list(const std::vector<std::string>& rows) {
    std::string s;
    // The comma goes before each row but the first, so no rows give an empty list.
    for (auto& r : rows) s += (s.empty() ? "" : ",") + r;
    return R"({"serverCode":1,"list":[)" + s + R"(],"desc":""})";
}

std::string rank(int r) { return R"({"serverCode":1,"rank":)" + std::to_string(r) + R"(,"desc":""})"; }

std::string tempDir() {
    std::string t = ::testing::TempDir() + "rank-XXXXXX";
    // mkdtemp() replaces the X characters in place and creates the folder. The result is empty
    // when that fails.
    return mkdtemp(t.data()) ? t : std::string();
}

enum class Store { Sqlite, Redis };

// Expected ranks count from an empty ranking, so each test starts its own Redis server or takes a
// new folder for its SQLite file.
class RankProgram : public ::testing::TestWithParam<Store> {
protected:
    void SetUp() override {
        if (GetParam() == Store::Redis) {
            std::string error;
            ASSERT_TRUE(redis_.start(error)) << error;
            store_ = redis_.storeSpec();
        } else {
            dir_ = tempDir();
            ASSERT_FALSE(dir_.empty());
            store_ = "sqlite:" + dir_ + "/rank.db";
        }
    }
    void TearDown() override {
        redis_.stop();
        // The server is a local of the test body and has been stopped by now, so nothing still
        // uses the file. The folder name is empty in the Redis runs.
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    RankRedisServer redis_;
    std::string dir_, store_;
};

TEST_P(RankProgram, SameRequestsGetTheSameAnswers) {
    RankServer server;
    ASSERT_TRUE(server.start(store_, {"--top", "3"}));
    // These rows show the state after the fourth step, when Alice has her new name but still her
    // best score of 300. Bob's cleaned name is "Bob the Magnificent Builder"; its first 20
    // characters end in a space, and without that the 19 of "Bob the Magnificent" remain.
    const std::string alice = row("u-alice", 300, "US", "Alicia");
    const std::string bob = row("u-bob", 500, "DE", "Bob the Magnificent");
    const std::string carol = row("u-carol", 300, "FR", "Carol");
    struct Step {
        std::string path, body, answer;
    };
    // The steps build on each other and must stay in order. Dave gets rank 4 although the list
    // ends at three. The wrong key differs only in the case of its last letter. Erin's type 2 has
    // a ranking of its own, so she is alone in her list and missing from the last one. Frank's 400
    // falls between 500 and 300, which gives him rank 2 and pushes Alice off the list. No uid
    // submits more than twice, so the rate limit does not interfere.
    const Step steps[] = {
        {"/submitdatagetrank", submission("u-alice", 300, "US", "Alice"), list({row("u-alice", 300, "US", "Alice")})},
        // Tags, control characters and all past 20 characters go; the cut leaves no trailing space.
        {"/submitdata", submission("u-bob", 500, "DE", "<color=red>Bob</color>\a the Magnificent Builder"), rank(1)},
        // Equal scores: the greater uid first.
        {"/rank/submitdata", submission("u-carol", 300, "FR", "Carol"), rank(2)},
        // A lower score keeps the best one; the new name is kept.
        {"/submitdata", submission("u-alice", 100, "US", "Alicia"), rank(3)},
        // An unknown player is created; the list stops at --top.
        {"/submitdatagetrank", submission("u-dave", 0, "", "Dave"), list({bob, carol, alice})},
        {"/submitdata", submission("u-dave", 0, "", "Dave"), rank(4)},
        {"/getallrank", R"({"key":")" + kKey + "\"}", list({bob, carol, alice})},
        {"/getallrank", R"({"key":"k9Zp3Qw7Lm2Xc5v"})", R"({"serverCode":8,"desc":"wrong key"})"},
        {"/v2/rank/submitdatagetrank", submission("u-erin", 7, "VN", "Erin", 2),
         list({row("u-erin", 7, "VN", "Erin", 2)})},
        {"/submitdata", submission("u-frank", 400, "BR", "Frank"), rank(2)},
        {"/getallrank", R"({"key":")" + kKey + "\"}", list({bob, row("u-frank", 400, "BR", "Frank"), carol})},
    };
    for (auto& s : steps) EXPECT_EQ(server.post(s.path, s.body), s.answer) << s.path << " " << s.body;
}

TEST_P(RankProgram, BadInputGetsItsCodeAndTheServerGoesOn) {
    RankServer server;
    ASSERT_TRUE(server.start(store_));
    struct Case {
        std::string path, body;
        int code;
    };
    // Code 5 means a field is missing, and 8 means the body is not a JSON object or a value has
    // the wrong form. 1e3 is a number but not written as an integer, and the byte c3 starts a
    // UTF-8 character that never ends.
    const Case cases[] = {
        {"/submitdata", "not json", 8},
        {"/submitdatagetrank", "[]", 8},
        {"/submitdata", R"({"uid":"u-x"})", 5},
        {"/submitdatagetrank", R"({"uid":"u-x","fbid":"","type":1,"score":"12","country":"US","name":"x"})", 8},
        {"/submitdata", R"({"uid":"u-x","fbid":"","type":1,"score":1e3,"country":"US","name":"x"})", 8},
        {"/submitdata",
         R"({"uid":"u-x","fbid":"","type":1,"score":1,"country":"US","name":")" + std::string("\xc3") + "\"}", 8},
        {"/getallrank", "{}", 5},
        {"/getallrank", R"({"key":15})", 8},
        {"/getallrank", "", 8},
    };
    for (auto& c : cases) EXPECT_EQ(server.code(c.path, c.body), c.code) << c.path << " " << c.body;

    // Over 4 KB: refused from its length.
    std::string big = submission("u-big", 1, "US", std::string(5000, 'a'));
    // This refusal comes as an HTTP status and not as a serverCode, so post() is used here instead
    // of code().
    EXPECT_EQ(server.post("/submitdata", big), "HTTP 413");
    EXPECT_EQ(server.post("/nothing", "{}"), "HTTP 404");

    // Two a second from one uid; the third waits for the first to be a second old.
    EXPECT_EQ(server.post("/submitdata", submission("u-fast", 1, "US", "F")), rank(1));
    EXPECT_EQ(server.post("/submitdata", submission("u-fast", 2, "US", "F")), rank(1));
    // This must be sent less than a second after the first of the two, so nothing slow may go
    // between them.
    EXPECT_EQ(server.code("/submitdatagetrank", submission("u-fast", 3, "US", "F")), 9);
    EXPECT_EQ(server.post("/submitdata", submission("u-slow", 3, "US", "S")), rank(1)) << "another uid is not held";
    // The extra 100 ms keep the pause clear of the one-second edge. The score of 4 then beats the
    // 3 of u-slow.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(server.post("/submitdata", submission("u-fast", 4, "US", "F")), rank(1));
    // Status 0 shows that the process lived through all the bad input and ended in the normal way.
    EXPECT_EQ(server.process().stop(), 0) << server.process().output();
}

// The generator names the runs, so a failure reads Stores/RankProgram.<test>/Redis and not a bare
// index.
INSTANTIATE_TEST_SUITE_P(Stores, RankProgram, ::testing::Values(Store::Sqlite, Store::Redis),
                         [](const auto& info) { return info.param == Store::Sqlite ? "Sqlite" : "Redis"; });

TEST(RankProgramRedis, TwoServersShareOneRanking) {
    RankRedisServer redis;
    std::string error;
    ASSERT_TRUE(redis.start(error)) << error;
    RankServer a, b;
    ASSERT_TRUE(a.start(redis.storeSpec()));
    ASSERT_TRUE(b.start(redis.storeSpec()));
    EXPECT_EQ(a.post("/submitdata", submission("p1", 100, "US", "One")), rank(1));
    EXPECT_EQ(b.post("/submitdata", submission("p2", 200, "DE", "Two")), rank(1));
    // 150 lies between the 200 sent through the other server and the 100 sent through this one, so
    // rank 2 needs both scores.
    EXPECT_EQ(a.post("/submitdata", submission("p3", 150, "FR", "Three")), rank(2));
    // Each server's cached list must follow what the other wrote.
    const std::string all = R"({"key":")" + kKey + "\"}";
    // Asking now gives the first server a list to cache, with p2, p3 and p1 in that order. The
    // other server then moves p1 to the top.
    std::string before = a.post("/getallrank", all);
    EXPECT_EQ(b.post("/submitdata", submission("p1", 250, "US", "One")), rank(1));
    std::string expected =
        list({row("p1", 250, "US", "One"), row("p2", 200, "DE", "Two"), row("p3", 150, "FR", "Three")});
    // If the two texts were equal, an outdated list would pass the next check unnoticed.
    EXPECT_NE(before, expected);
    EXPECT_EQ(a.post("/getallrank", all), expected);
    EXPECT_EQ(b.post("/getallrank", all), expected);
    EXPECT_EQ(a.post("/submitdatagetrank", submission("p4", 1, "US", "Four")),
              list({row("p1", 250, "US", "One"), row("p2", 200, "DE", "Two"), row("p3", 150, "FR", "Three"),
                    row("p4", 1, "US", "Four")}));
    // The rate limit is one for all servers: a uid cannot go round it through another one.
    EXPECT_EQ(b.post("/submitdata", submission("p4", 2, "US", "Four")), rank(4));
    EXPECT_EQ(a.code("/submitdata", submission("p4", 3, "US", "Four")), 9);
    EXPECT_EQ(b.code("/submitdata", submission("p4", 3, "US", "Four")), 9);
}

TEST(RankProgramSqlite, OneServerPerFileAndScoresOutliveIt) {
    std::string dir = tempDir();
    ASSERT_FALSE(dir.empty());
    std::string store = "sqlite:" + dir + "/rank.db";
    {
        RankServer first;
        ASSERT_TRUE(first.start(store));
        EXPECT_EQ(first.post("/submitdata", submission("keep", 9, "US", "Kept")), rank(1));
        RankChildProcess second;
        ASSERT_TRUE(second.start(BW_RANK_BINARY, {"--listen", "127.0.0.1:0", "--store", store}));
        // waitExit() joins the reader before it returns, so the whole message is there to be
        // searched.
        EXPECT_EQ(second.waitExit(10.0), 1);
        EXPECT_NE(second.output().find("in use by another server"), std::string::npos) << second.output();
        // Nor may a second server share the first one's port, whatever its store.
        std::string otherDir = tempDir();
        // It gets a store of its own, so the port is the only thing the two servers can clash
        // over.
        RankChildProcess third;
        ASSERT_TRUE(third.start(BW_RANK_BINARY, {"--listen", "127.0.0.1:" + std::to_string(first.port()), "--store",
                                                 "sqlite:" + otherDir + "/rank.db"}));
        EXPECT_EQ(third.waitExit(10.0), 1);
        EXPECT_NE(third.output().find("cannot listen"), std::string::npos) << third.output();
        std::filesystem::remove_all(otherDir);
        EXPECT_EQ(first.process().stop(), 0);
    }
    RankServer again;
    ASSERT_TRUE(again.start(store));
    // The new server knows of "keep" only from the file, so this list shows that the score was
    // stored.
    EXPECT_EQ(again.post("/submitdatagetrank", submission("next", 1, "US", "Next")),
              list({row("keep", 9, "US", "Kept"), row("next", 1, "US", "Next")}));
    std::filesystem::remove_all(dir);
}

// A plain socket lets the tests choose when each byte goes out and see when the server closes. The
// caller closes it; -1 means no connection was made.
int connectTo(int port) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(s);
        return -1;
    }
    return s;
}

// Reads one whole answer (head and Content-Length body) within `ms`; "" when the connection ended first.
std::string readAnswer(int s, int ms) {
    std::string got;
    auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < until) {
        size_t head = got.find("\r\n\r\n");
        // The answer is whole once the head, its 4-byte blank line and the body are there: a
        // 100-byte head with a length of 30 needs 134 bytes. The length starts 16 characters on,
        // after "Content-Length: ", and counts as 0 without that header.
        if (head != std::string::npos) {
            size_t at = got.find("Content-Length: ");
            size_t length = at == std::string::npos ? 0 : std::stoul(got.substr(at + 16));
            if (got.size() >= head + 4 + length) return got;
        }
        pollfd p{s, POLLIN, 0};
        // The short wait brings the loop back to its deadline at least about every 50 ms, even
        // when nothing arrives.
        if (poll(&p, 1, 50) <= 0) continue;
        char buf[4096];
        ssize_t n = recv(s, buf, sizeof buf, 0);
        if (n <= 0) return "";
        got.append(buf, static_cast<size_t>(n));
    }
    return "";
}

// True when the server closes `s` within `ms`.
bool closedWithin(int s, int ms) {
    pollfd p{s, POLLIN, 0};
    char c;
    // A closed connection also polls as readable, and recv() then gives 0, or -1 after a reset. A
    // byte of data gives false and is used up.
    return poll(&p, 1, ms) > 0 && recv(s, &c, 1, 0) <= 0;
}

std::string rawPost(const std::string& body) {
    // There is no Connection header, and HTTP/1.1 keeps the connection open by default, so the
    // same socket can carry the next request.
    return "POST /submitdata HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST(RankProgramHttp, KeepAliveThenIdleCutOff) {
    std::string dir = tempDir();
    std::ofstream(dir + "/rank.conf") << "idle_timeout_ms = 500\n";
    RankServer server;
    ASSERT_TRUE(server.start("sqlite:" + dir + "/rank.db", {"--config", dir + "/rank.conf"}));
    int s = connectTo(server.port());
    ASSERT_GE(s, 0);
    // Both requests use one socket, so the second answer shows that the connection was kept. Each
    // uid submits once, well under the rate limit.
    for (const char* uid : {"ka1", "ka2"}) {
        std::string req = rawPost(submission(uid, 5, "US", "K"));
        // Without MSG_NOSIGNAL, sending to a connection the server has closed would raise SIGPIPE
        // and end the whole test program.
        ASSERT_EQ(send(s, req.data(), req.size(), MSG_NOSIGNAL), static_cast<ssize_t>(req.size()));
        std::string answer = readAnswer(s, 3000);
        EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << uid << ": " << answer;
    }
    auto quietFrom = Clock::now();
    EXPECT_TRUE(closedWithin(s, 3000)) << "an idle kept-alive connection is closed";
    // The configured limit is 500 ms; the bound leaves room for a slow machine but still fails if
    // the setting is ignored in favour of a much longer wait.
    EXPECT_LT(Clock::now() - quietFrom, std::chrono::milliseconds(2000));
    close(s);
    std::filesystem::remove_all(dir);
}

TEST(RankProgramHttp, ClientSendingAByteASecondIsCutOffAfterTenSeconds) {
    std::string dir = tempDir();
    RankServer server;
    ASSERT_TRUE(server.start("sqlite:" + dir + "/rank.db"));
    int s = connectTo(server.port());
    ASSERT_GE(s, 0);
    const std::string req = rawPost(submission("slowpoke", 5, "US", "Slow"));
    auto started = Clock::now();
    bool cut = false;
    bool othersServed = false;
    // The request has well over 100 bytes, so at one byte a second it cannot be complete before
    // the 15-second stop.
    for (size_t i = 0; i < req.size() && Clock::now() - started < std::chrono::seconds(15); ++i) {
        // closedWithin() is also the pause between bytes: it waits the full second while the
        // server keeps the connection open.
        if (send(s, &req[i], 1, MSG_NOSIGNAL) != 1 || closedWithin(s, 1000)) {
            cut = true;
            break;
        }
        // About two seconds in, with the slow request still open, another client must get its
        // answer.
        if (i == 2) othersServed = server.code("/submitdata", submission("other", 1, "US", "O")) == 1;
    }
    auto took = Clock::now() - started;
    close(s);
    EXPECT_TRUE(cut);
    EXPECT_TRUE(othersServed) << "a slow client holds one connection, not the server";
    // The window lies around ten seconds. A wait that began afresh with each byte would not end
    // near that time, so the limit has to cover the request as a whole.
    EXPECT_GT(took, std::chrono::milliseconds(9000));
    EXPECT_LT(took, std::chrono::milliseconds(12500));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace bw::test
