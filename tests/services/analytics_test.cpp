/*
 * Runs the analytics queue inside a test game, frame by frame, and checks what reaches the
 * service. Calls to AnalyticsUtil only queue items; the pump component calls its update each
 * frame, which sends at most one item once init has been answered. Tests that call useFake do so
 * before init and read the result from the fake, while the others let the desktop service write
 * analytics.jsonl and read that back. The A/B value is fetched over the same frames, and only if
 * it is switched on and not yet stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "FakeAnalytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "services/ABTestUtil.h"
#include "services/AnalyticsUtil.h"
#include "support/TestGame.h"
#include "util/MyFileUtil.h"

using namespace bw;

namespace {

// Runs the pump every frame, as the global component does in the game.
struct AnalyticsPump : Component {
    void update(float) override { AnalyticsUtil::update(); }
};

// Google Test builds a new fixture for each test, so the game g exists before SetUp creates the
// pump object in it.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { GameObject::create("pump")->addComponent<AnalyticsPump>(); }
    test::FakeAnalytics& useFake() {
        auto f = std::make_unique<test::FakeAnalytics>();
        // The raw pointer has to be taken before the move. AnalyticsUtil owns the fake from then
        // on, so the pointer is good only while that service stays installed.
        fake = f.get();
        AnalyticsUtil::setService(std::move(f));
        return *fake;
    }
    std::vector<std::string> jsonLines() {
        std::vector<std::string> out;
        std::istringstream in(MyFileUtil::ReadFileByLine(g.dataDir() + "/analytics.jsonl"));
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    test::TestGame g;
    test::FakeAnalytics* fake = nullptr;
};

}  // namespace

TEST_F(AnalyticsTest, QueuedItemsGoOutOnePerFramePlainEventsFirst) {
    auto& f = useFake();
    AnalyticsUtil::LogEvent("a");
    AnalyticsUtil::LogEventWithParam("p", {{"star", "3"}, {"songname", "x"}});
    AnalyticsUtil::setUserData("u", "1");
    AnalyticsUtil::LogEvent("b");
    AnalyticsUtil::LogEvent("c");
    g.frames(5);
    EXPECT_TRUE(f.sent.empty());
    EXPECT_FALSE(AnalyticsUtil::initState());

    AnalyticsUtil::init();
    EXPECT_FALSE(AnalyticsUtil::initState());  // the answer comes on a later frame
    // These are running totals, so 1, 2, 3, 4, 5, 5, 5 means one item a frame and then none. The
    // first frame both brings the answer and sends.
    std::vector<size_t> perFrame;
    for (int i = 0; i < 7; ++i) {
        g.frames(1);
        perFrame.push_back(f.sent.size());
    }
    EXPECT_TRUE(AnalyticsUtil::initState());
    EXPECT_EQ(perFrame, (std::vector<size_t>{1, 2, 3, 4, 5, 5, 5}));
    // Queued as a, p, u, b, c: plain events leave first, then those with parameters, then user
    // data. Parameters come out sorted by name, songname before star.
    EXPECT_EQ(f.sent,
              (std::vector<std::string>{"event:a", "event:b", "event:c", "param:p{songname=x,star=3}", "user:u=1"}));
    EXPECT_EQ(AnalyticsUtil::waitingCount(), 0u);
}

TEST_F(AnalyticsTest, UnavailableServiceKeepsEverythingQueued) {
    auto& f = useFake();
    f.available = false;
    AnalyticsUtil::LogEvent("a");
    AnalyticsUtil::setUserData("u", "1");
    LogCapture log;
    AnalyticsUtil::init();
    g.frames(10);
    EXPECT_FALSE(AnalyticsUtil::initState());
    EXPECT_TRUE(f.sent.empty());
    EXPECT_EQ(AnalyticsUtil::waitingCount(), 2u);
    EXPECT_TRUE(log.contains("AnalyticsUtil.init"));
}

TEST_F(AnalyticsTest, RefusedItemStaysFirstAndIsRetriedNextFrame) {
    auto& f = useFake();
    f.refuseSends = 2;
    AnalyticsUtil::LogEvent("a");
    AnalyticsUtil::LogEvent("b");
    AnalyticsUtil::init();
    LogCapture log;
    g.frames(2);
    EXPECT_TRUE(f.sent.empty());
    // One refusal in each of the two frames shows that b is not tried while a is stuck. The next
    // two frames send a and then b.
    EXPECT_EQ(log.count("AnalyticsUtil.update"), 2);
    g.frames(2);
    EXPECT_EQ(f.sent, (std::vector<std::string>{"event:a", "event:b"}));
}

TEST_F(AnalyticsTest, DesktopStandInWritesOneJsonObjectALine) {
    AnalyticsUtil::LogEvent("enter_startloadlayer");
    AnalyticsUtil::LogEventWithParam("click_home_play", {{"songname", "Neon Run"}, {"way", "歌单"}});
    AnalyticsUtil::setUserData("life_time", "3");
    AnalyticsUtil::init();
    g.frames(5);
    auto lines = jsonLines();
    ASSERT_EQ(lines.size(), 3u);
    auto a = nlohmann::json::parse(lines[0]), b = nlohmann::json::parse(lines[1]), c = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(a["kind"], "event");
    EXPECT_EQ(a["name"], "enter_startloadlayer");
    EXPECT_TRUE(a["params"].is_object() && a["params"].empty());
    EXPECT_EQ(b["kind"], "param_event");
    EXPECT_EQ(b["params"], (nlohmann::json{{"songname", "Neon Run"}, {"way", "歌单"}}));
    EXPECT_EQ(c["kind"], "user");
    EXPECT_EQ(c["name"], "life_time");
    EXPECT_EQ(c["params"], (nlohmann::json{{"value", "3"}}));
    // Stamped with the engine clock at the moment of sending, one frame apart.
    int64_t t0 = a["t"].get<int64_t>();
    EXPECT_GE(t0, 1709798400000);
    EXPECT_LE(t0, 1709798400000 + 100);
    // The user item leaves two frames after the first event: 2 * 1000 / 60 is about 33.3 ms, and
    // the margin of 1 allows for whole milliseconds.
    EXPECT_NEAR(static_cast<double>(c["t"].get<int64_t>() - t0), 2000.0 / 60, 1.0);
    // Checked on the raw text, since the parsed object no longer tells the member order.
    EXPECT_EQ(lines[0].substr(0, 5), "{\"t\":");
}

TEST_F(AnalyticsTest, DesktopWriteFailureIsLoggedAndRetried) {
    std::string path = g.dataDir() + "/analytics.jsonl";
    std::filesystem::create_directory(path);  // a folder where the file should be: every write fails
    AnalyticsUtil::LogEvent("a");
    AnalyticsUtil::LogEvent("b");
    AnalyticsUtil::init();
    LogCapture log;
    g.frames(3);
    EXPECT_TRUE(log.contains("DesktopAnalytics"));
    EXPECT_EQ(AnalyticsUtil::waitingCount(), 2u);
    // The folder is empty, so remove succeeds and the next attempt can create the file. A failed
    // write takes nothing off the queue, so both events still arrive in order.
    std::filesystem::remove(path);
    g.frames(3);
    auto lines = jsonLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "a");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "b");
}

TEST_F(AnalyticsTest, AbSwitchOffKeepsTheBuiltInValueWithoutFetching) {
    auto& f = useFake();
    AnalyticsUtil::init();
    g.frames(5);
    EXPECT_TRUE(f.remoteCalls.empty());
    EXPECT_EQ(ABTestUtil::testValue(), "1011_base");
    // A stored value prevents the fetch, as the next test shows, so saving the built-in one here
    // would block a fetch after the switch is turned on.
    EXPECT_FALSE(g.engine().store().hasKey("plane_test"));
}

TEST_F(AnalyticsTest, StoredAbValueIsUsedWithoutFetch) {
    auto& f = useFake();
    ABTestUtil::setUseABTest(true);
    g.engine().store().setString("plane_test", "1011_variant");
    AnalyticsUtil::init();
    g.frames(5);
    EXPECT_TRUE(f.remoteCalls.empty());
    EXPECT_EQ(ABTestUtil::testValue(), "1011_variant");
    // This reports a completed fetch, not that a value is at hand, so it stays false for a stored
    // one.
    EXPECT_FALSE(ABTestUtil::isInitSuccess());
}

TEST_F(AnalyticsTest, FetchedAbValueIsTakenAfterActivationAndStored) {
    auto& f = useFake();
    f.remote = true;
    f.remoteValues = {{"plane_test", "1011_variant"}};
    ABTestUtil::setUseABTest(true);
    EXPECT_EQ(ABTestUtil::GetValue("plane_test"), "1011_base");  // nothing fetched yet
    AnalyticsUtil::init();
    g.frames(8);
    EXPECT_EQ(f.remoteCalls, (std::vector<std::string>{"setDefaults", "fetch", "activate"}));
    EXPECT_TRUE(ABTestUtil::isInitSuccess());
    EXPECT_EQ(ABTestUtil::testValue(), "1011_variant");
    EXPECT_EQ(g.engine().store().getString("plane_test", ""), "1011_variant");
}

TEST_F(AnalyticsTest, DesktopRemoteConfigAnswersItsDefault) {
    ABTestUtil::setUseABTest(true);
    AnalyticsUtil::init();
    g.frames(8);
    EXPECT_TRUE(ABTestUtil::isInitSuccess());
    EXPECT_EQ(ABTestUtil::testValue(), "1011_base");
    // The default counts as a fetched answer here and is stored, unlike with the switch off.
    EXPECT_EQ(g.engine().store().getString("plane_test", ""), "1011_base");
}

TEST(AnalyticsShutdown, EventsStillQueuedWhenTheGameClosesAreWrittenOut) {
    // Declared outside the block so that the folder outlives the game and can still be read. The
    // fixture is not used because the game has to be destroyed in the middle of the test.
    test::TempDir dir;
    {
        test::TestGameOptions o;
        o.dataDir = dir.path();
        test::TestGame game(o);
        GameObject::create("pump")->addComponent<AnalyticsPump>();
        AnalyticsUtil::init();
        game.frames(3);
        ASSERT_TRUE(AnalyticsUtil::initState());
        for (int i = 0; i < 20; ++i) AnalyticsUtil::LogEvent("e" + std::to_string(i));
        AnalyticsUtil::setUserData("u", "1");
        game.frames(1);  // one goes out on this frame; the rest are still queued as the game closes
    }
    std::istringstream in(MyFileUtil::ReadFileByLine(dir.path() + "/analytics.jsonl"));
    int lines = 0;
    std::string last;
    for (std::string line; std::getline(in, line); ++lines) last = line;
    // Twenty events and one user item make 21: one goes out on the last frame and the other 20 as
    // the game is destroyed. The user item is still last, so closing keeps the sending order.
    EXPECT_EQ(lines, 21);
    EXPECT_NE(last.find("\"user\""), std::string::npos) << last;
}
