// The garage's action area: what it offers for each kind of item state, the
// coin purchase, the advertisement unlock and equipping on the owning car, in
// the garage shop's column and the pre-game column.
#include <gtest/gtest.h>

#include <algorithm>

#include "config/CarEntity.h"
#include "config/PaintEntity.h"
#include "config/StickerEntity.h"
#include "config/WheelEntity.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "popups/GoldNotEnoughLayer.h"
#include "profile/GameData.h"
#include "services/AdManager.h"
#include "setup/UnlockRules.h"
#include "support/ScreenFixture.h"
#include "util/LanguageManager.h"

using namespace bw;
using bw::test::ScreenFixture;
using Tab = UnlockRules::Tab;
using Column = UnlockRules::Column;

namespace {

// The names UnlockRules looks up under the area. Their order also fixes the order of the words in
// shown(), so moving one changes the expected texts below.
const char* const kChildren[] = {"btn_equiped", "btn_equip", "btn_jinbi", "bp", "btn_ad", "tip_unlockFirst"};

// Builds a bare action area in place of a real garage screen, so the shop's and the pre-game rules
// can be run against the same objects. A test sets the item's price text and ownership, calls
// setUnlockType, and then reads which children are shown or presses one.
class UnlockRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = GameObject::create("screen", GameObject::findGlobal("Canvas"));
        area = GameObject::create("unlockType", screen);
        for (const char* name : kChildren) {
            GameObject* c = GameObject::create(name, area);
            c->addComponent<Button>();
        }
        // The price label, which belongs inside the coin button.
        GameObject::create("Text", area->find("btn_jinbi"))->addComponent<Text>();
        GameData::changeUsingCar(1);
    }
    // The callback reads owningCar when it is called, so a later change of the field still counts.
    // It holds a pointer to this fixture, so the rules must not be used after the test ends.
    std::shared_ptr<UnlockRules> rules(Column column) {
        return UnlockRules::make(column, area, screen, [this] { return owningCar; });
    }
    // The shown children, in the order of kChildren, joined by spaces.
    std::string shown() const {
        // An area that offers nothing gives an empty string, so comparing the whole text also
        // catches a child that should have been hidden.
        std::string out;
        for (const char* name : kChildren)
            if (area->find(name)->activeSelf()) out += (out.empty() ? "" : " ") + std::string(name);
        return out;
    }
    void click(const char* name) { area->find(name)->getComponent<Button>()->click(); }
    // Edits the row in the shared config table and not a copy, so the text must be set before
    // setUnlockType reads it. The inner lambda is generic because the four tables have different
    // row types.
    static void setUnlockText(Tab tab, int id, const std::string& text) {
        auto set = [&](auto& rows) {
            for (auto& r : rows)
                if (r.id == id) r.unlocktype = text;
        };
        if (tab == Tab::Car) set(CarEntity::getInstance().dataList);
        if (tab == Tab::Paint) set(PaintEntity::getInstance().dataList);
        if (tab == Tab::Sticker) set(StickerEntity::getInstance().dataList);
        if (tab == Tab::Wheel) set(WheelEntity::getInstance().dataList);
    }
    // Changes a copy of the record and stores it back. The id must have a record in its table,
    // since the pointer is used unchecked.
    static void setOwned(Tab tab, int id, bool owned) {
        int v = owned ? 1 : 0;
        if (tab == Tab::Car) {
            LocalCarData d = *GameData::getLocalCarData(id);
            d.isUnlock = v;
            GameData::changeLocalCarData(d);
        } else if (tab == Tab::Paint) {
            LocalPaintData d = *GameData::getLocalPaintData(id);
            d.isUnlock = v;
            GameData::changeLocalPaintData(d);
        } else if (tab == Tab::Sticker) {
            LocalStickerData d = *GameData::getLocalStickerData(id);
            d.isUnlock = v;
            GameData::changeLocalStickerData(d);
        } else {
            LocalWheelData d = *GameData::getLocalWheelData(id);
            d.isUnlock = v;
            GameData::changeLocalWheelData(d);
        }
    }
    static void setCoins(int n) { GameData::changeGold(n - GameData::getGold(), "test"); }

    ScreenFixture fx;
    GameObject* screen = nullptr;
    GameObject* area = nullptr;
    int owningCar = 1;
};

