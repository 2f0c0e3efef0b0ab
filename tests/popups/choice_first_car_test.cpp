// The first-car choice: what it shows, each choice, a double tap, a car that
// is not in the catalogue, and the real first start from an empty data folder.
#include "config/CarEntity.h"
#include "frame/GlobalComponent.h"
#include "home/MainLayerScript.h"
#include "hud/GameLoadLayer.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "popups/ChoiceFirstCarLayer.h"
#include "popups/PopupFixture.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"
#include "support/ScreenFixture.h"

using namespace bw;

namespace {

// Starts where the pop-up fixture leaves off: any choice opened at boot is gone, its flag is
// stored as 1 and the 3D world is on. Each test then opens the choice itself.
class ChoiceFirstCarTest : public test::PopupTest {
protected:
    ChoiceFirstCarLayer* openChoice() {
        // Puts the flag back to "not chosen yet", since the fixture's constructor stored 1. The
        // last test relies on this when it expects the flag to be 1 again.
        LocalDataScript::setLocalData<int32_t>("isChoiceFirstCar", 0);
        auto* c = open<ChoiceFirstCarLayer>(LayerManager::Layer::ChoiceFirstCarLayer);
        fx.frames(1);
        return c;
    }
};

TEST_F(ChoiceFirstCarTest, ShowsBothCarsWithTheWorldOff) {
    ChoiceFirstCarLayer* c = openChoice();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(ChoiceFirstCarLayer::s_instance(), c);
    // The fixture turned the world on, so it was opening this screen that turned it off.
    EXPECT_FALSE(worldOn());
    // The left card offers car 3 and the right card car 5, the same ids that the choice tests
    // below expect to be owned.
    EXPECT_EQ(c->icon1->sprite(), CarEntity::getInstance().getCarIcon(3));
    EXPECT_EQ(c->icon2->sprite(), CarEntity::getInstance().getCarIcon(5));
    EXPECT_TRUE(fx.wasSent("event:tutorial_enter_firstcar"));
}

// The two cards are a real choice: the cars differ in hit points or rarity, and each card
// shows its own car's numbers and rarity frame.
TEST_F(ChoiceFirstCarTest, TheTwoCardsOfferCarsThatDifferInHitPointsOrRarity) {
    ChoiceFirstCarLayer* c = openChoice();
    ASSERT_NE(c, nullptr);
    const CarData* left = CarEntity::getInstance().getDataById(c->car1_id);
    const CarData* right = CarEntity::getInstance().getDataById(c->car2_id);
    // Stops the test when either car is missing from the catalogue; the lines below read through
    // both pointers.
    ASSERT_TRUE(left && right);
    EXPECT_TRUE(left->hp != right->hp || left->quality != right->quality)
        << "cars " << left->id << " and " << right->id << " both have " << left->hp << " hit points and rarity "
        << left->quality;
    // Runs the same checks on both cards. The paths are looked up from the card's own root, so a
    // card showing the other car's numbers is caught.
    for (auto [card, car] : {std::pair{"card_left", left}, std::pair{"card_right", right}}) {
        SCOPED_TRACE(card);
        GameObject* root = c->gameObject()->find(card);
        ASSERT_NE(root, nullptr);
        // A missing child gives null here and a failed assertion on the next line, where a direct
        // call would crash the whole test program.
        auto* hp = root->find("bottom_bg/Text") ? root->find("bottom_bg/Text")->getComponent<Text>() : nullptr;
        ASSERT_NE(hp, nullptr);
        EXPECT_EQ(hp->text(), "HP:" + std::to_string(car->hp));
        auto* frame = root->find("pinzhi1") ? root->find("pinzhi1")->getComponent<Image>() : nullptr;
        ASSERT_TRUE(frame && frame->sprite());
        // The frame's picture is picked by rarity: a car of quality 2 must show the sprite
        // "pinzhi2_1".
        EXPECT_EQ(frame->sprite()->name, "pinzhi" + std::to_string(car->quality) + "_1");
    }
}

// Each choice in a game of its own, from an empty data folder.
TEST(ChoiceFirstCarChoice, TheChosenCarIsOwnedDrivenAndTheFirstGuidedSongStartsOnce) {
    // A choice unlocks a car and is stored, so the second round could not start from the same
    // state. The fixture is made inside the loop to give each side a new game.
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        test::ScreenFixture fresh;
        // Boot normally opens the choice already; showing it again is only for the case where it
        // did not.
        if (!ChoiceFirstCarLayer::s_instance())
            LayerManager::showLayer(LayerManager::Layer::ChoiceFirstCarLayer, false);
        fresh.frames(1);
        ChoiceFirstCarLayer* c = ChoiceFirstCarLayer::s_instance();
        ASSERT_NE(c, nullptr);
        int id = left ? 3 : 5;
        // Checked before the click, so that owning the car afterwards can only be the result of
        // the choice.
        ASSERT_FALSE(GameData::isUnlockCar(id));
        LogCapture log;
        Button* b = left ? c->btn_left.get() : c->btn_right.get();
        // Two clicks with no frame between them make the double tap. The second must have no
        // effect: the counts below allow one click event and one start of the song.
        b->click();
        b->click();
        fresh.frames(1);
        EXPECT_EQ(ChoiceFirstCarLayer::s_instance(), nullptr);
        EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("firstChoiceCar", 0), id);
        EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("isChoiceFirstCar", 0), 1);
        EXPECT_TRUE(GameData::isUnlockCar(id));
        EXPECT_EQ(GameData::getUsingCar(), id);
        EXPECT_EQ(fresh.countSent("param:tutorial_click_firstcar"), 1);
        // The event carries the car's id after "1_", so the right card must send item_id=1_5.
        EXPECT_TRUE(fresh.wasSent("param:tutorial_click_firstcar{item_id=1_" + std::to_string(id) + "}"));
        ASSERT_NE(GameLoadLayer::s_instance(), nullptr);
        EXPECT_EQ(GameLoadLayer::s_instance()->songID, GameData::firstSongId);
        EXPECT_EQ(log.count("main enterGame:"), 1);
    }
}

