// GET, POST and the signed beat-map address against the real content server
// and a canned one: what succeeds, what is refused and what the log shows.
#include <gtest/gtest.h>

#include <optional>

#include "CannedTlsServer.h"
#include "NetTestWorld.h"
#include "platform/core/Log.h"
#include "platform/web/HttpClient.h"

namespace bw::test {
namespace {

// Collects one text answer. As the callback holds a pointer to this object, it must stay in place
// until it has been called.
struct TextAnswer {
    std::optional<bool> ok;
    // Starts as a word no test sends, so an empty text handed over with a failure can be told from
    // no answer at all.
    std::string text = "unset";
    int calls = 0;
    auto done() {
        return [this](bool success, const std::string& t) {
            ok = success;
            text = t;
            ++calls;
        };
    }
};

const std::string kMap = R"([{"time":1.5,"type":1,"pos":0}])";

TEST(HttpUtilTest, ASignedBeatMapComesFromTheContentServer) {
    NetTestWorld w;
    w.writeContent("song_9.json", kMap);
    ASSERT_TRUE(w.startCdn());
    LogCapture log;
    TextAnswer a;
    w.http->downFile("song_9.json", a.done());
    EXPECT_EQ(a.calls, 0);
    ASSERT_TRUE(w.pump([&] { return a.calls > 0; }));
    EXPECT_EQ(a.ok, true);
    EXPECT_EQ(a.text, kMap);
    // The server's own log shows stars where the stamp and the signature stand in the path, so
    // this line matches without either.
    ASSERT_TRUE(w.cdn.waitForLine("GET /*/*/velkamore/car/song_9.json 200", 5));
    // The client's log shortens everything before the path to an ellipsis and is matched up to the
    // question mark; the loop then looks for stamp, key and host in each line.
    EXPECT_TRUE(log.contains("DownScript.down:url = …/velkamore/car/song_9.json?"));
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(kExpiryStamp), std::string::npos) << line;
        EXPECT_EQ(line.find(kSigningKey), std::string::npos) << line;
        EXPECT_EQ(line.find(w.cdn.hostPort()), std::string::npos) << line;
    }
}

TEST(HttpUtilTest, RefusedOrMissingBeatMapsAnswerFalseAndEmpty) {
    NetTestWorld w;
    w.writeContent("song_9.json", kMap);
    ASSERT_TRUE(w.startCdn());
    struct Case {
        const char* what;
        std::string key, stamp, file, logged;
    };
    // A wrong signature and an expired stamp are both refused with 403 although the file exists;
    // the last case is signed correctly and gets as far as the missing file, hence 404.
    const Case cases[] = {
        {"another key", "qqqqqqqq", kExpiryStamp, "song_9.json", "HTTP 403"},
        {"a stamp that has passed", kSigningKey, "202001010000", "song_9.json", "HTTP 403"},
        {"no such file", kSigningKey, kExpiryStamp, "song_0.json", "HTTP 404"},
    };
    for (const Case& c : cases) {
        // The server keeps the key it was started with, so changing the setting alters only how
        // the client signs.
        w.game->engine().settings().set("cdn_signing_key", c.key);
        w.game->engine().settings().set("cdn_expiry_stamp", c.stamp);
        // A new capture for each case, so the status looked for cannot come from an earlier round.
        LogCapture log;
        TextAnswer a;
        w.http->downFile(c.file, a.done());
        ASSERT_TRUE(w.pump([&] { return a.calls > 0; })) << c.what;
        EXPECT_EQ(a.ok, false) << c.what;
        EXPECT_EQ(a.text, "") << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
    }
    EXPECT_EQ(w.cdn.count(" 403 "), 2);
}

TEST(HttpUtilTest, NoAddressWithoutSettingsOrForANameThatIsNotPlain) {
    NetTestWorld w;
    ASSERT_TRUE(w.startCdn());
    EXPECT_EQ(w.http->getDownFileUrl("../store.db"), "");
    EXPECT_EQ(w.http->getDownFileUrl("a/b.json"), "");
    Settings& settings = w.game->engine().settings();
    // A good address first, so that each empty one below is due to the single setting changed
    // there.
    EXPECT_NE(w.http->getDownFileUrl("song_9.json"), "");
    // One setting is spoiled at a time and put back afterwards. "2099" shows that a stamp must
    // have the right form and not merely be filled in; the working one has twelve digits.
    for (auto [setting, value] : {std::pair{"cdn_signing_key", ""},
                                  {"cdn_expiry_stamp", ""},
                                  {"cdn_expiry_stamp", "2099"},
                                  {"file_host", ""}}) {
        std::string kept = settings.get(setting);
        settings.set(setting, value);
        EXPECT_EQ(w.http->getDownFileUrl("song_9.json"), "") << setting << "=" << value;
        settings.set(setting, kept);
    }
    TextAnswer a;
    w.http->downFile("../store.db", a.done());
    EXPECT_EQ(a.calls, 0) << "even a refusal answers on a later frame";
    ASSERT_TRUE(w.pump([&] { return a.calls > 0; }));
    EXPECT_EQ(a.ok, false);
    // Nothing reached the server, so the refused name was stopped before a request was made.
    EXPECT_EQ(w.cdn.count("GET"), 0);
}

