// The featured song, the settlement list and the hot list over a catalogue
// of five songs whose lock states each case chooses.
#include <gtest/gtest.h>

#include <set>

#include "config/RecommendSongEntity.h"
#include "profile/ProfileTestKit.h"

using namespace bw;
using namespace bw::test;

namespace {

// The cases fill this by position, so the field order is part of every table below. Leaving out
// the last value allows withheld songs.
struct Catalogue {
    std::set<int> locked;  // of songs 1..5; song 3 is withheld
    const char* songs_0;
    const char* songs_1;
    const char* songs_2;
    int canUseIllegal = 1;
};

// Writes both tables before the world opens and returns the launch, which each test holds while it
// queries the singletons.
std::unique_ptr<Launch> openWith(ProfileWorld& world, const Catalogue& s) {
    json songs = json::array();
    for (int id = 1; id <= 5; ++id)
        songs.push_back({{"song_id", id},
                         {"unlocktype", s.locked.count(id) ? "0&100&0&0" : "1&0&0&0"},
                         {"isIllegal", id == 3 ? 1 : 0}});
    world.writeTable("songlist_uitest", songs);
    // The second row names song 1 in every string, so an answer taken from the wrong row would
    // show up in the expected values.
    world.writeTable("recommendSong",
                     json::array(
                         {{{"language", "US"}, {"songs_0", s.songs_0}, {"songs_1", s.songs_1}, {"songs_2", s.songs_2}},
                          {{"songs_0", "1"}, {"songs_1", "1"}, {"songs_2", "1"}}}));
    auto launch = world.open();
    // Set between open and loadProfile so that the profile is loaded under the case's own flag.
    Config::getConfigData().isCanUseIllegal = s.canUseIllegal;
    launch->loadProfile();
    return launch;
}

// Keeps order and duplicates, so a comparison of the result checks both.
std::vector<int> ids(const std::vector<SongListData>& rows) {
    std::vector<int> out;
    for (const auto& r : rows) out.push_back(r.song_id);
    return out;
}

TEST(RecommendSong, TheFeaturedSongFollowsItsOrderOfPreference) {
    struct Case {
        const char* name;
        Catalogue setup;
        int expected;
    };
    // In the first case 5 is unlocked, so 4 wins, ahead of the locked 2 in the later string. In
    // the third, 1 and 4 are unlocked and 2 comes before 5 in the catalogue. Song 99 is not in the
    // catalogue, yet it is returned when withheld songs are allowed. In the last case the
    // unreadable piece gives song 1 even though song 2 is locked.
    const Case cases[] = {
        {"first locked recommended", {{2, 4}, "5_4", "2", ""}, 4},
        {"recommended from every string", {{2}, "1", "", "2"}, 2},
        {"else first locked other song", {{5, 2}, "1_4", "", ""}, 2},
        {"else the one entry of songs_1", {{}, "1", "4", "2"}, 4},
        {"else the first song", {{}, "1", "", "2"}, 1},
        {"withheld entry of songs_1 allowed", {{}, "", "99", "", 1}, 99},
        {"withheld entry of songs_1 refused", {{}, "", "99", "", 0}, 1},
        {"unreadable recommendations", {{2}, "1_a", "", ""}, 1},
    };
    for (const Case& c : cases) {
        ProfileWorld world;
        auto launch = openWith(world, c.setup);
        EXPECT_EQ(RecommendSongEntity::getInstance().getMainRecommendSong(), c.expected) << c.name;
    }
}

TEST(RecommendSong, WithEverySongUnlockedTheFeaturedSongIsARandomEntryOfSongs1) {
    ProfileWorld world;
    auto launch = openWith(world, {{}, "1_2", "4__5", "2"});
    std::set<int> seen;
    // With two equally likely entries, 200 draws practically cannot miss one. The exact set also
    // shows that the empty piece in "4__5" adds nothing and that the other two strings are not
    // drawn from.
    for (int i = 0; i < 200; ++i) seen.insert(RecommendSongEntity::getInstance().getMainRecommendSong());
    EXPECT_EQ(seen, (std::set<int>{4, 5}));
}

TEST(RecommendSong, TheSettlementListPutsLockedBeforeUnlockedAndRecommendedBeforeOthers) {
    struct Case {
        const char* name;
        Catalogue setup;
        std::vector<int> expected;
    };
    // The first case reads as locked recommended 2, locked other 3, unlocked recommended 4 and 4,
    // then the rest, 1 and 5. An unknown or unreadable entry that gives the whole catalogue also
    // gives up the grouping, so locked song 2 stays behind song 1.
    const Case cases[] = {
        {"grouped, a song in two strings twice", {{2, 3}, "4", "2", "4"}, {2, 3, 4, 4, 1, 5}},
        {"every song unlocked", {{}, "5", "", ""}, {5, 1, 2, 3, 4}},
        {"withheld song dropped", {{2}, "3_1", "", "", 0}, {2, 1, 4, 5}},
        {"unknown song when allowed: whole catalogue", {{2}, "99_4", "", ""}, {1, 2, 3, 4, 5}},
        {"unknown song when refused: dropped", {{2}, "99_4", "", "", 0}, {2, 4, 1, 5}},
        {"unreadable: whole catalogue", {{2}, "4", "x", ""}, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        ProfileWorld world;
        auto launch = openWith(world, c.setup);
        EXPECT_EQ(ids(RecommendSongEntity::getInstance().getGameResultSongList()), c.expected) << c.name;
    }
}

TEST(RecommendSong, TheHotListKeepsCatalogueSongsInOrderAndIsEmptyWhenUnreadable) {
    {
        ProfileWorld world;
        auto launch = openWith(world, {{}, "", "", "5__2_99_5"});
        // The empty piece and the unknown 99 are skipped, while the repeated 5 stays.
        EXPECT_EQ(RecommendSongEntity::getInstance().getHotList(), (std::vector<int>{5, 2, 5}));
        EXPECT_TRUE(RecommendSongEntity::isRecommendSong({5, 2}, 2));
        EXPECT_FALSE(RecommendSongEntity::isRecommendSong({5, 2}, 3));
    }
    ProfileWorld world;
    // One bad piece empties the whole list; the readable 5 is not kept.
    auto launch = openWith(world, {{}, "", "", "5_2x"});
    EXPECT_TRUE(RecommendSongEntity::getInstance().getHotList().empty());
}

TEST(RecommendSong, WithoutARecommendationRowOnlyTheCatalogueCounts) {
    ProfileWorld world;
    auto launch = openWith(world, {{4}, "", "", ""});
    // Replaced only after the profile has loaded, so init has to read the table again for the
    // missing row to take effect.
    world.writeTable("recommendSong", json::array());
    RecommendSongEntity::getInstance().init();
    EXPECT_EQ(RecommendSongEntity::getInstance().getData(), nullptr);
    EXPECT_EQ(RecommendSongEntity::getInstance().getMainRecommendSong(), 4);
    EXPECT_EQ(ids(RecommendSongEntity::getInstance().getGameResultSongList()), (std::vector<int>{4, 1, 2, 3, 5}));
    EXPECT_TRUE(RecommendSongEntity::getInstance().getHotList().empty());
}

}  // namespace