TEST_F(UnlockRulesTest, TheAreaOffersWhatTheItemsStateAllows) {
    struct Case {
        Tab tab;
        int id;
        bool owned;
        const char* unlocktype;
        const char* shown;
        const char* price = "";
    };
    // The unlock text has four numbers joined by &. The second is the coin price, and a price
    // above 0 shows btn_jinbi; the third shows bp and the fourth shows btn_ad. So 0&500&1&1 offers
    // all three at 500, while a price of -5 offers nothing. Ownership comes first: car 7 with
    // 0&800&0&1 offers coins and a video while locked, but just btn_equip once owned, and car 1,
    // which is in use, shows btn_equiped.
    const Case cases[] = {
        {Tab::Car, 7, false, "0&800&0&0", "btn_jinbi", "800"},
        {Tab::Car, 7, false, "0&800&0&1", "btn_jinbi btn_ad", "800"},
        {Tab::Car, 7, false, "0&0&1&0", "bp"},
        {Tab::Car, 7, false, "0&0&0&3", "btn_ad"},
        {Tab::Car, 7, false, "0&500&1&1", "btn_jinbi bp btn_ad", "500"},
        {Tab::Car, 7, false, "0&0&0&0", ""},
        {Tab::Car, 7, false, "0&-5&0&0", ""},
        {Tab::Car, 7, true, "0&800&0&1", "btn_equip"},
        {Tab::Car, 1, true, "1&0&0&0", "btn_equiped"},
        {Tab::Sticker, 4, false, "0&300&1&0", "btn_jinbi bp", "300"},
        {Tab::Wheel, 5, true, "0&300&0&0", "btn_equip"},
    };
    // These rows must come out alike in both columns; where the columns differ is left to the
    // tests below.
    for (Column column : {Column::Shop, Column::PreGame}) {
        auto r = rules(column);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.tab)) + "/" + std::to_string(c.id) + " " + c.unlocktype);
            setUnlockText(c.tab, c.id, c.unlocktype);
            setOwned(c.tab, c.id, c.owned);
            r->setUnlockType(c.tab, c.id);
            EXPECT_EQ(shown(), c.shown);
            // Rows without a coin button leave price empty, and their label is not checked.
            if (*c.price) EXPECT_EQ(area->find("btn_jinbi/Text")->getComponent<Text>()->text(), c.price);
        }
    }
}

TEST_F(UnlockRulesTest, APaintOfALockedShownCarOffersOnlyTheTipBeforeARun) {
    // The shown car is locked and is not the car in use, so the tip has to follow the callback's
    // car.
    owningCar = 9;
    setOwned(Tab::Car, 9, false);
    // Starts at 0, which the assertion below takes as no paint found.
    int paint = 0;  // a paint of car 9 that is not the one its record wears
    for (const PaintData& p : PaintEntity::getInstance().dataList)
        if (p.carId == 9 && p.id != GameData::getLocalCarData(9)->paint) paint = p.id;
    ASSERT_NE(paint, 0);
    setUnlockText(Tab::Paint, paint, "0&400&0&1");
    // Before a run the tip must win even over a paint the player owns, since the car it belongs to
    // cannot be driven yet. The shop goes by the paint's own state instead.
    for (bool paintOwned : {false, true}) {
        SCOPED_TRACE(paintOwned);
        setOwned(Tab::Paint, paint, paintOwned);
        rules(Column::PreGame)->setUnlockType(Tab::Paint, paint);
        EXPECT_EQ(shown(), "tip_unlockFirst");
        rules(Column::Shop)->setUnlockType(Tab::Paint, paint);
        EXPECT_EQ(shown(), paintOwned ? "btn_equip" : "btn_jinbi btn_ad") << "the shop has no such tip";
    }
}

