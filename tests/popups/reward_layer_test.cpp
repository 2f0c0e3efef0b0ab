// The settlement's gift pop-up: tutorial gifts granted at once, the battle-pass
// car offered for a video, the refusal remembered, each exactly once.
#include "config/CarEntity.h"
#include "config/PaintEntity.h"
#include "hud/GameLoadLayer.h"
#include "pass/PassGiveCarLayer.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "popups/PopupFixture.h"
#include "popups/RewardLayer.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"
#include "util/LanguageManager.h"

using namespace bw;

namespace {

using Tab = Consts::CurShopShowTab;
// init takes the source as a plain int. These constants name the two real sources, and the test of
// unknown gifts passes 7 as one that is neither.
constexpr int kGuide = static_cast<int>(RewardSource::GuideGive);
constexpr int kPass = static_cast<int>(RewardSource::PassGive);

// A gift is a shop tab, an item id and a source. With the guide source the item is granted by init
// and one button closes the pop-up; with the pass source the car is only offered, to be won by a
// video or refused after a delay. A refusal goes into the stored text "giveupCars", which
// PassGiveCarLayer reads when it picks the next car.
class RewardLayerTest : public test::PopupTest {
protected:
    // Turns the tab into its number and hands over to the int overload, which exists so that tests
    // can also pass tabs outside the enum.
    RewardLayer* gift(Tab tab, int id, int source) { return gift(static_cast<int>(tab), id, source); }
    RewardLayer* gift(int tab, int id, int source) {
        RewardLayer* r = open<RewardLayer>(LayerManager::Layer::RewardLayer);
        if (r) r->init(tab, id, source);
        return r;
    }
    // Dereferences the record without a check, so the car in use must have one. The last test puts
    // an unknown car in use and does not call this.
    static const LocalCarData& usingCar() { return *GameData::getLocalCarData(GameData::getUsingCar()); }
};

TEST_F(RewardLayerTest, APaintGiftShowsItsCanInThePaintsColour) {
    const PaintData* paint = PaintEntity::getInstance().getDataById(6);
    ASSERT_NE(paint, nullptr);
    RewardLayer* r = gift(Tab::Paint, 6, kGuide);
    ASSERT_NE(r, nullptr);
    GameObject* can = r->gameObject()->find("bg/paint");
    ASSERT_NE(can, nullptr);
    EXPECT_TRUE(can->activeSelf());
    // The gift has no picture of its own in this case, so the icon object has to be switched off
    // and not merely left without a sprite.
    EXPECT_FALSE(r->img_icon->gameObject()->activeSelf()) << "the empty picture would hide the can";
    Image* wet = can->find("color")->getComponent<Image>();
    ASSERT_TRUE(wet->sprite());
    EXPECT_EQ(wet->sprite()->name, "paint_can_paint");
    // The paint layer of the can is tinted with the colour from the config row; its sprite is the
    // same for this whole check.
    EXPECT_EQ(wet->color(), paint->color());
    // Another gift on the same pop-up keeps the can hidden.
    RewardLayer* sticker = gift(Tab::Sticker, 3, kGuide);
    ASSERT_NE(sticker, nullptr);
    EXPECT_FALSE(sticker->gameObject()->find("bg/paint")->activeSelf());
}

TEST_F(RewardLayerTest, TutorialGiftsAreGrantedAtOnceAndDressTheCarInUse) {
    // Sticker 5 on the car first: the gift replaces what was on it.
    LocalCarData car = usingCar();
    car.sticker = 5;
    // usingCar gives a const reference, so the record is copied, changed and handed back as a
    // whole to be stored.
    GameData::changeLocalCarData(car);
    // Remembered before the gifts, because the last one changes the car in use. The sticker and
    // wheel must be looked for on this car, not on the new one.
    int carInUse = GameData::getUsingCar();
    struct Case {
        Tab tab;
        int id;
        const char* key;
    };
    // The car comes last on purpose of the checks below: the earlier gifts dress the car in use at
    // that moment, and car 11 then takes its place.
    const Case cases[] = {
        {Tab::Sticker, 3, "new_sticker_unlocked"},
        {Tab::Wheel, 2, "new_wheel_unlocked"},
        {Tab::Paint, 6, "new_color_unlocked"},
        {Tab::Car, 11, "new_car_unlocked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        RewardLayer* r = gift(c.tab, c.id, kGuide);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->text_desc->text(), LanguageManager::getValueByKey(c.key));
        EXPECT_TRUE(shown(r->btn_get));
        // A tutorial gift costs nothing and cannot be refused, so neither the video button nor the
        // refusal may be visible.
        EXPECT_FALSE(shown(r->btn_ad_get));
        EXPECT_FALSE(shown(r->btn_noThanks));
        r->btn_get->click();
        fx.frames(1);
        EXPECT_EQ(RewardLayer::s_instance(), nullptr);
    }
    EXPECT_TRUE(GameData::getLocalStickerData(3)->isUnlock);
    EXPECT_TRUE(GameData::getLocalWheelData(2)->isUnlock);
    EXPECT_TRUE(GameData::getLocalPaintData(6)->isUnlock);
    // Sticker 5 was put on at the start, so 3 here proves that the gift replaced it and was not
    // just unlocked.
    EXPECT_EQ(GameData::getLocalCarData(carInUse)->sticker, 3);
    EXPECT_EQ(GameData::getLocalCarData(carInUse)->wheel, 2);
    EXPECT_TRUE(GameData::isUnlockCar(11));
    EXPECT_EQ(GameData::getUsingCar(), 11);
}

TEST_F(RewardLayerTest, AGiftCarShowsItsIconAtNativeSize) {
    RewardLayer* r = gift(Tab::Car, 12, kGuide);
    ASSERT_NE(r, nullptr);
    auto icon = CarEntity::getInstance().getCarIcon(12);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(r->img_icon->sprite(), icon);
    // The rectangle must take the sprite's own width and height, or cars with different
    // proportions would be stretched to the size set in the layout.
    Vec2 size = Rect::sizeOf(r->img_icon->gameObject());
    EXPECT_FLOAT_EQ(size.x, static_cast<float>(icon->w));
    EXPECT_FLOAT_EQ(size.y, static_cast<float>(icon->h));
}

TEST_F(RewardLayerTest, FirstGiftStartsTheSecondGuidedSongOnceHoweverOftenTapped) {
    while (GameData::getPlayCount() < 1) GameData::addPlayCount();
    // The play count has been raised to at least 1 above; in that state taking the gift goes
    // straight on to GameData::secondSongId instead of only closing.
    RewardLayer* r = gift(Tab::Car, 12, kGuide);
    ASSERT_NE(r, nullptr);
    LogCapture log;
    r->btn_get->click();
    // Both taps fall in the same frame. The song may be entered only once, which the count of
    // "main enterGame:" checks.
    r->btn_get->click();
    fx.frames(1);
    ASSERT_NE(GameLoadLayer::s_instance(), nullptr);
    EXPECT_EQ(GameLoadLayer::s_instance()->songID, GameData::secondSongId);
    EXPECT_EQ(log.count("main enterGame:"), 1);
}

TEST_F(RewardLayerTest, PassCarIsOnlyOfferedAndTheRefusalShowsAfterThreeSeconds) {
    LocalDataScript::setLocalData<int32_t>("passGiveCarPercent", 100);
    RewardLayer* r = gift(Tab::Car, 9, kPass);
    ASSERT_NE(r, nullptr);
    // The full 100 percent is used up as soon as the offer is shown, before the player has
    // answered, so refusing does not leave the same progress ready to be used again.
    EXPECT_EQ(storedInt("passGiveCarPercent"), 0);
    EXPECT_FALSE(GameData::isUnlockCar(9));
    EXPECT_EQ(r->text_desc->text(), LanguageManager::getValueByKey("new_car_unlocked"));
    EXPECT_EQ(r->img_icon->sprite(), CarEntity::getInstance().getCarIcon(9));
    EXPECT_TRUE(shown(r->btn_ad_get));
    EXPECT_FALSE(shown(r->btn_get));
    // The refusal is hidden at 170 frames and visible at 190. That brackets 180 frames, which is
    // three seconds at 60 frames a second.
    fx.frames(170);
    EXPECT_FALSE(shown(r->btn_noThanks));
    fx.frames(20);
    ASSERT_TRUE(shown(r->btn_noThanks));
    // It fades in instead of appearing at once: at 190 frames it is still partly transparent, and
    // 40 frames later both its text and its child image must be fully opaque.
    EXPECT_LT(r->btn_noThanks->gameObject()->getComponent<Text>()->alpha(), 1.0f);
    fx.frames(40);
    EXPECT_FLOAT_EQ(r->btn_noThanks->gameObject()->getComponent<Text>()->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(r->btn_noThanks->gameObject()->child(0)->getComponent<Image>()->alpha(), 1.0f);
}

TEST_F(RewardLayerTest, WithoutAVideoThePassCarStaysLockedAndThePopupStays) {
    noVideos();
    RewardLayer* r = gift(Tab::Car, 9, kPass);
    ASSERT_NE(r, nullptr);
    LogCapture log;
    r->btn_ad_get->click();
    fx.frames(2);
    EXPECT_TRUE(log.contains("toast: " + LanguageManager::getValueByKey("no_ad")));
    // With no video the tap only shows the toast. The same instance must still be open, so the
    // player can try again or refuse.
    EXPECT_EQ(RewardLayer::s_instance(), r);
    EXPECT_FALSE(GameData::isUnlockCar(9));
}

TEST_F(RewardLayerTest, AWatchedVideoGivesThePassCarOnceAndClosesAClosedOneGivesNothing) {
    ASSERT_TRUE(videoReady());
    RewardLayer* r = gift(Tab::Car, 9, kPass);
    ASSERT_NE(r, nullptr);
    r->btn_ad_get->click();
    finishVideo(false);
    ASSERT_EQ(RewardLayer::s_instance(), r) << "a video closed early leaves the offer open";
    EXPECT_FALSE(GameData::isUnlockCar(9));
    ASSERT_TRUE(videoReady());
    LogCapture log;
    r->btn_ad_get->click();
    r->btn_ad_get->click();  // a second tap in the same frame asks for no second video
    // Two requests in all: one for the video that was closed early and one for the double tap. A
    // request for each tap would make three.
    EXPECT_EQ(fx.countSent("param:ad_reward_click{placement=rewardpage"), 2);
    finishVideo(true);
    EXPECT_EQ(RewardLayer::s_instance(), nullptr);
    EXPECT_TRUE(GameData::isUnlockCar(9));
    // Winning the car also puts it in use, as with the car given by the tutorial.
    EXPECT_EQ(GameData::getUsingCar(), 9);
    EXPECT_EQ(log.count("RewardLayer.onClickAdGet: car 9 won"), 1);
    EXPECT_EQ(storedText("giveupCars"), "");
}

TEST_F(RewardLayerTest, EachRefusalIsRememberedOnceAndThatCarIsNotOfferedAgain) {
    for (int car : {9, 10}) {
        RewardLayer* r = gift(Tab::Car, car, kPass);
        ASSERT_NE(r, nullptr);
        // 200 frames take the test past the three-second delay, so the refusal button is there to
        // be tapped.
        fx.frames(200);
        r->btn_noThanks->click();
        r->btn_noThanks->click();  // a second tap in the same frame
        fx.frames(1);
        EXPECT_EQ(RewardLayer::s_instance(), nullptr);
        EXPECT_FALSE(GameData::isUnlockCar(car));
    }
    // Each id is followed by an underscore and new ones are added at the end. If the double tap
    // counted twice, the text would be "9_9_10_10_".
    EXPECT_EQ(storedText("giveupCars"), "9_10_");
    // The picker has to skip both refused cars, not just the latest one. The test does not fix
    // which car comes next, since that depends on the config.
    int next = PassGiveCarLayer::getNextRewardCar();
    EXPECT_NE(next, 9);
    EXPECT_NE(next, 10);
}

TEST_F(RewardLayerTest, ARefusalOverAnUnreadableListStillKeepsThatCarFromBeingOffered) {
    struct Case {
        const char* what;
        void (*store)();
        bool logged;  // the unreadable parts are reported
    };
    // Cut at the underscores, the text gives a word, an empty part, a negative id and a number far
    // above the 32-bit limit of 2147483647. The second row stores an int under a key that is
    // otherwise read as text.
    const Case cases[] = {
        {"garbage text", [] { LocalDataScript::setLocalData<std::string>("giveupCars", "x__-3_99999999999_"); }, true},
        {"a number", [] { LocalDataScript::setLocalData<int32_t>("giveupCars", 7); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.store();
        RewardLayer* r = gift(Tab::Car, 2, kPass);
        ASSERT_NE(r, nullptr);
        fx.frames(200);
        r->btn_noThanks->click();
        fx.frames(1);
        // Capturing starts after the refusal, so only what getNextRewardCar reports while reading
        // the list counts. The bad text is still there to be reported; the number is not expected
        // to leave anything to report.
        LogCapture log;
        EXPECT_NE(PassGiveCarLayer::getNextRewardCar(), 2);
        EXPECT_EQ(log.contains("giveupCars="), c.logged);
        EXPECT_FALSE(GameData::isUnlockCar(2));
    }
}

TEST_F(RewardLayerTest, AGiftOfNoKnownItemGrantsNothingAndStillLetsThePlayerOn) {
    struct Case {
        int tab, id, source;
    };
    // The rows cover unknown tabs (9 and 0), an id without an item under both sources, an unknown
    // source (7) and a negative id. In {1, 3, 7} the source alone makes the gift invalid.
    const Case cases[] = {{9, 3, kGuide},  {0, 3, kGuide}, {1, 999, kGuide},
                          {1, 999, kPass}, {1, 3, 7},      {3, -1, kGuide}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tab) + "/" + std::to_string(c.id) + "/" + std::to_string(c.source));
        int carBefore = GameData::getUsingCar();
        LogCapture log;
        RewardLayer* r = gift(c.tab, c.id, c.source);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(log.contains("RewardLayer.init: no such gift"));
        EXPECT_EQ(GameData::getUsingCar(), carBefore);
        EXPECT_FALSE(GameData::isUnlockCar(3));
        // The plain button is shown even for the row with the pass source, which would normally
        // offer a video. Without it the player would have no way past the pop-up.
        ASSERT_TRUE(shown(r->btn_get));
        r->btn_get->click();
        fx.frames(1);
        EXPECT_EQ(RewardLayer::s_instance(), nullptr);
    }
    // Closing an invalid pass gift is not a refusal, so no id may end up in the list.
    EXPECT_EQ(storedText("giveupCars"), "");
}

TEST_F(RewardLayerTest, AStickerGiftWithNoRecordForTheCarInUseIsStillUnlocked) {
    // Car 999 has no record to put the sticker on. Unlocking must not depend on dressing the car:
    // it succeeds in init, with no button pressed, and the log names the car that was skipped.
    GameData::changeUsingCar(999);
    LogCapture log;
    RewardLayer* r = gift(Tab::Sticker, 3, kGuide);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(GameData::getLocalStickerData(3)->isUnlock);
    EXPECT_TRUE(log.contains("no record of car 999"));
}

}  // namespace
