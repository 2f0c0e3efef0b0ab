// The leaderboard screen in a booted game against a loopback stand-in of the
// leaderboard server: what it sends, what it draws, the cover, the toasts and
// renaming. The network runs in real time, so every wait is bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "CannedTlsServer.h"
#include "PassFixture.h"
#include "TestCert.h"
#include "frame/GlobalComponent.h"
#include "frame/Loading.h"
#include "pass/RankLayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "profile/Config.h"
#include "profile/LocalDataScript.h"
#include "rank_fake_server.h"
#include "util/LanguageManager.h"

using namespace bw;
using bw::test::PassFixture;
using bw::test::RankFakeServer;

namespace {

// Two rows have empty names and fall back to the uid: this one has exactly ten characters and is
// shown whole, the next has 36 and is shown by its last ten.
const std::string kUid10 = "abcdefghij";
const std::string kUid36 = "123e4567-e89b-12d3-a456-426614174000";

// Five rows; the player's uid (when given) takes place `mine`.
std::string rankingAnswer(const std::string& myUid = "", int mine = 0, const char* head = "") {
    // The ordered kind of JSON keeps the members in the order in which they are written here.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    const std::string uids[] = {kUid10, kUid36, "p3", "p4", "p5"};
    const char* names[] = {"", "", "<color=#FF0000>Red</color>", "Line\nBreak", "Zed"};
    const char* countries[] = {"CN", "XX", "TH", "", "US"};
    for (int i = 0; i < 5; ++i) {
        // `mine` counts from 1, so the default 0 matches no row and leaves the player off the
        // list. Scores fall by 10000 a row, from 100000 to 60000.
        list.push_back({{"uid", i + 1 == mine ? myUid : uids[i]},
                        {"fbid", ""},
                        {"type", 1},
                        {"country", countries[i]},
                        {"score", 100000 - i * 10000},
                        {"name", names[i]}});
    }
    return std::string("{") + head + "\"list\":" + list.dump() + "}";
}

// One booted game and one server, with the helpers the tests share. Settings and stored values
// that a test needs must be written after this is built and before open(), because the screen
// sends its request as it opens.
struct RankWorld {
    explicit RankWorld(RankFakeServer::Answer answer) : server(std::move(answer)) {
        Engine::current().settings().set("rank_url_live", server.base());
    }
    // The screen as the pass panel's button opens it: shown, since a server is configured.
    RankLayer* open() {
        PassTicketLayer* pass = pf.open();
        Button* button = pass ? pass->btn_rank.get() : nullptr;
        if (!button || !button->gameObject()->activeInHierarchy()) return nullptr;
        button->click();
        // The screen's first frame sends the request, so when this returns the request is on its
        // way.
        pf.fx.frames(1);
        return RankLayer::s_instance();
    }
    // Runs game frames until the condition holds and returns false at the deadline. The deadline
    // is in real time because the server thread works in real time, and the short sleep gives that
    // thread room to run. The condition is checked before the first frame, so one that already
    // holds costs none.
    template <class P>
    bool pump(P pred, double seconds = 10.0) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until) return false;
            pf.fx.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    int rows() const {
        RankLayer* r = RankLayer::s_instance();
        GameObject* content = r ? r->list_content.get() : nullptr;
        int n = 0;
        // An object can be marked destroyed while it is still among the children, so such rows are
        // left out. A closed screen counts as 0 rows.
        if (content)
            for (auto& c : content->children()) n += c->isDestroyed() ? 0 : 1;
        return n;
    }
    // The screen names each row object after its uid, so a row can be looked up by that.
    static GameObject* row(const std::string& uid) {
        RankLayer* r = RankLayer::s_instance();
        return r && r->list_content ? r->list_content->find(uid) : nullptr;
    }
    // Also false while no Loading object exists at all.
    static bool coverUp() {
        Loading* l = Loading::s_instance();
        return l && l->gameObject()->activeSelf();
    }
    // The uid comes from the running game, which is why the tests read it after building RankWorld
    // and not before.
    static std::string uid() { return GlobalComponent::s_instance()->getUID(); }
    // Needs an open screen, since the instance is used without a check.
    static std::string ownIndex() { return PassFixture::textAt(RankLayer::s_instance()->trans_my_rank.get(), "index"); }