TEST_F(UnlockRulesTest, BuyingWithExactlyThePriceLeavesNothingAndLogsTheCostFirst) {
    for (Column column : {Column::Shop, Column::PreGame}) {
        SCOPED_TRACE(column == Column::Shop ? "shop" : "pre-game");
        setUnlockText(Tab::Car, 7, "0&800&0&1");
        // The first pass ends with the car owned and the coins spent, so lock, car in use and
        // coins are all set again.
        setOwned(Tab::Car, 7, false);
        GameData::changeUsingCar(1);
        // Equal to the price, so a test for having enough that asked for more than 800 would fail
        // here.
        setCoins(800);
        auto r = rules(column);
        r->setUnlockType(Tab::Car, 7);
        click("btn_jinbi");
        EXPECT_EQ(GameData::getGold(), 0);
        EXPECT_TRUE(GameData::isUnlockCar(7));
        if (column == Column::PreGame) {
            EXPECT_EQ(GameData::getUsingCar(), 7) << "bought before a run: equipped at once";
            EXPECT_EQ(shown(), "btn_equiped");
        } else {
            EXPECT_EQ(GameData::getUsingCar(), 1) << "bought in the shop: equipping is the player's";
            EXPECT_EQ(shown(), "btn_equip");
        }
        // Events are kept in the order they were sent, so comparing the two positions shows that
        // the cost is logged before the unlock. The id 1_7 is kind 1, item 7.
        const auto& s = fx.sent();
        auto cost = std::find(s.begin(), s.end(), "param:coin_cost{value=800,way=pay_car}");
        auto unlock = std::find(s.begin(), s.end(), "param:click_shoppage_coinunlock{item_id=1_7}");
        ASSERT_NE(cost, s.end());
        ASSERT_NE(unlock, s.end());
        EXPECT_LT(cost, unlock);
    }
}

TEST_F(UnlockRulesTest, OneCoinShortSpendsNothingAndOffersTheVideoOnlyWhenThereIsOne) {
    for (int adFlag : {0, 1}) {
        SCOPED_TRACE(adFlag);
        LogCapture log;
        // Gives 0&300&0&0 and then 0&300&0&1, which differ in the video offer alone.
        setUnlockText(Tab::Sticker, 4, "0&300&0&" + std::to_string(adFlag));
        setOwned(Tab::Sticker, 4, false);
        // One less than the price of 300, the closest case that must still be refused.
        setCoins(299);
        auto r = rules(Column::PreGame);
        r->setUnlockType(Tab::Sticker, 4);
        click("btn_jinbi");
        EXPECT_EQ(GameData::getGold(), 299);
        EXPECT_FALSE(GameData::isUnlockSticker(4));
        EXPECT_TRUE(log.contains("toast: " + LanguageManager::getValueByKey("no_gold")));
        GoldNotEnoughLayer* pop = GoldNotEnoughLayer::s_instance();
        // The toast comes in both passes, but the pop-up just in the one where a video could
        // unlock the item.
        EXPECT_EQ(pop != nullptr, adFlag > 0);
        if (pop) {
            EXPECT_EQ(pop->goldNotEnoughType, GoldNotEnoughType::Sticker);
            EXPECT_EQ(pop->id, 4);
            // The pop-up is handed the area's own video button, besides the kind and the id of the
            // item.
            EXPECT_EQ(pop->obj_btn.get(), area->find("btn_ad")->getComponent<Button>());
            pop->onClickClose();
            fx.frames(1);
        }
    }
    // Covers both passes: a refused purchase must not be reported as an unlock.
    EXPECT_EQ(fx.countSent("param:click_shoppage_coinunlock"), 0);
}

