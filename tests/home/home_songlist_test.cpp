// The song list: filling one row at a time, the three song types, unlocking
// a song with coins or a video, favourites and the preview buttons.
#include <gtest/gtest.h>

#include <cstdlib>

#include "HomeFixture.h"
#include "audio/BgmUtil.h"
#include "config/RecommendSongEntity.h"
#include "config/SongListEntity.h"
#include "hud/GameLoadLayer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "popups/GoldNotEnoughLayer.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"

using namespace bw;
using bw::test::HomeFixture;
using bw::test::TestGameOptions;

namespace {

// Null until the song's row has been added, so callers wait for the list to fill first.
GameObject* row(MainLayerScript& h, int songId) { return h.findSongRow(songId); }

bool shown(GameObject* item, const char* child) { return item->find(child)->activeSelf(); }

void click(GameObject* item, const char* child) { item->find(child)->getComponent<Button>()->click(); }

// Rows are named after their song id. The order is kept, so comparing with fx.rowNames() checks
// the sequence too.
std::vector<std::string> idsOf(const std::vector<int>& ids) {
    std::vector<std::string> out;
    for (int id : ids) out.push_back(std::to_string(id));
    return out;
}

// At 100 frames a second a frame lasts 10 ms, a third of the 30 ms between two rows. That is fine
// enough to see the rows arrive singly.
TestGameOptions at100fps() {
    TestGameOptions o;
    o.fps = 100;
    return o;
}

}  // namespace

TEST(HomeSongList, RowsArriveOneEvery30MillisecondsBehindTheBlocker) {
    HomeFixture fx(HomeFixture::choseFirstCar, at100fps());
    // The fill that starts with the home screen has to end first, so that the count below covers
    // just the list requested next.
    ASSERT_TRUE(fx.waitListFilled());
    MainLayerScript& h = fx.home();
    h.showTabSongType(0);
    fx.frames(1);  // the old rows go at the end of the frame
    EXPECT_TRUE(h.blockTouch->activeSelf());
    const auto& catalogue = SongListEntity::getInstance().dataList;
    size_t previous = fx.rowNames().size();
    EXPECT_EQ(previous, 0u);
    // Starts at 1 because one frame has already passed since the new list was requested.
    int frames = 1;
    // The limit of 200 frames, two seconds here, ends the loop if rows stop coming; the comparison
    // after it then reports the incomplete list.
    while (previous < catalogue.size() && frames < 200) {
        fx.frames(1);
        ++frames;
        size_t now = fx.rowNames().size();
        ASSERT_LE(now, previous + 1) << "never two rows in one step";
        // Row k is in place once k * 0.03 s have passed (one 10 ms step of slack).
        EXPECT_NEAR(static_cast<double>(now), frames * 0.01 / MainLayerScript::kAddSongInterval, 1.0);
        // The frame that brings the last row is left out, since the blocker may go from then on.
        if (now < catalogue.size()) EXPECT_TRUE(h.blockTouch->activeSelf());
        previous = now;
    }
    std::vector<std::string> expected;
    for (const SongListData& s : catalogue) expected.push_back(std::to_string(s.song_id));
    EXPECT_EQ(fx.rowNames(), expected);
    // Forty milliseconds cover one more interval of 30 ms after the last row, by which time the
    // blocker must be gone and the preview started.
    fx.frames(4);
    EXPECT_FALSE(h.blockTouch->activeSelf());
    EXPECT_EQ(BgmUtil::s_instance()->curPlaySongId, MainLayerScript::kDefaultTryListenSong)
        << "the stored preview starts";
    EXPECT_TRUE(shown(row(h, 1004), "btn_tryListenPause"));
    EXPECT_FALSE(shown(row(h, 1001), "btn_tryListenPause"));
}

TEST(HomeSongList, SongTypesChooseTheirRowsAndANewListReplacesOneBeingFilled) {
    HomeFixture fx([](KeyValueStore& s) {
        HomeFixture::choseFirstCar(s);
        s.setString("1012", "1012_1_1_2_900");  // liked
    });
    MainLayerScript& h = fx.home();
    // Five frames are about 83 ms at the usual rate, time for two or three rows at most. The next
    // click therefore interrupts a list that is still growing, and none of its rows may turn up
    // among the hot songs.
    fx.frames(5);  // the first list is still filling
    h.onClickHot();
    ASSERT_TRUE(fx.waitListFilled());
    EXPECT_EQ(fx.rowNames(), idsOf(RecommendSongEntity::getInstance().getHotList()));
    h.onClickFavorites();
    ASSERT_TRUE(fx.waitListFilled());
    EXPECT_EQ(fx.rowNames(), idsOf({1012}));
    // No song type has the number 7: the list stays empty, yet the fill must still count as
    // finished or the wait would fail.
    h.showTabSongType(7);
    ASSERT_TRUE(fx.waitListFilled());
    EXPECT_TRUE(fx.rowNames().empty());
}

TEST(HomeSongList, BuyingWithExactCoinsUnlocksAndStartsTheSong) {
    HomeFixture fx(HomeFixture::choseFirstCar);
    ASSERT_TRUE(fx.waitListFilled());
    MainLayerScript& h = fx.home();
    GameObject* item = row(h, 1005);  // 600 coins or a video
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(shown(item, "btn_buy_gold"));
    EXPECT_TRUE(shown(item, "btn_buy_ad"));
    EXPECT_FALSE(shown(item, "btn_play"));
    GameData::changeGold(600 - GameData::getGold(), "test");
    // The row kept in item is still used after the purchase, so its buttons have to be switched in
    // place and not by building a new row.
    click(item, "btn_buy_gold");
    EXPECT_EQ(GameData::getGold(), 0);
    EXPECT_EQ(GameData::getLocalSongData(1005)->isUnlock, 1);
    EXPECT_TRUE(shown(item, "btn_play"));
    EXPECT_FALSE(shown(item, "btn_buy_gold"));
    EXPECT_NE(GameLoadLayer::s_instance(), nullptr) << "a bought song starts at once";
}

