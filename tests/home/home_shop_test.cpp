// The garage shop on the home screen's shop tab: what each tab lists, what a
// tap previews, what the stats show, that buying never equips, and the
// showroom camera's swing in and out of the garage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HomeFixture.h"
#include "config/CarEntity.h"
#include "config/PaintEntity.h"
#include "frame/GlobalComponent.h"
#include "home/ShopLayerScript.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "profile/GameData.h"
#include "setup/UnlockRules.h"
#include "util/GarageList.h"
#include "util/LanguageManager.h"
#include "util/RotateControl.h"

using namespace bw;
using bw::test::HomeFixture;
using Tab = Consts::CurShopShowTab;

namespace {

// Car 2 owned and driven, wearing paint 5, sticker 1 and wheel 1; car 3 owned with sticker 3 and wheel 5.
void garage(KeyValueStore& s) {
    // The base profile goes in first so that the lines below override it. A car record reads id,
    // owned, paint, sticker, wheel: "3_1_9_3_5" is car 3, owned, with paint 9, sticker 3 and wheel
    // 5.
    HomeFixture::choseFirstCar(s);
    s.setInt("curUsingCar", 2);
    s.setString("car_2", "2_1_5_1_1");
    s.setString("car_3", "3_1_9_3_5");
    s.setInt("jinbi", 1000);
}

// Enters through the home screen's own handler and lets one frame pass before handing out the
// shop. The instance is dereferenced unchecked, so the fixture must have reached the home screen.
// The reference is good for as long as that fixture lives.
ShopLayerScript& openShop(HomeFixture& fx) {
    fx.home().onClickShop();
    fx.frames(1);
    return *ShopLayerScript::s_instance();
}

// Items are named after their config id, so the names in list order can be compared directly with
// ids taken from the config tables.
std::vector<std::string> itemNames(ShopLayerScript& shop, Tab tab) {
    std::vector<std::string> names;
    for (GameObject* item : GarageList::liveItems(shop.contentOf(tab))) names.push_back(item->name());
    return names;
}

// Returns every highlighted item instead of the first, so comparing with a one-element list also
// catches two highlights at once or none at all.
std::vector<std::string> chosen(ShopLayerScript& shop, Tab tab) {
    std::vector<std::string> names;
    for (GameObject* item : GarageList::liveItems(shop.contentOf(tab)))
        if (item->find("choice")->activeSelf()) names.push_back(item->name());
    return names;
}

// Clicks the button component directly, without pointer or layout. The tab's content must already
// hold an item with this id, because the result of find is used unchecked.
void tapItem(ShopLayerScript& shop, Tab tab, int id) {
    shop.contentOf(tab)->find(std::to_string(id))->getComponent<Button>()->click();
}

GameObject* area(ShopLayerScript& shop, const char* name) { return shop.unlockType->find(name); }

// Gives -1 when the model has no body node or no renderer. Paint channels lie between 0 and 1, so
// a missing body can never pass for a matching colour.
float bodyRed(HomeFixture& fx) {
    GameObject* body = fx.home().curShowCar->find("carParent/BC_Car/body");
    MeshRenderer* r = body ? body->getComponentInChildren<MeshRenderer>(true) : nullptr;
    return r ? r->color.r : -1;
}

// The config keeps channels as 0 to 255 while the renderer works in 0 to 1, so 255 becomes 1.0.
// The id must exist in the paint table.
float paintRed(int id) { return PaintEntity::getInstance().getDataById(id)->r / 255.0f; }

}  // namespace

