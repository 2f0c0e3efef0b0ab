// The pre-game car setup: tap to play, the presses that do not start the run,
// the garage that opens by itself, and what a tap on a list item equips.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "config/CarEntity.h"
#include "config/PaintEntity.h"
#include "config/StickerEntity.h"
#include "frame/LayerManager.h"
#include "gameplay/CarScript.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "popups/GoldNotEnoughLayer.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"
#include "rules/SongStars.h"
#include "setup/GameSetCarLayer.h"
#include "support/ScreenFixture.h"

using namespace bw;
using bw::test::centreOf;
using bw::test::ScreenFixture;
using Tab = Consts::CurShopShowTab;

namespace {

// Stored count of runs started without opening the garage. Such a start raises it by one; a screen
// that finds 2 opens the garage by itself and sets the count back to 0.
const std::string kSkipKey = "weidianjixuanche";

// Holds a level waiting in the Ready state with its HUD, which is what the setup screen needs
// around it. The tests open the screen over it, tap or call its handlers, and then compare three
// things that may differ: the profile, the car on the stand and the events sent.
class SetCarTest : public ::testing::Test {
protected:
    void SetUp() override {
        level = fx.bareLevel(100, "Night Drive");
        level->gameState = Consts::GameState::Ready;
        // The song whose record the star tests change.
        level->songID = 1001;
        hud = fx.openHud();
        ASSERT_NE(hud, nullptr);
    }
    // By the time this returns, a garage that opens by itself has done so; the third-run test
    // reads its state straight away.
    GameSetCarLayer* open() {
        Ref<GameObject> obj(LayerManager::showLayer(LayerManager::Layer::GameSetCarLayer, false));
        fx.frames(1);  // its first frame
        return obj ? obj->getComponent<GameSetCarLayer>() : nullptr;
    }
    // Reads the car standing in the level, which can be a previewed one and so differ from
    // GameData::getUsingCar(). Gives -1 when there is no car or it has no CarScript.
    int runCarId() const {
        GameObject* car = level->obj_car.get();
        CarScript* c = car ? car->getComponentInChildren<CarScript>(true) : nullptr;
        return c ? c->carId : -1;
    }
    // Items are named by their id. A rebuilt list still holds its old items until the frame ends,
    // so destroyed ones are skipped; otherwise an old item with the same id could be found first.
    static GameObject* item(const Ref<GameObject>& content, int id) {
        for (int i = 0; i < content->childCount(); ++i)
            if (!content->child(i)->isDestroyed() && content->child(i)->name() == std::to_string(id))
                return content->child(i);
        return nullptr;
    }
    // Gives the ids in list order. Comparing the result with a list of one id proves both that
    // this item is selected and that no other is. The names must be numbers, since std::stoi
    // throws on anything else.
    static std::vector<int> choiceShownOn(const Ref<GameObject>& content) {
        std::vector<int> ids;
        for (int i = 0; i < content->childCount(); ++i) {
            GameObject* it = content->child(i);
            if (!it->isDestroyed() && it->find("choice")->activeSelf()) ids.push_back(std::stoi(it->name()));
        }
        return ids;
    }
    static void unlockCar(int id) {
        // Works on a copy, so nothing changes until it is handed back. The id must have a record,
        // because the pointer is used unchecked.
        LocalCarData c = *GameData::getLocalCarData(id);
        c.isUnlock = 1;
        GameData::changeLocalCarData(c);
    }