TEST(HttpUtilTest, TheSignedAddressChangesOnlyInItsTimeAfterTheQuestionMark) {
    NetTestWorld w;
    // The host is never contacted; the address is only built and compared as text.
    w.pointAt("files.example");
    const std::string base =
        "https://files.example/209912312359/94dc8c5d349352f29feaf49465dfd70c/velkamore/car/song_1009.json?";
    std::string first = w.http->getDownFileUrl("song_1009.json");
    w.game->frames(120);  // two seconds of the engine's clock
    std::string second = w.http->getDownFileUrl("song_1009.json");
    // The time comes from the engine's clock, not the computer's, so it can be an exact number:
    // 120 frames at 60 a second take it from 1709798400 to 1709798402, while the signature before
    // it stays the same.
    EXPECT_EQ(first, base + "1709798400");
    EXPECT_EQ(second, base + "1709798402");
}

TEST(HttpUtilTest, PostSendsJsonAndAnErrorStatusAnswersFalseWhateverTheBody) {
    NetTestWorld w;
    // The reply reads this when a request comes in, so one server gives both answers; it is
    // changed only after the first answer has arrived.
    int status = 200;
    CannedTlsServer rank(w.cert, [&](const std::string&) {
        return CannedTlsServer::reply(status, status == 200 ? R"({"code":0})" : "server trouble");
    });
    // The name is not ASCII, so a body re-encoded on its way would not compare equal.
    const std::string body = R"({"name":"车手","exp":12})";
    TextAnswer ok;
    w.http->reqPost("https://" + rank.hostPort() + "/rank", body, ok.done());
    ASSERT_TRUE(w.pump([&] { return ok.calls > 0; }));
    EXPECT_EQ(ok.ok, true);
    EXPECT_EQ(ok.text, R"({"code":0})");
    ASSERT_EQ(rank.requests().size(), 1u);
    const std::string req = rank.requests()[0];
    // A search from the end limited to position 0 finds only a match at the very start.
    EXPECT_EQ(req.rfind("POST /rank HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(req.find("\r\nContent-Type: application/json\r\n"), std::string::npos);
    // The body begins four bytes after the start of the blank line that closes the headers.
    EXPECT_EQ(req.substr(req.find("\r\n\r\n") + 4), body);

    status = 500;
    LogCapture log;
    TextAnswer bad;
    w.http->reqPost("https://" + rank.hostPort() + "/rank", body, bad.done());
    ASSERT_TRUE(w.pump([&] { return bad.calls > 0; }));
    EXPECT_EQ(bad.ok, false);
    // The server's error text goes to the log and not to the caller, who gets an empty string with
    // the failure.
    EXPECT_EQ(bad.text, "");
    EXPECT_TRUE(log.contains("HTTP 500; answer of 14 bytes: server trouble"));
}

TEST(HttpUtilTest, WithoutAnEngineEveryRequestStillAnswersFalse) {
    // The behaviour below depends on there being no engine, so one left over from another test
    // must stop this one.
    ASSERT_EQ(Engine::currentOrNull(), nullptr);
    HttpUtil http;
    TextAnswer get, post, file;
    http.reqGet("https://127.0.0.1:1/x", get.done());
    http.reqPost("https://127.0.0.1:1/x", "{}", post.done());
    EXPECT_EQ(http.downFile("song_9.json", file.done()), 0);
    // No frame will ever come to answer later: the answer is given now.
    for (TextAnswer* a : {&get, &post, &file}) {
        EXPECT_EQ(a->calls, 1);
        EXPECT_EQ(a->ok, false);
        EXPECT_EQ(a->text, "");
    }
}

TEST(HttpUtilTest, GetTrustsOnlyTheSystemAndTheExtraCa) {
    NetTestWorld w;
    w.writeContent("song_c.mp3", "abc");
    ASSERT_TRUE(w.startCdn());
    std::string url = "https://" + w.cdn.hostPort() + "/velkamore/car/song_c.mp3";
    TextAnswer trusted;
    w.http->reqGet(url, trusted.done());
    ASSERT_TRUE(w.pump([&] { return trusted.calls > 0; }));
    EXPECT_EQ(trusted.ok, true);
    EXPECT_EQ(trusted.text, "abc");

    // Only the trust setting changes between the two requests; address, server and certificate are
    // the same, so the second failure is about trust alone.
    w.game->engine().settings().set("extra_ca_file", "");
    TextAnswer untrusted;
    w.http->reqGet(url, untrusted.done());
    ASSERT_TRUE(w.pump([&] { return untrusted.calls > 0; }));
    EXPECT_EQ(untrusted.ok, false);
}

}  // namespace
}  // namespace bw::test