TEST(HomeShop, OpensOnTheCarTabWithTheEquippedCarChosenAndKeepsItsCarList) {
    HomeFixture fx(garage);
    ShopLayerScript& shop = openShop(fx);
    EXPECT_EQ(shop.curShowTab, Tab::Car);
    EXPECT_TRUE(shop.panelOf(Tab::Car)->activeSelf());
    EXPECT_FALSE(shop.panelOf(Tab::Paint)->activeSelf());
    EXPECT_EQ(chosen(shop, Tab::Car), std::vector<std::string>{"2"});
    EXPECT_EQ(fx.home().curShowCarId, 2);
    EXPECT_EQ(shop.text_hp->text(), std::to_string(CarEntity::getInstance().getDataById(2)->hp));
    EXPECT_TRUE(area(shop, "btn_equiped")->activeSelf());
    // The object itself is remembered, not its name: a list rebuilt from the same config would
    // carry the same names, and only the pointer tells the two apart.
    GameObject* first = GarageList::liveItems(shop.contentOf(Tab::Car)).front();
    EXPECT_EQ(itemNames(shop, Tab::Car).size(), CarEntity::getInstance().dataList.size());

    // Back to the song list and in again: the same car list, the car in use chosen again.
    tapItem(shop, Tab::Car, 3);
    fx.home().onClickSongList(true);
    fx.home().onClickShop();
    fx.frames(1);
    EXPECT_EQ(GarageList::liveItems(shop.contentOf(Tab::Car)).front(), first) << "built once";
    EXPECT_EQ(chosen(shop, Tab::Car), std::vector<std::string>{"2"});
    EXPECT_EQ(fx.home().curShowCarId, 2);
}

TEST(HomeShop, ThePaintTabListsOnlyTheEquippedCarsPaints) {
    HomeFixture fx(garage);
    ShopLayerScript& shop = openShop(fx);
    for (int car : {2, 3}) {
        SCOPED_TRACE(car);
        // The car is changed in the profile alone and the shop is not told, so the tab has to read
        // the car in use when it is clicked. On the second pass the paint tab is already showing,
        // and clicking it again must still replace car 2's paints with car 3's.
        GameData::changeUsingCar(car);
        shop.onClickTab(Tab::Paint);
        fx.frames(1);
        // Collected in table order, so the comparison checks the order of the items as well as
        // which ones are there.
        std::vector<std::string> want;
        for (const PaintData& p : PaintEntity::getInstance().dataList)
            if (p.carId == car) want.push_back(std::to_string(p.id));
        EXPECT_EQ(itemNames(shop, Tab::Paint), want);
        EXPECT_EQ(chosen(shop, Tab::Paint),
                  std::vector<std::string>{std::to_string(GameData::getLocalCarData(car)->paint)});
    }
}

TEST(HomeShop, ALockedPaintColoursTheStandUntilAnotherTabIsShown) {
    HomeFixture fx(garage);
    ShopLayerScript& shop = openShop(fx);
    shop.onClickTab(Tab::Paint);
    fx.frames(1);
    // The test means something only if paint 7 is not owned yet; with an owned paint the coin
    // button expected below would have no reason to show.
    ASSERT_FALSE(UnlockRules::isOwned(Tab::Paint, 7));
    tapItem(shop, Tab::Paint, 7);
    EXPECT_NEAR(bodyRed(fx), paintRed(7), 1e-4);
    EXPECT_TRUE(area(shop, "btn_jinbi")->activeSelf());
    EXPECT_EQ(GameData::getLocalCarData(2)->paint, 5) << "a tap equips nothing";
    // No frame passes between the tab click and the next check, so the click itself has to put
    // paint 5 from the car's record back on the body.
    shop.onClickTab(Tab::Sticker);
    EXPECT_NEAR(bodyRed(fx), paintRed(5), 1e-4) << "the stored colour is back";
}

TEST(HomeShop, LeavingTheShopTakesThePreviewOffTheStand) {
    HomeFixture fx(garage);
    ShopLayerScript& shop = openShop(fx);
    tapItem(shop, Tab::Car, 3);
    EXPECT_EQ(fx.home().curShowCarId, 3);
    // Leaves by the settings button, a different way out from the song list button used in the
    // first test, and the previewed car 3 must give way to car 2 here too.
    fx.home().onClickSet();
    EXPECT_EQ(fx.home().curShowCarId, 2);
}