    ScreenFixture fx;
    GameLayer* level = nullptr;
    GameUILayer* hud = nullptr;
};

// The hint is a finger that slides to and fro over a ring that keeps pulsing out
// from its tip: growing and fading, then again, as long as the screen waits.
TEST_F(SetCarTest, TheTapHintPulsesUnderTheSlidingFinger) {
    GameSetCarLayer* s = open();
    ASSERT_NE(s, nullptr);
    GameObject* finger = s->tip->find("finger");
    ASSERT_NE(finger, nullptr);
    GameObject* ring = finger->find("pulse");
    ASSERT_NE(ring, nullptr);
    Image* img = ring->getComponent<Image>();
    ASSERT_TRUE(img && img->sprite());
    EXPECT_EQ(img->sprite()->name, "pulse_ring");
    // The lows start high and the highs start low, so that samples from the loop replace them.
    float minScale = 10, maxScale = 0, minAlpha = 1, maxAlpha = 0, minX = 1e9f, maxX = -1e9f;
    int restarts = 0;
    float last = ring->transform().localScale().x;
    // 180 samples, three seconds at 60 frames a second, long enough to see the pulse start over
    // more than once.
    for (int i = 0; i < 60 * 3; ++i) {
        fx.frames(1);
        float scale = ring->transform().localScale().x;
        // The ring grows in small steps, so a sudden drop marks a new pulse: from 1.15 to 0.65
        // counts as a restart, from 1.15 to 1.10 does not.
        if (scale < last - 0.2f) ++restarts;
        last = scale;
        minScale = std::min(minScale, scale), maxScale = std::max(maxScale, scale);
        minAlpha = std::min(minAlpha, img->color().a), maxAlpha = std::max(maxAlpha, img->color().a);
        float x = finger->transform().localPosition().x;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
    }
    EXPECT_LT(minScale, 0.7f);
    EXPECT_GT(maxScale, 1.1f);
    EXPECT_LT(minAlpha, 0.2f);
    EXPECT_GT(maxAlpha, 0.8f);
    EXPECT_GE(restarts, 2) << "the pulse ran once and stopped";
    // Reaching beyond 60 on both sides shows that the finger moves to and fro and has not stopped
    // at one end.
    EXPECT_LT(minX, -60.0f) << "the finger still slides";
    EXPECT_GT(maxX, 60.0f);
}

TEST_F(SetCarTest, ATapOutsideTheGarageStartsTheRunWithTheEquippedCar) {
    GameData::changeUsingCar(1);
    GameSetCarLayer* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(GameSetCarLayer::s_instance(), s);
    EXPECT_EQ(s->Text_name->text(), "Night Drive");
    fx.tap({0, 0});
    fx.frames(1);
    EXPECT_EQ(GameSetCarLayer::s_instance(), nullptr);
    EXPECT_FLOAT_EQ(hud->transform().localScale().x, 1.0f);
    EXPECT_EQ(runCarId(), 1);
    // The default of -1 tells a key that was never written from a stored 0. One run without the
    // garage makes it 1.
    EXPECT_EQ(LocalDataScript::getLocalData<int32_t>(kSkipKey, -1), 1);
    EXPECT_TRUE(fx.wasSent("param:enter_ingame{songname=Night Drive}"));
    EXPECT_TRUE(fx.wasSent("param:click_ingame_taptoplay{is_replay=0,songname=Night Drive}"));
    EXPECT_TRUE(fx.wasSent("user:last_song=Night Drive"));
}

TEST_F(SetCarTest, TheTopBarFollowsEveryCoinChangeAndSumsTheBestStars) {
    LocalSongData song = *GameData::getLocalSongData(1001);
    song.starNum = 2;
    GameData::changeLocalSongData(song);
    GameSetCarLayer* s = open();
    EXPECT_EQ(s->text_star->text(), "2");
    // changeGold takes a difference and not a total, so the coins held are subtracted: with 200 in
    // hand this adds 550 and leaves 750.
    GameData::changeGold(750 - GameData::getGold(), "test");
    EXPECT_EQ(s->text_jinbi->text(), "750");
    s->tapToPlay();
    // The screen has to be gone before the next coin change. If it were still registered for coin
    // changes, that call would reach a destroyed screen.
    fx.frames(1);
    GameData::changeGold(5, "test");  // the closed screen is no longer told
}

TEST_F(SetCarTest, TheTopBarReadsDamagedStarCountsAsEveryScreenDoes) {
    struct Case {
        int stored, shown;
    };
    // A stored count is read as 0 to 3 whatever the record says: 7 becomes 3 and -3 becomes 0.
    // INT_MAX would also overflow a sum that added the raw values.
    for (Case c : {Case{7, 3}, Case{-3, 0}, Case{INT_MAX, 3}}) {
        SCOPED_TRACE(c.stored);
        LocalSongData song = *GameData::getLocalSongData(1001);
        song.starNum = c.stored;
        GameData::changeLocalSongData(song);
        GameSetCarLayer* s = open();
        EXPECT_EQ(s->text_star->text(), std::to_string(c.shown));
        // The bar and the shared total must give the same number, so that screens using either one
        // agree.
        EXPECT_EQ(SongStars::total(GameData::songDataList()), c.shown);
        // Destroyed directly, since playing a run is not needed here; the frame after it clears
        // the way for the next pass.
        GameObject::destroy(s->gameObject());
        fx.frames(1);
    }
}

TEST_F(SetCarTest, TutorialTapsAndReplaysAreReported) {
    struct Case {
        int playCount, replay;
        bool carButton;
        const char* expected;
    };
    // The cases must stay in rising order of playCount, because the loop below can only add plays
    // and not take them away. The first run hides the car button and sends the first tutorial
    // event, the second sends the other one, and from the third on neither is due.
    const Case cases[] = {{0, 0, false, "event:tutorial_taptostart_1"},
                          {1, 1, true, "param:tutorial_taptostart_2{songname=Night Drive}"},
                          {2, 1, true, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playCount);
        while (GameData::getPlayCount() < c.playCount) GameData::addPlayCount();
        level->is_replay = c.replay;
        const std::string click = "param:click_ingame_taptoplay{is_replay=" + std::to_string(c.replay) +
                                  ",songname=Night Drive}";
        // The fixture keeps the events of earlier passes, and the last two cases send the same
        // click text, so counts are compared before and after the tap.
        int clicks = fx.countSent(click);
        int before1 = fx.countSent("event:tutorial_taptostart_1"),
            before2 = fx.countSent("param:tutorial_taptostart_2");
        GameSetCarLayer* s = open();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->btn_car->gameObject()->activeSelf(), c.carButton);
        s->tapToPlay();
        fx.frames(1);
        EXPECT_EQ(fx.countSent(click), clicks + 1);
        int after1 = fx.countSent("event:tutorial_taptostart_1"), after2 = fx.countSent("param:tutorial_taptostart_2");
        // Adds the rises of both tutorial events, so a pass that sent the right one and the other
        // as well gives 2 and fails.
        EXPECT_EQ(after1 - before1 + after2 - before2, c.expected ? 1 : 0);
        if (c.expected) {
            EXPECT_TRUE(fx.wasSent(c.expected));
        }
    }
}