// The home screen opens the choice on its first frame; a tap on the left card takes it.
TEST(ChoiceFirstCarChoice, FromAnEmptyDataFolderTheChoiceOpensAtOnceAndATapTakesIt) {
    // Nothing here opens the choice; booting with empty data has to do that by itself.
    test::ScreenFixture fresh;
    ChoiceFirstCarLayer* c = ChoiceFirstCarLayer::s_instance();
    ASSERT_NE(c, nullptr) << "the home screen opens the choice for a new player";
    ASSERT_NE(MainLayerScript::s_instance(), nullptr);
    EXPECT_NE(MainLayerScript::s_instance()->curShowCarId, 3) << "no car is dressed before the choice";
    GameObject* card = c->btn_left->gameObject();
    // Goes through a point on the screen where the other tests call click() directly, so the card
    // must be in its place and not covered by anything that takes the tap.
    fresh.tap(test::centreOf(card));
    fresh.frames(2);
    EXPECT_EQ(ChoiceFirstCarLayer::s_instance(), nullptr);
    EXPECT_EQ(GameData::getUsingCar(), 3);
    ASSERT_NE(MainLayerScript::s_instance(), nullptr);
    // The showroom has to follow the choice within these two frames, not just the stored data.
    EXPECT_EQ(MainLayerScript::s_instance()->curShowCarId, 3) << "the showroom is dressed with the choice";
    EXPECT_NE(GameLoadLayer::s_instance(), nullptr);
}

TEST_F(ChoiceFirstCarTest, ACarMissingFromTheCatalogueLeavesTheCarInUseAndStillStarts) {
    ChoiceFirstCarLayer* c = openChoice();
    ASSERT_NE(c, nullptr);
    // Changed after the screen has opened normally, so only the handling of the click meets the
    // unknown id.
    c->car1_id = 999;
    int before = GameData::getUsingCar();
    LogCapture log;
    // The argument true stands for the left card, the one that uses car1_id; the log line below
    // names 999 for that reason.
    c->onClickChoice(true);
    fx.frames(1);
    EXPECT_TRUE(log.contains("ChoiceFirstCarLayer.onClickChoice: no car 999"));
    EXPECT_EQ(GameData::getUsingCar(), before);
    // The choice counts as made even though no car was given. The player goes on to the first song
    // with the car already in use and is not held on this screen.
    EXPECT_EQ(storedInt("isChoiceFirstCar"), 1);
    EXPECT_NE(GameLoadLayer::s_instance(), nullptr);
}

}  // namespace