TEST_F(UnlockRulesTest, WithoutAVideoTheAdUnlockShowsNoAdAndChangesNothing) {
    AdManager::setOpenAd(false);  // advertising off: no video can be had
    LogCapture log;
    setUnlockText(Tab::Wheel, 3, "0&0&0&1");
    setOwned(Tab::Wheel, 3, false);
    auto r = rules(Column::PreGame);
    r->setUnlockType(Tab::Wheel, 3);
    click("btn_ad");
    EXPECT_TRUE(log.contains("toast: " + LanguageManager::getValueByKey("no_ad")));
    EXPECT_FALSE(GameData::isUnlockWheel(3));
    // The press is reported even though no video could be shown, while the unlock event must stay
    // at zero.
    EXPECT_TRUE(fx.wasSent("param:ad_reward_click{placement=gamepage,type=unlocktyre}"));
    EXPECT_EQ(fx.countSent("param:click_shoppage_adunlock"), 0);
    // The same press now goes through the shop's rules, and the placement in the event changes
    // from gamepage to shoppage.
    auto shop = rules(Column::Shop);
    shop->setUnlockType(Tab::Wheel, 3);
    click("btn_ad");
    EXPECT_TRUE(fx.wasSent("param:ad_reward_click{placement=shoppage,type=unlocktyre}"));
}

TEST_F(UnlockRulesTest, EquippingPutsTheItemOnTheOwningCarOnly) {
    setOwned(Tab::Car, 2, true);
    setOwned(Tab::Sticker, 5, true);
    int stickerOfCar1 = GameData::getLocalCarData(1)->sticker;
    // Differs from the car in use, which is 1, so a sticker put on the wrong car would show up in
    // the checks below.
    owningCar = 2;
    auto r = rules(Column::PreGame);
    r->setUnlockType(Tab::Sticker, 5);
    EXPECT_EQ(shown(), "btn_equip");
    click("btn_equip");
    // The area must refresh within the press; no frame and no new call to setUnlockType comes
    // between.
    EXPECT_EQ(shown(), "btn_equiped");
    EXPECT_EQ(GameData::getLocalCarData(2)->sticker, 5);
    EXPECT_EQ(GameData::getLocalCarData(1)->sticker, stickerOfCar1);
    // Asks about a given car and not about the one in use, so the same sticker is equipped for car
    // 2 and not for car 1.
    EXPECT_TRUE(UnlockRules::isEquipped(Tab::Sticker, 5, 2));
    EXPECT_FALSE(UnlockRules::isEquipped(Tab::Sticker, 5, 1));
    EXPECT_EQ(GameData::getUsingCar(), 1) << "equipping a sticker leaves the car in use alone";
}

TEST_F(UnlockRulesTest, ReasonsTagsAndItemIdsFollowTheKind) {
    struct Case {
        Tab tab;
        int id;
        const char* pay;
        const char* ad;
        const char* itemId;
    };
    // The item id is the number of the kind, an underscore and the item's own id: Car is 1, so car
    // 7 gives 1_7, and Wheel is 4, so wheel 3 gives 4_3. The enum's numbers therefore end up in
    // the reported events, and changing their order would change those ids.
    for (Case c :
         {Case{Tab::Car, 7, "pay_car", "unlockcar", "1_7"}, Case{Tab::Paint, 20, "pay_paint", "unlockcolor", "2_20"},
          Case{Tab::Sticker, 12, "pay_sticker", "unlocksticker", "3_12"},
          Case{Tab::Wheel, 3, "pay_wheel", "unlocktyre", "4_3"}}) {
        EXPECT_EQ(UnlockRules::payFrom(c.tab), c.pay);
        EXPECT_EQ(UnlockRules::adFrom(c.tab), c.ad);
        EXPECT_EQ(UnlockRules::itemId(static_cast<int>(c.tab), c.id), c.itemId);
    }
}

}  // namespace
