// The settlement's recommended unlock: the song and car offers, their marks
// for the day, offers with nothing behind them, no video and the refusal.
#include "config/CarEntity.h"
#include "config/SongListEntity.h"
#include "frame/Seam.h"
#include "home/ShopLayerScript.h"
#include "hud/GameLoadLayer.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "popups/PopupFixture.h"
#include "popups/RecommendUnlockLayer.h"
#include "profile/GameData.h"
#include "util/CommonUtil.h"
#include "util/LanguageManager.h"

using namespace bw;

namespace {

// Type 1 offers a song and type 2 a car, each named by its id in the config tables. Opening an
// offer moves the stored mark for the day; accepting asks for a video, and a watched one unlocks
// the item and leads on to the song or the garage. Tests therefore check the stored mark, the
// events sent and the layer that follows.
class RecommendUnlockTest : public test::PopupTest {
protected:
    // init runs right after opening, so the mark for the day and the show event are already in
    // place when this returns. Null means the layer did not open.
    RecommendUnlockLayer* offer(int type, int id) {
        RecommendUnlockLayer* r = open<RecommendUnlockLayer>(LayerManager::Layer::RecommendUnlockLayer);
        if (r) r->init(type, id);
        return r;
    }
    // The date is part of the key, so each day has its own mark. It is built anew at each call and
    // must match the key the layer writes on that same day.
    static std::string clickToMainKey() { return "ClickToMain" + CommonUtil::getCurYearMonthDay(); }
    // Reads the label from the picture's first child, so the name has to stay the first child of
    // both the song and the car picture.
    static std::string nameOf(const Ref<Image>& img) {
        return img->gameObject()->child(0)->getComponent<Text>()->text();
    }
};

TEST_F(RecommendUnlockTest, ASongOfferShowsTheSongAndMovesTheDayToTheCarOffer) {
    const SongListData* song = SongListEntity::getInstance().getDataBySongId(1012);
    ASSERT_NE(song, nullptr);
    RecommendUnlockLayer* r = offer(1, 1012);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->text_title->text(), LanguageManager::getValueByKey("hit_song"));
    EXPECT_TRUE(r->img_icon_song->gameObject()->activeSelf());
    EXPECT_FALSE(r->img_icon_car->gameObject()->activeSelf());
    EXPECT_EQ(nameOf(r->img_icon_song), song->song_name);
    ASSERT_NE(r->img_icon_song->sprite(), nullptr);
    EXPECT_EQ(r->img_icon_song->sprite()->name, song->song_icon);
    // The mark now holds 2, the type number of the car offer, so a song offer hands over to the
    // car.
    EXPECT_EQ(storedInt(clickToMainKey()), 2);
    EXPECT_TRUE(fx.wasSent("param:show_main_hitsong{songname=" + song->song_name + "}"));
}

TEST_F(RecommendUnlockTest, ACarOfferShowsTheCarAndEndsTheDaysOffers) {
    const CarData* car = CarEntity::getInstance().getDataById(14);
    ASSERT_NE(car, nullptr);
    RecommendUnlockLayer* r = offer(2, 14);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->text_title->text(), LanguageManager::getValueByKey("hit_vehicle"));
    EXPECT_TRUE(r->img_icon_car->gameObject()->activeSelf());
    EXPECT_FALSE(r->img_icon_song->gameObject()->activeSelf());
    EXPECT_EQ(nameOf(r->img_icon_car), car->name);
    EXPECT_EQ(r->img_icon_car->sprite(), CarEntity::getInstance().getCarIcon(14));
    // 3 is one past the last offer type; the list of empty offers below shows that type 3 has
    // nothing to show.
    EXPECT_EQ(storedInt(clickToMainKey()), 3);
    EXPECT_TRUE(fx.wasSent("param:show_main_hitvehicle{item_id=1_14}"));
    EXPECT_TRUE(shown(r->btn_noThanks)) << "the player can always turn the offer down";
}

TEST_F(RecommendUnlockTest, AnOfferWithNothingBehindItClosesSilently) {
    struct Case {
        int type, id;
    };
    // The rows fail for different reasons: an unknown song, two unknown cars, and two types that
    // do not exist. 3/1012 uses a real song id, so there only the type is at fault.
    const Case cases[] = {{1, 99999}, {2, 999}, {2, 0}, {3, 1012}, {-1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.id));
        RecommendUnlockLayer* r = offer(c.type, c.id);
        ASSERT_NE(r, nullptr);
        fx.frames(1);
        EXPECT_EQ(RecommendUnlockLayer::s_instance(), nullptr);
        // The mark must stay unset, read here as -1; an offer that showed nothing would otherwise
        // use up the day's turn.
        EXPECT_EQ(storedInt(clickToMainKey()), -1);
    }
}

