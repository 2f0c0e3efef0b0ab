// A new player who, once back on the home screen after the first runs, opens
// the leaderboard from the battle-pass tab and renames through the name field,
// against the real leaderboard server on loopback: the screen shows the
// player's own row with the experience the runs gave, the server then holds the
// new name, and play goes on. Without a server the visit gives up and play
// goes on all the same.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "LoopbackSocket.h"
#include "PlayedRuns.h"
#include "boot/GameBoot.h"
#include "frame/Game.h"
#include "frame/GlobalComponent.h"
#include "gameplay/GameLayer.h"
#include "pass/PassTicketLayer.h"
#include "pass/RankLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "profile/LocalDataScript.h"
#include "rank_child_process.h"
#include "support/TestGame.h"

using namespace bw;
using namespace bw::test;

namespace {

const std::string kKey = "Tq4Wm8Zr2Lx6Vb9";
const std::string kName = "Road Runner 7";
constexpr int kFrameBudget = 60 * 60 * 10;  // ten minutes of game time: three runs and the menus between

// A POST as any HTTP client sends it; the answer's body, or "" without a 200 answer.
std::string post(int port, const std::string& path, const std::string& body) {
    int fd = connectLoopback(port);
    if (fd < 0) return "";
    timeval timeout{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string request = "POST " + path +
                          " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    bool sent = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
    std::string answer;
    char buf[4096];
    for (ssize_t n; sent && (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) answer.append(buf, static_cast<size_t>(n));
    ::close(fd);
    size_t head = answer.find("\r\n\r\n");
    if (answer.rfind("HTTP/1.1 200", 0) != 0 || head == std::string::npos) return "";
    return answer.substr(head + 4);
}

// The row the server keeps for `uid`, from the whole list behind the access key; null when absent.
nlohmann::json serverRowOf(int port, const std::string& uid) {
    auto answer =
        nlohmann::json::parse(post(port, "/getallrank", nlohmann::json{{"key", kKey}}.dump()), nullptr, false);
    if (!answer.is_object() || answer.value("serverCode", 0) != 1) return nullptr;
    for (auto& row : answer["list"])
        if (row.value("uid", "") == uid) return row;
    return nullptr;
}

std::string textOf(GameObject* root, const char* path) {
    GameObject* o = root ? root->find(path) : nullptr;
    Text* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text() : std::string();
}

int scoresSoFar(const std::string& results) {
    int sum = 0;
    for (auto& run : jsonLines(results)) sum += run["score"].get<int>();
    return sum;
}

// What the leaderboard screen showed while it was open.
struct Seen {
    bool ownRow = false;
    int place = 0;           // the player's place on the list
    std::string panelPlace;  // the own-row panel's "index"
    std::string panelScore;  // and its "score"
    int listScore = -1;      // the player's row on the list the server answered
    int storedExp = -1;      // "exp" in the store then
    int runScores = -1;      // the scores of the runs played by then
    std::string rowLabel;    // the player's row's name label, last seen
    bool rankClosedAfter = false;
};

class LeaderboardSession {
public:
    LeaderboardSession(const std::string& rankUrl, const std::string& workDir) : results_(workDir + "/results.jsonl") {
        std::string conf = workDir + "/rank.conf";
        std::ofstream(conf) << "rank_url_live = " << rankUrl << "\nrank_url_test = " << rankUrl
                            << "\nrank_access_key = " << kKey << "\n";
        Log::setStderr(false);
        GameOptions o;
        o.engine.headless = true;
        o.engine.dataDir = data_.path();
        o.engine.assetsDir = std::string(BW_SOURCE_DIR) + "/assets";
        o.engine.startTimeMs = 1709798400000;  // 2024-03-07 08:00 UTC
        o.configFiles = {conf};
        o.autoplay = "full";
        o.autoplayRename = kName;
        o.resultJson = results_;
        game_ = std::make_unique<Game>(o);
    }
    ~LeaderboardSession() {
        game_.reset();
        Log::setStderr(true);
    }

    bool boot() {
        if (!bootGame(*game_)) return false;
        game_->engine().addFrameHook([this] { look(); });
        return true;
    }
    // Steps the game until `done` holds, at most `frames` frames.
    template <class P>
    bool runUntil(P done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            game_->step();
        }
        return done();
    }
    const Seen& seen() const { return seen_; }
    std::string uid() const {
        GlobalComponent* g = GlobalComponent::s_instance();
        return g ? g->getUID() : std::string();
    }

private:
    void look() {
        RankLayer* board = RankLayer::s_instance();
        if (!board) {
            if (seen_.ownRow) seen_.rankClosedAfter = true;
            return;
        }
        // A phone's frames take their time while it waits for the server; headless ones would
        // outrun any answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        if (!board->myRankData) return;
        GameObject* row = board->list_content ? board->list_content->find(board->myRankData->uid) : nullptr;
        seen_.rowLabel = textOf(row, "name");
        if (seen_.ownRow) return;
        seen_.ownRow = true;
        seen_.place = board->myRankIndex;
        seen_.panelPlace = textOf(board->trans_my_rank.get(), "index");
        seen_.panelScore = textOf(board->trans_my_rank.get(), "score");
        seen_.listScore = board->myRankData->score;
        seen_.storedExp = PassTicketLayer::getStoredExp();
        seen_.runScores = scoresSoFar(results_);
    }

    TempDir data_;  // empty: a new player
    std::string results_;
    std::unique_ptr<Game> game_;
    Seen seen_;
};

}  // namespace

TEST(AutopilotLeaderboard, TheOwnRowShowsTheRunsExperienceAndTheNewNameReachesTheServer) {
    TempDir work;
    RankChildProcess server;
    ASSERT_TRUE(server.start(BW_RANK_BINARY,
                             {"--listen", "127.0.0.1:0", "--store", "sqlite:" + work.path() + "/rank.db"},
                             {"BEATWAY_RANK_ACCESS_KEY=" + kKey}));
    std::string listening = server.waitForLine("listening on 127.0.0.1:", 20.0);
    ASSERT_FALSE(listening.empty()) << server.output();
    int port = std::stoi(listening.substr(listening.rfind(':') + 1));

    LeaderboardSession session("http://127.0.0.1:" + std::to_string(port) + "/", work.path());
    ASSERT_TRUE(session.boot());
    bool renamed = session.runUntil(
        [&] {
            return session.seen().rankClosedAfter && LocalDataScript::getLocalData<std::string>("name", "") == kName;
        },
        kFrameBudget);
    ASSERT_TRUE(renamed) << "the leaderboard was opened, renamed in and closed";
    const Seen& seen = session.seen();
    EXPECT_GT(seen.storedExp, 0) << "the runs gave experience";
    EXPECT_EQ(seen.storedExp, seen.runScores) << "each run's score counts once";
    EXPECT_EQ(seen.listScore, seen.storedExp) << "the server ranks what was submitted";
    EXPECT_EQ(seen.panelScore, std::to_string(seen.storedExp));
    EXPECT_EQ(seen.place, 1) << "the only player on a fresh board";
    EXPECT_EQ(seen.panelPlace, "1");
    EXPECT_EQ(seen.rowLabel, kName) << "the row shows the name as the field ended its edit";

    const std::string uid = session.uid();
    ASSERT_FALSE(uid.empty());
    nlohmann::json row;
    for (int i = 0; i < 50 && (row.is_null() || row.value("name", "") != kName); ++i) {
        row = serverRowOf(port, uid);
        if (row.is_null() || row.value("name", "") != kName)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(row.is_null()) << server.output();
    EXPECT_EQ(row.value("name", ""), kName);
    EXPECT_EQ(row.value("score", -1), seen.storedExp);

    EXPECT_TRUE(session.runUntil([] { return GameLayer::s_instance() != nullptr; }, 60 * 60))
        << "play goes on after the leaderboard";
    EXPECT_EQ(server.stop(), 0) << server.output();
}

TEST(AutopilotLeaderboard, WithoutAServerTheVisitGivesUpAndPlayGoesOn) {
    TempDir work;
    LogCapture log;
    LeaderboardSession session("http://127.0.0.1:" + std::to_string(freeLoopbackPort()) + "/", work.path());
    ASSERT_TRUE(session.boot());
    ASSERT_TRUE(session.runUntil([&] { return log.contains("autopilot: the leaderboard rename stopped at step"); },
                                 kFrameBudget));
    EXPECT_EQ(RankLayer::s_instance(), nullptr) << "the leaderboard was left";
    EXPECT_TRUE(session.runUntil([] { return GameLayer::s_instance() != nullptr; }, 60 * 60))
        << "play goes on from the song list";
    EXPECT_EQ(LocalDataScript::getLocalData<std::string>("name", ""), "") << "nothing was renamed";
}

TEST(AutopilotLeaderboard, ANameTheFieldWouldNotTakeWholeIsABadCommandLine) {
    TempDir data;
    struct Case {
        std::string args;
        const char* why;
    } cases[] = {
        {"--autoplay --autoplay-rename ''", "empty"},
        {"--autoplay --autoplay-rename 'ABCDEFGHIJKLMNOPQ'", "17 characters, one more than the field takes"},
        {"--autoplay --autoplay-rename \"$(printf 'Road\\tRunner')\"", "a control character the field refuses"},
        {"--autoplay --autoplay-rename \"$(printf 'Road\\377')\"", "not UTF-8"},
        {"--autoplay-rename Runner", "without the autopilot"},
        {"--autoplay --autoplay-rename", "no name at all"},
    };
    for (const Case& c : cases) {
        std::string out = data.path() + "/out.txt";
        EXPECT_EQ(runBeatway("--headless --frames 1 --data-dir '" + data.path() + "' " + c.args, out), 2)
            << c.why << "\n"
            << readAll(out);
    }
    // Sixteen characters, some of them outside ASCII, are taken.
    std::string out = data.path() + "/ok.txt";
    EXPECT_EQ(runBeatway("--headless --frames 1 --autoplay --autoplay-rename 'Ünal Çelik 12345' --data-dir '" +
                             data.path() + "'",
                         out),
              0)
        << readAll(out);
}
