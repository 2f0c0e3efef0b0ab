// The leaderboard button of the pass panel shows only while there is a
// leaderboard to open: a server address configured for this build, and the
// leaderboard screen in the build. Until then it is hidden and a stray press opens nothing.
#include <gtest/gtest.h>

#include <string>

#include "PassFixture.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "profile/Config.h"
#include "profile/GameSettings.h"

using namespace bw;
using bw::test::PassFixture;

namespace {

bool rankButtonShown(PassTicketLayer* p) { return p->btn_rank && p->btn_rank->gameObject()->activeSelf(); }

TEST(PassRankButton, HiddenWhileNoLeaderboardServerIsConfigured) {
    PassFixture pf;
    PassTicketLayer* p = pf.open();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->btn_rank.get(), nullptr);
    EXPECT_TRUE(rankButtonShown(p)) << "the local server of the defaults";
    // A deployment that runs no leaderboard empties the address.
    Engine::current().settings().set("rank_url_live", "");
    p = pf.open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GameSettings::rankUrl(), "");
    EXPECT_FALSE(rankButtonShown(p));
    LogCapture log;
    p->onClickRank();
    EXPECT_FALSE(log.contains("showLayer------RankLayer"));
    EXPECT_FALSE(log.contains("not built: RankLayer"));
    EXPECT_TRUE(log.contains("no leaderboard configured"));
}

TEST(PassRankButton, TheBuildUsesTheTestServerInDebugAndTheLiveOneOtherwise) {
    PassFixture pf;
    Settings& s = Engine::current().settings();
    s.set("rank_url_live", "http://live.example:9997/");
    s.set("rank_url_test", "");
    struct Case {
        bool debug;
        const char* url;
    };
    for (Case c : {Case{false, "http://live.example:9997/"}, Case{true, ""}}) {
        SCOPED_TRACE(c.debug);
        Config::getConfigData().isDebug = c.debug;
        EXPECT_EQ(GameSettings::rankUrl(), c.url);
    }
    s.set("rank_url_test", "http://test.example:9997/");
    EXPECT_EQ(GameSettings::rankUrl(), "http://test.example:9997/");
}

}  // namespace