TEST_F(RecommendUnlockTest, WithoutAVideoNothingIsUnlockedAndThePopupStays) {
    noVideos();
    struct Case {
        int type, id;
        std::string event;
        // A function pointer lets both rows share one loop body, although songs and cars are
        // looked up in separate records.
        bool (*unlocked)(int);
    };
    const SongListData* song = SongListEntity::getInstance().getDataBySongId(1012);
    ASSERT_NE(song, nullptr);
    const Case cases[] = {
        {1, 1012, "param:click_main_adhitsong{songname=" + song->song_name + "}", GameData::isUnlockSong},
        {2, 14, "param:click_main_hitvehicle{item_id=1_14}", GameData::isUnlockCar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        RecommendUnlockLayer* r = offer(c.type, c.id);
        ASSERT_NE(r, nullptr);
        LogCapture log;
        r->btn_ad_get->click();
        fx.frames(2);
        EXPECT_TRUE(log.contains("toast: " + LanguageManager::getValueByKey("no_ad")));
        // The click is reported even though no video could be shown, so the event counts requests
        // and not rewards.
        EXPECT_TRUE(fx.wasSent(c.event));
        ASSERT_EQ(RecommendUnlockLayer::s_instance(), r);
        EXPECT_FALSE(c.unlocked(c.id));
        // Two refusals within one frame: the second must be harmless while the first is still
        // closing the layer.
        r->btn_noThanks->click();
        r->btn_noThanks->click();
        fx.frames(1);
        EXPECT_EQ(RecommendUnlockLayer::s_instance(), nullptr);
    }
}

TEST_F(RecommendUnlockTest, AWatchedVideoUnlocksTheSongAndStartsItOnce) {
    const SongListData* song = SongListEntity::getInstance().getDataBySongId(1012);
    ASSERT_NE(song, nullptr);
    ASSERT_FALSE(GameData::isUnlockSong(1012));
    RecommendUnlockLayer* r = offer(1, 1012);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(videoReady());
    // The first round ends with a video closed early, which must leave the song locked and the
    // offer open for another try.
    r->btn_ad_get->click();
    finishVideo(false);
    EXPECT_FALSE(GameData::isUnlockSong(1012));
    ASSERT_EQ(RecommendUnlockLayer::s_instance(), r);
    ASSERT_TRUE(videoReady());
    LogCapture log;
    r->btn_ad_get->click();
    // A second tap before the answer must not start the song twice; the single "main enterGame:"
    // line below checks this.
    r->btn_ad_get->click();
    finishVideo(true);
    EXPECT_TRUE(GameData::isUnlockSong(1012));
    EXPECT_EQ(RecommendUnlockLayer::s_instance(), nullptr);
    ASSERT_NE(GameLoadLayer::s_instance(), nullptr);
    EXPECT_EQ(GameLoadLayer::s_instance()->songID, 1012);
    EXPECT_EQ(log.count("main enterGame:"), 1);
    EXPECT_TRUE(fx.wasSent("param:click_recommendunlock_play{songname=" + song->song_name + "}"));
}

// A won car is driven at once and the garage opens on its paints, so the player
// sees what to dress it in; the offer is gone and asks for no second video.
TEST_F(RecommendUnlockTest, AWatchedVideoGivesTheCarDrivesItAndOpensItsPaints) {
    // Nothing in the loop closes the garage after the first car, so the second round also covers
    // winning a car when it has been opened before.
    for (int car : {14, 15}) {
        SCOPED_TRACE(car);
        ASSERT_FALSE(GameData::isUnlockCar(car));
        RecommendUnlockLayer* r = offer(2, car);
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(videoReady());
        r->btn_ad_get->click();
        // Counted after the tap, so the request for this video is already included. The count
        // staying equal 15 frames after the reward proves that no further video was asked for.
        int asked = fx.countSent("param:ad_reward_click");
        finishVideo(true);
        EXPECT_TRUE(GameData::isUnlockCar(car));
        EXPECT_EQ(GameData::getUsingCar(), car);
        ShopLayerScript* shop = ShopLayerScript::s_instance();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->curShowTab, Consts::CurShopShowTab::Paint);
        EXPECT_EQ(RecommendUnlockLayer::s_instance(), nullptr);
        fx.frames(15);
        EXPECT_EQ(fx.countSent("param:ad_reward_click"), asked);
    }
    EXPECT_FALSE(wasNotBuilt("ShopLayerScript"));
}

}  // namespace