    // Declared before the server, so the game is up before the constructor body writes its
    // setting, and the server thread is joined before the game is taken down.
    PassFixture pf;
    RankFakeServer server;
};

// Gives "" for a missing row, image or sprite, so a comparison fails with a readable value instead
// of a crash.
std::string bgOf(GameObject* row) {
    Image* img = row ? row->getComponent<Image>() : nullptr;
    return img && img->sprite() ? img->sprite()->name : "";
}

TEST(RankScreen, SubmitsThePlayerAndDrawsTheRanking) {
    std::string mine;
    // The callback holds a reference to `mine`, which is filled in below before the screen opens
    // and so before a request can arrive.
    RankWorld w([&](const std::string&) { return RankFakeServer::ok(rankingAnswer(mine, 3)); });
    ASSERT_GT(w.server.port(), 0);
    mine = RankWorld::uid();
    // Experience and name are stored before opening because the request is built from them.
    PassFixture::setExp(81234);
    LocalDataScript::setLocalData<std::string>("name", "Me");
    // The answer waits until the cover has been seen up: a fast answer must not hide it first.
    w.server.hold();
    RankLayer* r = w.open();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(w.pump([&] { return !w.server.requests().empty(); }));
    EXPECT_TRUE(RankWorld::coverUp());
    w.server.release();
    ASSERT_TRUE(w.pump([&] { return w.rows() == 5; }));
    EXPECT_FALSE(RankWorld::coverUp());

    // The request: one POST of the six members, in order and of their kinds.
    const std::string req = w.server.requests()[0];
    // rfind with position 0 looks only at the start, so this is a check for a prefix.
    EXPECT_EQ(req.rfind("POST /submitdatagetrank HTTP/1.1\r\n", 0), 0u) << req;
    EXPECT_NE(req.find("Content-Type: application/json"), std::string::npos);
    // Parsed in order as well: the plain JSON type sorts its members by name, and the check of
    // their order would then prove nothing.
    nlohmann::ordered_json body = nlohmann::ordered_json::parse(w.server.body(0));
    std::vector<std::string> keys;
    for (auto& [k, v] : body.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"uid", "fbid", "type", "score", "country", "name"}));
    EXPECT_EQ(body["uid"], mine);
    EXPECT_EQ(body["fbid"], "");
    // The library treats 1 and 1.0 as equal, so the kind is checked beside the value.
    EXPECT_TRUE(body["type"].is_number_integer() && body["type"] == 1);
    EXPECT_TRUE(body["score"].is_number_integer() && body["score"] == 81234);
    EXPECT_EQ(body["country"], "US");
    EXPECT_EQ(body["name"], "Me");

    // The rows: named by uid, backgrounds by place, uid tails for empty names, flags or "unknown".
    struct RowCase {
        std::string uid, bg, index, name, score, flag;
        bool medal;
    };
    // Places 1 to 3 carry a medal and no number; from 4 on the number shows and the background is
    // shared. The player takes p3's place but keeps its name: the colour tag alone is 15
    // characters, so the cut leaves the tag and an ellipsis. The country "XX" and an empty one
    // both give the "unknown" flag.
    const RowCase rows[] = {
        {kUid10, "round_rect_16", "", "abcdefghij", "100000", "CN", true},
        {kUid36, "item_bg_2", "", "6614174000", "90000", "unknown", true},
        {mine, "item_bg_3", "", "<color=#FF0000>…", "80000", "TH", true},  // cut to what a row shows
        {"p4", "item_bg_4", "4", "LineBreak", "70000", "unknown", false},
        {"p5", "item_bg_4", "5", "Zed", "60000", "US", false},
    };
    for (const RowCase& c : rows) {
        SCOPED_TRACE(c.uid);
        GameObject* row = RankWorld::row(c.uid);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(bgOf(row), c.bg);
        EXPECT_EQ(PassFixture::textAt(row, "index"), c.index);
        EXPECT_EQ(PassFixture::textAt(row, "name"), c.name);
        EXPECT_EQ(PassFixture::textAt(row, "score"), c.score);
        EXPECT_EQ(PassFixture::spriteAt(row, "country"), c.flag);
        EXPECT_EQ(PassFixture::activeAt(row, "medal"), c.medal);
        // A name from the server is drawn as sent, never as markup.
        EXPECT_FALSE(row->find("name")->getComponent<Text>()->richText);
    }
    // The player's own row: the place, the country, the experience and the list's name.
    EXPECT_EQ(r->myRankIndex, 3);
    // The player is on the list, so the own row shows the place and not an estimated share.
    EXPECT_EQ(RankWorld::ownIndex(), "3");
    // The own row takes country and experience from the game, not from the list, which says TH and
    // 80000 for the same player.
    EXPECT_EQ(PassFixture::spriteAt(r->trans_my_rank.get(), "country"), "US");
    EXPECT_EQ(PassFixture::textAt(r->trans_my_rank.get(), "score"), "81234");
    EXPECT_EQ(r->input_name->text(), "<color=#FF0000>R");  // the field's 16 characters
    // Drawing the ranking and filling the name field must not submit again.
    EXPECT_EQ(w.server.requests().size(), 1u);
}