TEST_F(SetCarTest, PressesOnTheGarageControlsDoNotStartTheRun) {
    GameSetCarLayer* s = open();
    ASSERT_NE(s, nullptr);
    // Both points are measured once, with the garage closed, and the list point is tapped again
    // later in both states.
    Vec2 onTabs = centreOf(s->tabs.get());
    Vec2 onList = centreOf(s->bottomRect.get());
    ASSERT_FALSE(s->tabs->activeSelf());
    fx.tap(onTabs + Vec2{200, 0});  // the bar's hidden rectangle, beside the car button
    fx.frames(1);
    EXPECT_EQ(GameSetCarLayer::s_instance(), s);

    // From here to onClickCloseTab the garage stays open, which is what makes the list area refuse
    // the tap.
    s->onClickSetCar();
    fx.tap(onList);
    fx.frames(1);
    EXPECT_EQ(GameSetCarLayer::s_instance(), s) << "the list area is the garage's while it is open";

    GameObject* pop = LayerManager::showLayer(LayerManager::Layer::GoldNotEnoughLayer, true);
    ASSERT_NE(pop, nullptr);
    // The same point starts the run in the test with a closed garage and no pop-up.
    fx.tap({0, 0});
    fx.frames(1);
    EXPECT_EQ(GameSetCarLayer::s_instance(), s) << "nothing starts under the not-enough-coins pop-up";
    pop->getComponent<GoldNotEnoughLayer>()->onClickClose();
    fx.frames(1);

    // The tap that follows uses the list point that was refused above; now it must start the run,
    // so the refusal hangs on the garage being open and not on the place.
    s->onClickCloseTab();
    fx.tap(onList);
    fx.frames(1);
    EXPECT_EQ(GameSetCarLayer::s_instance(), nullptr) << "with the garage closed the list area is just screen";
}