TEST(HomeSongList, ShortOfCoinsNothingIsSpentAndTheVideoPopUpOnlyWhereAVideoUnlocks) {
    struct Case {
        int song;
        int price;
        bool popUp;
    } cases[] = {{1005, 600, true}, {1006, 400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        // A new home screen for each song, so the pop-up from the first case is gone and the toast
        // count starts again; hence one toast here.
        HomeFixture fx(HomeFixture::choseFirstCar);
        ASSERT_TRUE(fx.waitListFilled());
        GameData::changeGold(c.price - 1 - GameData::getGold(), "test");
        click(row(fx.home(), c.song), "btn_buy_gold");
        EXPECT_EQ(GameData::getGold(), c.price - 1);
        EXPECT_EQ(GameData::getLocalSongData(c.song)->isUnlock, 0);
        EXPECT_EQ(GameLoadLayer::s_instance(), nullptr);
        EXPECT_EQ(GoldNotEnoughLayer::s_instance() != nullptr, c.popUp);
        EXPECT_EQ(fx.logged("toast: Not enough coins!"), 1);
    }
}

TEST(HomeSongList, ACoinOnlySongShowsItsCoinButtonWhereTheVideoButtonWouldBe) {
    HomeFixture fx(HomeFixture::choseFirstCar);
    ASSERT_TRUE(fx.waitListFilled());
    GameObject* item = row(fx.home(), 1006);
    EXPECT_TRUE(shown(item, "btn_buy_gold"));
    EXPECT_FALSE(shown(item, "btn_buy_ad"));
    EXPECT_FALSE(shown(item, "btn_aixin"));
    // A song without a video hides the advert button, and the coin button moves to exactly its
    // position. Both are compared in local coordinates.
    Vec3 gold = item->find("btn_buy_gold")->transform().localPosition();
    Vec3 ad = item->find("btn_buy_ad")->transform().localPosition();
    EXPECT_FLOAT_EQ(gold.x, ad.x);
    EXPECT_FLOAT_EQ(gold.y, ad.y);
}

TEST(HomeSongList, WithoutAVideoTheAdvertUnlockToastsAndKeepsTheSongLocked) {
    // Set before the fixture is built and removed right after, so the value is there while the
    // game starts up and does not carry over into other tests.
    setenv("BEATWAY_AD_FILL_RATE", "0", 1);
    HomeFixture fx(HomeFixture::choseFirstCar);
    unsetenv("BEATWAY_AD_FILL_RATE");
    ASSERT_TRUE(fx.waitListFilled());
    fx.frames(120);
    click(row(fx.home(), 1005), "btn_buy_ad");
    fx.frames(5);
    EXPECT_EQ(fx.logged("toast: No video available right now. Try again later."), 1);
    EXPECT_EQ(GameData::getLocalSongData(1005)->isUnlock, 0);
    EXPECT_EQ(GameLoadLayer::s_instance(), nullptr);
}

TEST(HomeSongList, LikingLogsOncePerLikeAndUnlikingLogsNothing) {
    HomeFixture fx(HomeFixture::choseFirstCar);
    ASSERT_TRUE(fx.waitListFilled());
    GameObject* item = row(fx.home(), 1001);
    click(item, "btn_aixin");
    EXPECT_EQ(GameData::getLocalSongData(1001)->isLike, 1);
    click(item, "btn_aixin");
    EXPECT_EQ(GameData::getLocalSongData(1001)->isLike, 0);
    // The third click likes the song again, so like, unlike, like must give two events and not
    // three.
    click(item, "btn_aixin");
    EXPECT_EQ(fx.countSent("param:click_collect{songname=Neon Undertow}"), 2);
}

TEST(HomeSongList, AFreeSongPlaysEvenWhenItsRecordSaysLocked) {
    HomeFixture fx([](KeyValueStore& s) {
        HomeFixture::choseFirstCar(s);
        // The song is free, so the play button must follow from its price in the catalogue and not
        // from the locked state stored here.
        s.setString("1002", "1002_0_0_0_0");
    });
    ASSERT_TRUE(fx.waitListFilled());
    GameObject* item = row(fx.home(), 1002);
    EXPECT_TRUE(shown(item, "btn_play"));
    EXPECT_FALSE(shown(item, "btn_buy_gold"));
    click(item, "btn_play");
    EXPECT_NE(GameLoadLayer::s_instance(), nullptr);
}

TEST(HomeSongList, ARefusedPreviewChangesNothing) {
    HomeFixture fx(HomeFixture::choseFirstCar);
    ASSERT_TRUE(fx.waitListFilled());
    MainLayerScript& h = fx.home();
    h.onClickTryListen(1002);
    ASSERT_EQ(LocalDataScript::getLocalData<int32_t>("tryListenSong", 0), 1002);
    // No song has this id, so the request is turned down: the stored choice and the pause button
    // on row 1002 stay as the accepted preview left them.
    h.onClickTryListen(777777);
    EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("tryListenSong", 0), 1002);
    EXPECT_TRUE(shown(row(h, 1002), "btn_tryListenPause"));
    h.onClickTryListenPause(1002);
    EXPECT_FALSE(shown(row(h, 1002), "btn_tryListenPause"));
    // The recommended song's card has preview buttons too, and after the pause it must offer
    // listening again just like the row.
    EXPECT_TRUE(shown(h.recommendSong.get(), "btn_tryListen"));
}
