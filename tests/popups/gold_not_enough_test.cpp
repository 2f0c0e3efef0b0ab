// The not-enough-coins pop-up: what it shows for each kind, and its two ways out.
#include <gtest/gtest.h>

#include "config/CarEntity.h"
#include "config/PaintEntity.h"
#include "config/SongListEntity.h"
#include "config/UnlockString.h"
#include "frame/LayerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "popups/GoldNotEnoughLayer.h"
#include "profile/GameData.h"
#include "setup/UnlockRules.h"
#include "support/ScreenFixture.h"
#include "util/LanguageManager.h"

using namespace bw;
using bw::test::ScreenFixture;

namespace {

// The pop-up is opened through LayerManager and filled by init with a kind, an item id and the
// caller's video button, which may be null. Expected names, values and prices come from the same
// config tables the game uses, so a change in the tables does not break the tests. The screen
// fixture is a member, so each test gets a new one.
class GoldNotEnoughTest : public ::testing::Test {
protected:
    // Gives null both when the layer was not shown and when its object carries no
    // GoldNotEnoughLayer component.
    GoldNotEnoughLayer* open() {
        GameObject* o = LayerManager::showLayer(LayerManager::Layer::GoldNotEnoughLayer, true);
        return o ? o->getComponent<GoldNotEnoughLayer>() : nullptr;
    }
    // A path that leads nowhere gives "<missing>", which tells a wrong path apart from an empty
    // label in the failure output. An object that is found must carry a Text.
    static std::string textAt(GameObject* panel, const char* path) {
        GameObject* o = panel->find(path);
        return o ? o->getComponent<Text>()->text() : "<missing>";
    }
    // changeGold takes a difference, not a total, so the current balance is subtracted: with 500
    // coins, setCoins(120) passes -380.
    void setCoins(int n) { GameData::changeGold(n - GameData::getGold(), "test"); }