TEST(RankScreen, OffTheListTheOwnRowEstimatesItsShare) {
    struct Case {
        const char* what;
        int exp;
        std::string answer, index;
        const char* storedName;
        bool nameIsUidTail;
    };
    // The first list ends at 60000, so 30000 is half of it and gives 20%. An empty list and a last
    // score of 0 leave nothing to measure against and give 100%. An empty stored name is replaced
    // by the tail of the uid.
    const Case cases[] = {
        {"half the last score", 30000, rankingAnswer(), "TOP\n20%", "Me", false},
        {"an empty list", 500, R"({"serverCode":1,"list":[]})", "TOP\n100%", "", true},
        {"a last score of 0", 0, R"({"list":[{"uid":"z","score":0}]})", "TOP\n100%", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RankWorld w([&](const std::string&) { return RankFakeServer::ok(c.answer); });
        PassFixture::setExp(c.exp);
        LocalDataScript::setLocalData<std::string>("name", c.storedName);
        RankLayer* r = w.open();
        ASSERT_NE(r, nullptr);
        // The wait is on the cover, not on rows, because an empty list never brings a row.
        ASSERT_TRUE(w.pump([&] { return !RankWorld::coverUp(); }));
        EXPECT_FALSE(r->myRankData.has_value());
        EXPECT_EQ(RankWorld::ownIndex(), c.index);
        // Relies on a uid of at least ten characters.
        std::string tail = RankWorld::uid().substr(RankWorld::uid().size() - 10);
        EXPECT_EQ(r->input_name->text(), c.nameIsUidTail ? tail : std::string(c.storedName));
    }
}

TEST(RankScreen, FailuresAndRefusalsAreToastedAndLeaveTheListEmpty) {
    const std::string unknown = "unknown_error";  // the key; its text is looked up in the game
    struct Case {
        const char* what;
        std::string reply;  // "" = no server at all
        std::string toast;
    };
    // The refusal toasts its number and not the server's description. The other three, from a
    // refused connection to an unreadable body, share one message.
    const Case cases[] = {
        {"a dead server", "", unknown},
        {"a refusal", RankFakeServer::ok(R"({"serverCode":9,"desc":"slow down"})"), "Error:9"},
        {"a server error page", "HTTP/1.1 500 X\r\nContent-Length: 4\r\nConnection: close\r\n\r\nbusy", unknown},
        {"an answer that is not JSON", RankFakeServer::ok("<html>hi</html>"), unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RankWorld w([&](const std::string&) { return c.reply; });
        // Replaces the address the constructor has just set, and must come before open() to take
        // effect for the request.
        if (c.reply.empty())
            Engine::current().settings().set("rank_url_live",
                                             "http://127.0.0.1:" + std::to_string(test::deadLoopbackPort()) + "/");
        LogCapture log;
        RankLayer* r = w.open();
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(w.pump([&] { return log.contains("toast: "); }));
        EXPECT_TRUE(log.contains("toast: " + (c.toast == unknown ? LanguageManager::getValueByKey(unknown) : c.toast)));
        // Each failure is reported once, even though it can be noticed at several stages between
        // connecting and reading the answer.
        EXPECT_EQ(log.count("toast: "), 1);
        EXPECT_FALSE(RankWorld::coverUp());
        EXPECT_EQ(w.rows(), 0);
    }
}

TEST(RankScreen, TheCoverClosesAfterFiveSecondsAndALateAnswerIsStillShown) {
    RankWorld w([](const std::string&) { return RankFakeServer::ok(rankingAnswer()); });
    w.server.hold();
    LogCapture log;
    RankLayer* r = w.open();
    ASSERT_NE(r, nullptr);
    // The answer is held, so the cover can go down here only through its own time limit.
    EXPECT_TRUE(RankWorld::coverUp());
    // 5 s of game time from the request, which the screen's first frame sent.
    w.pf.fx.frames(5 * 60 - 10);
    EXPECT_TRUE(RankWorld::coverUp());
    // 290 frames have passed, a little under the 300 that make 5 s; these 12 bring it to 302, just
    // over.
    w.pf.fx.frames(12);
    EXPECT_FALSE(RankWorld::coverUp());
    // Frames do not wait for the network, so the request may not have reached the server yet even
    // after 5 s of game time.
    ASSERT_TRUE(w.pump([&] { return !w.server.requests().empty(); }));
    EXPECT_EQ(w.rows(), 0);
    w.server.release();
    ASSERT_TRUE(w.pump([&] { return w.rows() == 5; }));
    // Running out of time takes down the cover but does not count as a failure, so there is no
    // toast and the request stays open for the late answer.
    EXPECT_FALSE(log.contains("toast: "));
    EXPECT_EQ(RankWorld::ownIndex(), "TOP\n100%");  // no experience yet
}

TEST(RankScreen, ClosingWhileWaitingTakesTheCoverDownAndIgnoresTheAnswer) {
    // Code 4 is a refusal and would bring up a toast if it were handled, so a missing toast shows
    // that the answer was ignored.
    RankWorld w([](const std::string&) { return RankFakeServer::ok(R"({"serverCode":4})"); });
    w.server.hold();
    LogCapture log;
    RankLayer* r = w.open();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(w.pump([&] { return !w.server.requests().empty(); }));
    EXPECT_TRUE(RankWorld::coverUp());
    r->onClickClose();
    // The closed screen is gone, and its instance cleared, after one frame.
    w.pf.fx.frames(1);
    EXPECT_EQ(RankLayer::s_instance(), nullptr);
    EXPECT_FALSE(RankWorld::coverUp());
    w.server.release();
    // The condition never holds, so this simply runs half a second of frames to give the released
    // answer time to arrive.
    w.pump([] { return false; }, 0.5);
    EXPECT_FALSE(log.contains("toast: "));
}

TEST(RankScreen, RenamingStoresTheNameAndSubmitsIt) {
    std::string mine;
    RankWorld w([&](const std::string& req) {
        // The space after the name matters: without it /submitdatagetrank would match too and the
        // screen would get no list.
        return RankFakeServer::ok(req.rfind("POST /submitdata ", 0) == 0 ? R"({"serverCode":1,"rank":2})"
                                                                         : rankingAnswer(mine, 2));
    });
    mine = RankWorld::uid();
    RankLayer* r = w.open();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(w.pump([&] { return w.rows() == 5; }));
    std::string tail = mine.substr(mine.size() - 10);
    struct Case {
        const char* typed;
        std::string stored, shown;
    };
    // The second case clears the name: the uid's tail is then stored and submitted in its place,
    // so an empty name is not sent.
    for (const Case& c : {Case{"Neo", "Neo", "Neo"}, Case{"", tail, tail}}) {
        SCOPED_TRACE(c.typed);
        // The count before the edit is also the index of the request that the edit will cause.
        size_t before = w.server.requests().size();
        InputField* field = r->input_name.get();
        // Clears the field without telling its listeners, so the submit comes from the edit that
        // follows. Activating, inserting and deactivating play a user typing and leaving the
        // field.
        field->setTextWithoutNotify("");
        field->activate();
        field->insertText(c.typed);
        field->deactivate();
        EXPECT_EQ(field->text(), c.shown);
        EXPECT_EQ(LocalDataScript::getLocalData<std::string>("name", "?"), c.stored);
        // No frame has run since the field was left, so the row takes the new name at once and
        // does not wait for the server.
        EXPECT_EQ(PassFixture::textAt(RankWorld::row(mine), "name"), c.shown);
        // Waiting for the cover as well lets the answer be handled before the next name is typed.
        ASSERT_TRUE(w.pump([&] { return w.server.requests().size() > before && !RankWorld::coverUp(); }));
        EXPECT_EQ(w.server.requests()[before].rfind("POST /submitdata HTTP/1.1\r\n", 0), 0u);
        nlohmann::ordered_json body = nlohmann::ordered_json::parse(w.server.body(before));
        EXPECT_EQ(body["name"], c.stored);
        // A rename sends the same six members as the first submit, not the name alone.
        EXPECT_EQ(body.size(), 6u);
    }
    // The answer to a rename has no list, and the rows already drawn must survive it.
    EXPECT_EQ(w.rows(), 5);
}

TEST(RankScreen, ADebugBuildAsksTheTestServer) {
    RankWorld w([](const std::string&) { return RankFakeServer::ok(rankingAnswer()); });
    Settings& s = Engine::current().settings();
    s.set("rank_url_test", w.server.base());
    // The live address leads nowhere, so five rows can have come only from the test address.
    s.set("rank_url_live", "http://127.0.0.1:" + std::to_string(test::deadLoopbackPort()) + "/");
    // Set before the screen opens, since its first frame already sends to the chosen address.
    Config::getConfigData().isDebug = true;
    RankLayer* r = w.open();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(w.pump([&] { return w.rows() == 5; }));
    EXPECT_EQ(r->url, w.server.base());
}

TEST(RankScreen, TheWholeListIsFetchedWithTheAccessKey) {
    RankWorld w([](const std::string& req) {
        // The submit gets an empty list, so the five entries checked below can come only from the
        // fetch of the whole list.
        return RankFakeServer::ok(req.rfind("POST /getallrank ", 0) == 0 ? rankingAnswer() : R"({"list":[]})");
    });
    const std::string key = "k3y0f15letters_";
    Engine::current().settings().set("rank_access_key", key);
    RankLayer* r = w.open();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(w.pump([&] { return !RankWorld::coverUp(); }));
    LogCapture log;
    r->getRankList();
    // Unlike the submit on opening, this fetch puts up no cover, so the test waits for the toast
    // instead.
    EXPECT_FALSE(RankWorld::coverUp());
    ASSERT_TRUE(w.pump([&] { return log.contains("toast: "); }));
    // The toast is the number of rows received.
    EXPECT_TRUE(log.contains("toast: 5"));
    EXPECT_EQ(r->rankList.size(), 5u);
    // The first request is the submit made on opening, so the fetch is at index 1.
    ASSERT_EQ(w.server.requests().size(), 2u);
    EXPECT_EQ(w.server.requests()[1].rfind("POST /getallrank HTTP/1.1\r\n", 0), 0u);
    EXPECT_EQ(w.server.body(1), R"({"key":"k3y0f15letters_"})");
    // The key goes out in the request body but must not turn up in a log line.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(key), std::string::npos) << line;
}

TEST(RankScreen, AnHttpsServerServesAsWell) {
    // Declared first and so removed last: the certificate files stay in place while the server and
    // the game use them.
    test::TempDir certDir;
    test::TestCert cert = test::makeTestCert(certDir.path());
    test::CannedTlsServer tls(cert,
                              [](const std::string&) { return test::CannedTlsServer::reply(200, rankingAnswer()); });
    ASSERT_GT(tls.port(), 0);
    // The plain server is built along with the world but gets no request, because the address is
    // replaced below.
    RankWorld w([](const std::string&) { return std::string(); });
    // Names the test certificate as an extra authority, so that the client accepts the connection
    // to a server presenting it.
    Engine::current().settings().set("extra_ca_file", cert.certFile);
    Engine::current().settings().set("rank_url_live", "https://" + tls.hostPort());  // a base without its "/"
    ASSERT_NE(w.open(), nullptr);
    ASSERT_TRUE(w.pump([&] { return w.rows() == 5; }));
    // One request on the TLS server shows that the submit went there, and went once.
    ASSERT_EQ(tls.requests().size(), 1u);
    EXPECT_EQ(tls.requests()[0].rfind("POST /submitdatagetrank HTTP/1.1\r\n", 0), 0u);
}

}  // namespace