TEST_F(SetCarTest, TheThirdRunInARowWithoutTheGarageOpensIt) {
    // Stands for two runs already started without the garage, which makes this screen the third.
    LocalDataScript::setLocalData<int32_t>(kSkipKey, 2);
    GameSetCarLayer* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isClickChoiceCar);
    EXPECT_TRUE(s->tabs->activeSelf());
    EXPECT_TRUE(s->list_bg->activeSelf());
    EXPECT_FALSE(s->tip->activeSelf());
    EXPECT_EQ(s->curShowTab, Tab::Car);
    EXPECT_EQ(LocalDataScript::getLocalData<int32_t>(kSkipKey, -1), 0);
    EXPECT_TRUE(fx.wasSent("event:enter_readypage_skin"));
    // A start would normally raise the count, as from unset to 1 in the plain tap test. Here it
    // must stay at the 0 written when the garage opened.
    s->tapToPlay();
    EXPECT_EQ(LocalDataScript::getLocalData<int32_t>(kSkipKey, -1), 0) << "a run that opened the garage does not count";
}

TEST_F(SetCarTest, TheCarTabOpensOnTheBestCarStillToWinWithoutEquippingIt) {
    GameData::changeUsingCar(1);
    GameSetCarLayer* s = open();
    s->onClickSetCar();
    const CarEntity& cars = CarEntity::getInstance();
    int want = 0;
    // The first locked car in dataSortList is the one to expect. That list has an order of its
    // own, so the place in the row is looked up separately in dataList further down.
    for (const CarData& c : cars.dataSortList)
        if (!GameData::isUnlockCar(c.id)) {
            want = c.id;
            break;
        }
    ASSERT_NE(want, 0);
    EXPECT_EQ(s->curShowCarId, want);
    EXPECT_EQ(GameData::getUsingCar(), 1);
    EXPECT_EQ(runCarId(), want) << "the locked car is previewed on the run's stand";
    EXPECT_EQ(choiceShownOn(s->list_car_content), std::vector<int>{want});
    auto at = std::find_if(cars.dataList.begin(), cars.dataList.end(), [&](const CarData& c) { return c.id == want; });
    // Items stand 236 apart and the content moves left to bring the chosen one to the front: index
    // 0 gives 0 and index 3 gives -708.
    EXPECT_FLOAT_EQ(s->list_car_content->transform().localPosition().x,
                    -236.0f * static_cast<float>(at - cars.dataList.begin()));

    // Nothing was bought, so the start has to take the previewed car off the stand and put car 1
    // back.
    s->tapToPlay();
    fx.frames(1);
    EXPECT_EQ(runCarId(), 1) << "the run starts with the equipped car";
}

TEST_F(SetCarTest, WithEveryCarOwnedTheCarTabSelectsTheEquippedCar) {
    // With no locked car left there is nothing to win, so the tab must fall back to the car in
    // use. Car 5 is used because a fallback to the first car would not pass for it.
    for (const CarData& c : CarEntity::getInstance().dataList) unlockCar(c.id);
    GameData::changeUsingCar(5);
    GameSetCarLayer* s = open();
    s->onClickSetCar();
    EXPECT_EQ(s->curShowCarId, 5);
    const auto& rows = CarEntity::getInstance().dataList;
    auto at = std::find_if(rows.begin(), rows.end(), [](const CarData& c) { return c.id == 5; });
    EXPECT_FLOAT_EQ(s->list_car_content->transform().localPosition().x,
                    -236.0f * static_cast<float>(at - rows.begin()));
}

