// Stored values the game never writes, read the one way every screen shares:
// a song's best stars clamped to 0..3 (a record that is not numbers is rebuilt
// with none), coins and diamonds kept to 0..999999 from the moment they load.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "profile/ProfileTestKit.h"
#include "rules/SongStars.h"

using namespace bw;
using namespace bw::test;

namespace {

// Seeds a new store with one odd value per case, loads the profile and checks what the shared
// readers return and whether a message was logged. The seed is written between opening the launch
// and loading, the only moment when the store exists but has not been read. A number out of range
// is pulled to the nearest bound and logged as such, while a value of the wrong form or kind falls
// back to the default without that message.
KeyValueStore& store() { return Engine::current().store(); }

using Write = std::function<void(KeyValueStore&)>;

TEST(ProfileDamage, ASongsStoredStarsReadAsTheNearestPossibleCount) {
    struct Case {
        const char* what;
        Write write;  // song 1001's record; song 1002 always holds 2 stars
        int stars;
        // True only for a number that could be read but lies outside 0..3; an unreadable record is
        // replaced before its stars are looked at.
        bool logged;
    } cases[] = {
        {"absent", [](KeyValueStore&) {}, 0, false},
        {"0", [](KeyValueStore& s) { s.setString("1001", "1001_1_0_0_0"); }, 0, false},
        {"3", [](KeyValueStore& s) { s.setString("1001", "1001_1_0_3_0"); }, 3, false},
        {"4", [](KeyValueStore& s) { s.setString("1001", "1001_1_0_4_0"); }, 3, true},
        {"-1", [](KeyValueStore& s) { s.setString("1001", "1001_1_0_-1_0"); }, 0, true},
        {"huge", [](KeyValueStore& s) { s.setString("1001", "1001_1_0_2147483647_0"); }, 3, true},
        {"not a number", [](KeyValueStore& s) { s.setString("1001", "1001_1_0_x_0"); }, 0, false},
        {"wrong kind", [](KeyValueStore& s) { s.setInt("1001", 3); }, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileWorld world;
        auto launch = world.open();
        c.write(store());
        store().setString("1002", "1002_1_0_2_0");
        LogCapture log;
        launch->loadProfile();
        ASSERT_NE(GameData::getLocalSongData(1001), nullptr);
        EXPECT_EQ(SongStars::of(*GameData::getLocalSongData(1001)), c.stars);
        // The total must use the clamped count too: a stored 4 gives 3 + 2 = 5, not 6.
        EXPECT_EQ(SongStars::total(GameData::songDataList()), c.stars + 2);
        EXPECT_EQ(log.contains("impossible star count"), c.logged);
    }
}

TEST(ProfileDamage, CoinsAndDiamondsOutsideTheirRangeLoadAsTheNearestBound) {
    struct Case {
        const char* what;
        Write write;  // the same value under "jinbi" and "zuanshi"
        int loaded;
        // A string "5000" is not converted: it loads as 0 and is not reported as out of range.
        bool logged;
    } cases[] = {
        {"absent", [](KeyValueStore&) {}, 0, false},
        {"999999", [](KeyValueStore& s) { s.setInt("jinbi", 999999), s.setInt("zuanshi", 999999); }, 999999, false},
        {"1000000", [](KeyValueStore& s) { s.setInt("jinbi", 1000000), s.setInt("zuanshi", 1000000); }, 999999, true},
        {"huge", [](KeyValueStore& s) { s.setInt("jinbi", INT_MAX), s.setInt("zuanshi", INT_MAX); }, 999999, true},
        {"-5", [](KeyValueStore& s) { s.setInt("jinbi", -5), s.setInt("zuanshi", -5); }, 0, true},
        {"wrong kind", [](KeyValueStore& s) { s.setString("jinbi", "5000"), s.setString("zuanshi", "5000"); }, 0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileWorld world;
        auto launch = world.open();
        c.write(store());
        LogCapture log;
        launch->loadProfile();
        EXPECT_EQ(GameData::getGold(), c.loaded);
        EXPECT_EQ(GameData::getDiamond(), c.loaded);
        // One message for coins and one for diamonds.
        EXPECT_EQ(log.count("is out of 0..999999"), c.logged ? 2 : 0);
        if (c.logged) {
            // The fallback of -1 is no possible balance, so a missing key cannot pass for a
            // corrected one.
            EXPECT_EQ(store().getInt("jinbi", -1), c.loaded) << "the store is put right";
            EXPECT_EQ(store().getInt("zuanshi", -1), c.loaded);
        }
        // A gain on top of a clamped balance stays within the range.
        GameData::changeGold(10, "test");
        // From 999999 a gain of 10 stays at 999999; from 0 it gives 10. The sum here cannot
        // overflow, since the loaded value is already clamped.
        EXPECT_EQ(GameData::getGold(), std::min(c.loaded + 10, GameData::maxCurrency));
    }
}

}  // namespace
