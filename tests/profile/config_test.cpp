// The build's switches: the device check on first use, debug from the
// deployment settings, and the pacing of interstitials after runs.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "profile/Config.h"
#include "profile/ProfileTestKit.h"
#include "services/AdManager.h"

using namespace bw;
using namespace bw::test;

namespace {

// Checks that the first Config::getConfigData() call makes the switches and runs the device check,
// and that later calls hand back the same object without repeating either. The device cases look
// at both the barred flag and whether adverts were asked to start. The pacing cases need no
// launch, since they work on a plain ConfigData.
TEST(Config, BarredModelsAndLowMemoryTabletsGetNoAdverts) {
    struct Case {
        const char* model;
        int64_t ram;
        bool tablet;
        bool barred;
    };
    // A model is barred only when its whole name matches, whatever the case: GTOWifi is,
    // my-gtowifi is not. Low memory bars tablets alone, and only below 1,500,000,000 bytes, so
    // exactly that figure passes.
    const Case cases[] = {
        {"gtowifi", 4000000000LL, false, true}, {"GTOWifi", 4000000000LL, false, true},
        {"2026", 4000000000LL, true, true},     {"my-gtowifi", 4000000000LL, false, false},
        {"2120x", 4000000000LL, false, false},  {"", 4000000000LL, false, false},
        {"Pixel 7", 1499999999LL, true, true},  {"Pixel 7", 1499999999LL, false, false},
        {"Pixel 7", 1500000000LL, true, false},
    };
    for (const Case& c : cases) {
        ProfileWorld world;
        LaunchOptions o;
        o.model = c.model;
        o.ram = c.ram;
        if (c.tablet) {
            o.width = 1200;
            o.height = 1600;
        }
        auto launch = world.open(o);
        // Nothing is barred until the switches are first asked for.
        EXPECT_FALSE(Config::isDisableDevice());
        LogCapture log;
        Config::getConfigData();
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.ram) + (c.tablet ? " tablet" : " phone"));
        EXPECT_TRUE(log.contains("Config.doLogic"));
        EXPECT_EQ(Config::isDisableDevice(), c.barred);
        EXPECT_EQ(AdManager::initRequested(), !c.barred);
    }
}

TEST(Config, TheSwitchesAreMadeOnceWithTheirDefaultsAndDebugComesFromTheDeployment) {
    for (const char* isDebug : {"", "1"}) {
        ProfileWorld world;
        auto launch = world.open();
        // Has to precede the first getConfigData call, which reads the setting once.
        if (*isDebug) Engine::current().settings().set("is_debug", isDebug);
        ConfigData& c = Config::getConfigData();
        EXPECT_EQ(c.isDebug, *isDebug != 0);
        EXPECT_EQ(c.PlayCount, 1);
        EXPECT_EQ(c.NuPlayCount, 2);
        EXPECT_EQ(c.MainTab, 0);
        EXPECT_EQ(c.MainTabLimit, 0);
        EXPECT_EQ(c.isCanUseIllegal, 1);
        // Written through the reference; reading 5 back below proves that the second call did not
        // build new defaults.
        c.PlayCount = 5;
        LogCapture log;
        EXPECT_EQ(Config::getConfigData().PlayCount, 5);
        EXPECT_FALSE(log.contains("Config.doLogic"));
    }
}

TEST(Config, InterstitialsFollowRunsByTheirCountAndPace) {
    struct Case {
        int playCount, nuPlayCount, finishedRuns;
        bool offered;
    };
    // An advert is offered when PlayCount is above zero, at least NuPlayCount runs are finished,
    // and the runs divide evenly by PlayCount. With 3 and 2, run 3 qualifies, run 4 does not, and
    // run 6 does again; with 3 and 5, run 3 is still too early.
    const Case cases[] = {
        {1, 2, 1, false}, {1, 2, 2, true},   {1, 2, 3, true}, {3, 2, 2, false}, {3, 2, 3, true},
        {3, 2, 4, false}, {3, 2, 6, true},   {3, 2, 9, true}, {3, 5, 3, false}, {2, 0, 0, true},
        {0, 2, 4, false}, {-2, 2, 4, false}, {1, 0, 0, true},
    };
    for (const Case& c : cases) {
        ConfigData d;
        d.PlayCount = c.playCount;
        d.NuPlayCount = c.nuPlayCount;
        EXPECT_EQ(d.isOfferInterstitialAfterRun(c.finishedRuns), c.offered)
            << c.playCount << "/" << c.nuPlayCount << " after " << c.finishedRuns;
    }
}

}  // namespace