TEST_F(SetCarTest, TappingAnOwnedCarEquipsItAndALockedOneOnlyShowsIt) {
    unlockCar(3);
    GameData::changeUsingCar(1);
    GameSetCarLayer* s = open();
    s->onClickSetCar();
    s->onClickCarItem(3);
    EXPECT_EQ(GameData::getUsingCar(), 3);
    EXPECT_TRUE(s->unlockType->find("btn_equiped")->activeSelf());
    ASSERT_FALSE(GameData::isUnlockCar(4));
    s->onClickCarItem(4);
    // The profile keeps car 3 while the stand shows car 4, so a preview must not be written to the
    // record.
    EXPECT_EQ(GameData::getUsingCar(), 3);
    EXPECT_EQ(runCarId(), 4);
    EXPECT_TRUE(item(s->list_car_content, 4)->find("lock")->activeSelf());
    EXPECT_FALSE(item(s->list_car_content, 3)->find("lock")->activeSelf());
}

TEST_F(SetCarTest, ThePaintTabListsTheEquippedCarsPaintsAndEquipsOwnedOnesOnIt) {
    GameData::changeUsingCar(1);
    GameSetCarLayer* s = open();
    s->onClickSetCar();
    s->onClickTab(Tab::Paint);
    fx.frames(1);  // the previous list's items go at the end of the frame
    int want = 0;
    // Adds 1 for each paint that belongs to car 1, since a true comparison counts as 1.
    for (const PaintData& p : PaintEntity::getInstance().dataList) want += p.carId == 1;
    EXPECT_EQ(s->list_paint_content->childCount(), want);
    // The car tab may have been previewing a locked car; changing to paints must return to the
    // equipped one.
    EXPECT_EQ(s->curShowCarId, 1);
    EXPECT_EQ(choiceShownOn(s->list_paint_content), std::vector<int>{GameData::getLocalCarData(1)->paint});

    std::vector<int> lockedPaints;
    for (const PaintData& p : PaintEntity::getInstance().dataList)
        if (p.carId == 1 && GameData::getLocalPaintData(p.id)->isUnlock == 0) lockedPaints.push_back(p.id);
    // Two are needed: the first stays locked and is only looked at, the second is unlocked and
    // then equipped.
    ASSERT_GE(lockedPaints.size(), 2u);
    int before = GameData::getLocalCarData(1)->paint;
    s->onClickPaintItem(lockedPaints[0]);
    EXPECT_EQ(GameData::getLocalCarData(1)->paint, before) << "a locked paint is only shown";
    EXPECT_EQ(choiceShownOn(s->list_paint_content), std::vector<int>{lockedPaints[0]});
    LocalPaintData bought = *GameData::getLocalPaintData(lockedPaints[1]);
    bought.isUnlock = 1;
    // Written after the tab was built, so the press has to look at the current record and not at
    // what the list was made from.
    GameData::changeLocalPaintData(bought);
    s->onClickPaintItem(bought.id);
    EXPECT_EQ(GameData::getLocalCarData(1)->paint, bought.id) << "an owned paint goes on its car at once";
}

TEST_F(SetCarTest, StickersGoOnTheEquippedCarOnly) {
    unlockCar(2);
    GameData::changeUsingCar(2);
    LocalStickerData st = *GameData::getLocalStickerData(2);
    st.isUnlock = 1;
    GameData::changeLocalStickerData(st);
    // Car 1 may already wear some sticker, so the test compares with what it had and does not
    // assume none.
    int otherBefore = GameData::getLocalCarData(1)->sticker;
    GameSetCarLayer* s = open();
    // Opening the garage can put a locked car on show, yet the sticker must still go on car 2, the
    // one in use.
    s->onClickSetCar();
    s->onClickTab(Tab::Sticker);
    s->onClickStickerItem(2);
    EXPECT_EQ(GameData::getLocalCarData(2)->sticker, 2);
    EXPECT_EQ(GameData::getLocalCarData(1)->sticker, otherBefore);
    EXPECT_TRUE(s->unlockType->find("btn_equiped")->activeSelf());
}

}  // namespace