TEST(HomeShop, StatsShowTheTappedCarsOwnStickerAndWheel) {
    HomeFixture fx(garage);
    ShopLayerScript& shop = openShop(fx);
    // Car 2 wears sticker 1 and wheel 1, worth 0.05 each. Both figures have to change after the
    // tap below, so stats still read from the car in use would show up as 5%.
    EXPECT_EQ(shop.text_gold->text(), "5%");
    EXPECT_EQ(shop.text_score->text(), "5%");
    tapItem(shop, Tab::Car, 3);  // sticker 3 (0.07), wheel 5 (0.09)
    EXPECT_EQ(shop.text_gold->text(), "7%");
    EXPECT_EQ(shop.text_score->text(), "9%");
    EXPECT_EQ(shop.text_hp->text(), std::to_string(CarEntity::getInstance().getDataById(3)->hp));
}

TEST(HomeShop, BonusLabelsAreTheLanguageTextAndTheTruncatedPercent) {
    HomeFixture fx(garage);
    ShopLayerScript& shop = openShop(fx);
    struct Case {
        Tab tab;
        int id;
        const char* key;
        const char* percent;
    };
    const Case cases[] = {
        {Tab::Sticker, 1, "coin", "+5%"},    // 0.05
        {Tab::Sticker, 3, "coin", "+7%"},    // 0.07
        {Tab::Sticker, 10, "coin", "+20%"},  // 0.2
        {Tab::Wheel, 5, "score", "+9%"},     // 0.09
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        shop.onClickTab(c.tab);
        // The label is reached by a path that starts with the item's id, for example
        // "3/bottom_bg/Text". The tab is clicked first so that its items are there to be found.
        GameObject* label = shop.contentOf(c.tab)->find(std::to_string(c.id) + "/bottom_bg/Text");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getComponent<Text>()->text(), LanguageManager::getValueByKey(c.key) + c.percent);
        tapItem(shop, c.tab, c.id);
        // Adding 1 to the pointer skips the plus sign: the item's label says "+7%" while the stat
        // line says "7%". Stickers feed the gold figure and wheels the score figure, hence the
        // choice by tab.
        EXPECT_EQ((c.tab == Tab::Sticker ? shop.text_gold : shop.text_score)->text(), std::string(c.percent + 1));
    }
}

TEST(HomeShop, ABoughtStickerWaitsForTheEquipButton) {
    HomeFixture fx(garage);
    ShopLayerScript& shop = openShop(fx);
    shop.onClickTab(Tab::Sticker);
    // The garage profile holds 1000 coins, so the purchase leaves 1000 - 600 = 400.
    tapItem(shop, Tab::Sticker, 2);  // 600 coins
    area(shop, "btn_jinbi")->getComponent<Button>()->click();
    EXPECT_TRUE(GameData::isUnlockSticker(2));
    EXPECT_EQ(GameData::getGold(), 400);
    EXPECT_TRUE(area(shop, "btn_equip")->activeSelf());
    EXPECT_FALSE(area(shop, "btn_equiped")->activeSelf());
    EXPECT_EQ(GameData::getLocalCarData(2)->sticker, 1) << "bought, not put on";
    // Index 1 is the second item in the list, which is sticker 2. Its lock must disappear with the
    // purchase, before anything is equipped.
    EXPECT_FALSE(GarageList::liveItems(shop.contentOf(Tab::Sticker))[1]->find("lock")->activeSelf());
    area(shop, "btn_equip")->getComponent<Button>()->click();
    EXPECT_EQ(GameData::getLocalCarData(2)->sticker, 2);
    EXPECT_TRUE(area(shop, "btn_equiped")->activeSelf());
}