    ScreenFixture fx;
};

TEST_F(GoldNotEnoughTest, ShowsTheItemOfItsKindAndTheCoinsAgainstThePrice) {
    setCoins(120);
    struct Case {
        GoldNotEnoughType type;
        int id;
        const char* path;
        std::string want;
    };
    const CarData* car = CarEntity::getInstance().getDataById(7);
    const SongListData* song = SongListEntity::getInstance().getDataBySongId(1002);
    ASSERT_NE(car, nullptr);
    ASSERT_NE(song, nullptr);
    // The car appears twice to check two of its labels, its name and its HP line. Paint has no
    // label to compare here and is covered by its own test on the colour.
    const Case cases[] = {
        {GoldNotEnoughType::Car, 7, "bg/name", car->name},
        {GoldNotEnoughType::Car, 7, "bg/bottom_bg/Text", "HP:" + std::to_string(car->hp)},
        {GoldNotEnoughType::Song, 1002, "bg/name", song->song_name},
        {GoldNotEnoughType::Sticker, 1, "bg/bottom_bg/Text", LanguageManager::getValueByKey("coin") + "+5%"},
        {GoldNotEnoughType::Wheel, 1, "bg/bottom_bg/Text", LanguageManager::getValueByKey("score") + "+5%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GoldNotEnoughLayer::typeName(c.type) + " " + c.path);
        // Capturing starts before init, because the line looked for is written by init itself.
        LogCapture log;
        GoldNotEnoughLayer* pop = open();
        ASSERT_NE(pop, nullptr);
        pop->init(c.type, c.id, nullptr);
        EXPECT_TRUE(log.contains("GoldNotEnoughLayer.init  " + GoldNotEnoughLayer::typeName(c.type) + "  " +
                                 std::to_string(c.id)));
        // The order must match the numeric values of GoldNotEnoughType, since the kind is used as
        // an index into this array. The loop then requires exactly one active panel, the one at
        // that index.
        GameObject* panels[] = {pop->panel_song.get(), pop->panel_car.get(), pop->panel_paint.get(),
                                pop->panel_sticker.get(), pop->panel_wheel.get()};
        for (int k = 0; k < 5; ++k) EXPECT_EQ(panels[k]->activeSelf(), k == static_cast<int>(c.type)) << k;
        GameObject* panel = panels[static_cast<int>(c.type)];
        EXPECT_EQ(textAt(panel, c.path), c.want);
        // The price is field 2 of the item's unlock string, found by kind and id, so the test
        // follows the configured price.
        int price = UnlockString::field(UnlockRules::unlockTypeOf(static_cast<int>(c.type), c.id), 2);
        // Only the player's 120 coins are wrapped in the colour tag; the price stays outside it.
        // For a price of 500 the whole label reads "<color=#FF649D>120</color>/500".
        EXPECT_EQ(textAt(panel, "bg/gold_bg/Text"), "<color=#FF649D>120</color>/" + std::to_string(price));
        pop->onClickClose();
        fx.frames(1);
    }
}

TEST_F(GoldNotEnoughTest, APaintShowsItsColour) {
    GoldNotEnoughLayer* pop = open();
    pop->init(GoldNotEnoughType::Paint, 2, nullptr);
    const PaintData* p = PaintEntity::getInstance().getDataById(2);
    Color c = pop->panel_paint->find("bg/guanzi/color")->getComponent<Image>()->color();
    // The table stores channels on a scale of 0 to 255 while Color runs from 0 to 1, so 255 in the
    // row must show as 1.0. The small tolerance covers float rounding.
    EXPECT_NEAR(c.r, p->r / 255, 1e-5f);
    EXPECT_NEAR(c.g, p->g / 255, 1e-5f);
    EXPECT_NEAR(c.b, p->b / 255, 1e-5f);
}

TEST_F(GoldNotEnoughTest, TheVideoButtonPressesTheCallersOwnButtonThenCloses) {
    // A stand-alone button under Canvas plays the part of the video button on the screen that
    // opened the pop-up; its listener counts how often it is pressed.
    GameObject* caller = GameObject::create("btn_ad", GameObject::findGlobal("Canvas"));
    Button* callerBtn = caller->addComponent<Button>();
    int pressed = 0;
    callerBtn->addListener([&] { ++pressed; });
    GoldNotEnoughLayer* pop = open();
    pop->init(GoldNotEnoughType::Car, 7, callerBtn);
    // One tap must be passed on to the caller's button exactly once. The pop-up does not ask for a
    // video itself here; it relies on whatever that button does.
    pop->btn_ad->click();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(GoldNotEnoughLayer::s_instance(), nullptr);
    // The instance is expected to be gone within the click, while the layer's node is checked for
    // leftovers only after a frame has run.
    fx.frames(1);
    EXPECT_EQ(fx.tg().engine().scene().findRoot("Canvas_High")->find("Layer")->childCount(), 0);
}

TEST_F(GoldNotEnoughTest, ClosingPressesNothing) {
    GameObject* caller = GameObject::create("btn_ad", GameObject::findGlobal("Canvas"));
    Button* callerBtn = caller->addComponent<Button>();
    int pressed = 0;
    callerBtn->addListener([&] { ++pressed; });
    GoldNotEnoughLayer* pop = open();
    // A live caller button is handed over here as well, so the count staying at zero shows that
    // closing leaves it alone, not that there was nothing to press.
    pop->init(GoldNotEnoughType::Sticker, 2, callerBtn);
    pop->btn_close->click();
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(GoldNotEnoughLayer::s_instance(), nullptr);
}

TEST_F(GoldNotEnoughTest, ACallerButtonThatIsGoneIsLoggedAndThePopupStillCloses) {
    GameObject* caller = GameObject::create("btn_ad", GameObject::findGlobal("Canvas"));
    Button* callerBtn = caller->addComponent<Button>();
    GoldNotEnoughLayer* pop = open();
    pop->init(GoldNotEnoughType::Car, 7, callerBtn);
    // The button goes away after init has already received it, and the frame completes the
    // removal. The pop-up must notice this when it is tapped, because at init the button was still
    // valid.
    GameObject::destroy(caller);
    fx.frames(1);
    LogCapture log;
    // The handler is called directly, with the log captured just before, so the message can only
    // come from this tap. Losing the caller must not leave the player stuck in the pop-up.
    pop->onClickAd();
    EXPECT_TRUE(log.contains("GoldNotEnoughLayer.onClickAd"));
    EXPECT_EQ(GoldNotEnoughLayer::s_instance(), nullptr);
}

}  // namespace