TEST(HomeShop, TheCameraSwingsToTheGarageFramingAndBack) {
    HomeFixture fx(garage);
    RotateControl* rotator = RotateControl::s_instance();
    ASSERT_NE(rotator, nullptr) << "the showroom's world carries the rotator";
    GameObject* camera = GlobalComponent::s_instance()->WorldCamera.get();
    // The camera hangs under the rotator, so the local positions compared below are measured from
    // the rotator and not from the world's origin.
    ASSERT_EQ(camera->parent(), rotator->gameObject());
    // Compares axis by axis with a tolerance of 0.001, because the end of an animated move need
    // not land on the exact float.
    auto at = [&](Vec3 want) {
        Vec3 p = camera->transform().localPosition();
        return std::abs(p.x - want.x) < 1e-3f && std::abs(p.y - want.y) < 1e-3f && std::abs(p.z - want.z) < 1e-3f;
    };
    EXPECT_TRUE(at({0, 3.2f, -16})) << "the home framing is the showroom's own";
    ShopLayerScript& shop = openShop(fx);
    // The camera travels over several frames. Seventy frames are a little more than a second at
    // the fixture's usual 60 a second, enough for the swing to have ended before the position is
    // read.
    fx.frames(70);
    EXPECT_TRUE(at(rotator->shopCamera));
    // Every car shown in the garage keeps the garage framing.
    tapItem(shop, Tab::Car, 3);
    EXPECT_TRUE(at(rotator->shopCamera));
    EXPECT_LT(rotator->shopCamera.z, -12.0f) << "the camera stays in front of the stand";
    EXPECT_FALSE(fx.home().btn_switchLeft->gameObject()->activeSelf()) << "the shop's list stands in for the arrows";
    fx.home().onClickSongList(true);
    fx.frames(70);
    EXPECT_TRUE(at({0, 3.2f, -16}));
    EXPECT_TRUE(fx.home().btn_switchLeft->gameObject()->activeSelf());
}

// On a desktop the wheel over a list moves it half an item a notch, never past its ends,
// and the wheel elsewhere leaves it alone.
TEST(HomeShop, TheWheelOverAListScrollsItWithinItsEnds) {
    HomeFixture fx(garage);
    ShopLayerScript& shop = openShop(fx);
    GameObject* content = shop.contentOf(Tab::Car);
    auto& in = fx.tg().engine().inputState();
    // The move is queued ahead of the wheel, so the notches count for whatever lies under the new
    // position. After one frame it returns the content's x, which gets smaller as the list scrolls
    // towards its end.
    auto wheel = [&](Vec2 at, float notches) {
        in.push({PointerEvent::Move, at});
        in.pushWheel(notches);
        fx.frames(1);
        return content->transform().localPosition().x;
    };
    Vec2 overList = Canvas::canvasToScreen(Rect::centerOf(shop.panelOf(Tab::Car)));
    float start = content->transform().localPosition().x;
    // Two notches of half an item each make one whole pitch to the left.
    EXPECT_FLOAT_EQ(wheel(overList, -2), start - GarageList::kItemPitch);
    // Same x but near the screen's edge, outside the panel: the list must stay where the previous
    // call left it, one pitch from the start.
    EXPECT_FLOAT_EQ(wheel({overList.x, 5}, -2), start - GarageList::kItemPitch) << "the top bar is not the list";
    // One notch back from a full pitch leaves half a pitch. The calls build on each other, so
    // their order matters.
    EXPECT_FLOAT_EQ(wheel(overList, 1), start - GarageList::kItemPitch / 2);
    // Forty notches ask for twenty items to the right when only half an item is left, so the
    // content is held at 0.
    EXPECT_FLOAT_EQ(wheel(overList, 40), 0.0f) << "the first item stops it";
    // Four hundred notches ask for 200 pitches, far beyond the list, so the value returned is the
    // furthest the content can go. It is kept because that limit depends on the panel's width as
    // well as on the number of items.
    float end = wheel(overList, -400);
    EXPECT_LT(end, -GarageList::kItemPitch * 20) << "thirty cars";
    EXPECT_FLOAT_EQ(wheel(overList, -1), end) << "the last item stops it";
}
