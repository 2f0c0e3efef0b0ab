// The showroom: the car on the stand, the switch arrows, the action area
// under the car, the turning stand and the licence plate.
#include <gtest/gtest.h>

#include <cmath>

#include "HomeFixture.h"
#include "config/CarEntity.h"
#include "config/PaintEntity.h"
#include "frame/GlobalComponent.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "popups/GoldNotEnoughLayer.h"
#include "profile/GameData.h"

using namespace bw;
using bw::test::HomeFixture;
using Tab = Consts::CurShopShowTab;

namespace {

// The node that carries the shown car. Yaw, scale and the two stage variants are all read from
// here, while the model itself is its child.
GameObject* stand() { return GlobalComponent::s_instance()->carPoint.get(); }

// Collects the names in the fixed order of the loop, so an expected list must follow that order:
// "btn_jinbi" comes before "btn_ad".
std::vector<std::string> shownArea(MainLayerScript& h) {
    std::vector<std::string> on;
    for (const char* n : {"btn_equiped", "btn_equip", "btn_jinbi", "bp", "btn_ad"})
        if (h.unlockType_car->find(n)->activeSelf()) on.push_back(n);
    return on;
}

void clickArea(MainLayerScript& h, const char* name) { h.unlockType_car->find(name)->getComponent<Button>()->click(); }

// The part is "body" or "body_Low", depending on the graphics setting. When the node or its
// renderer is missing, all channels are -1, which no paint can equal.
Color bodyColor(MainLayerScript& h, const char* part) {
    GameObject* node = h.curShowCar->find(std::string("carParent/BC_Car/") + part);
    MeshRenderer* r = node ? node->getComponentInChildren<MeshRenderer>(true) : nullptr;
    return r ? r->color : Color{-1, -1, -1, -1};
}

}  // namespace

TEST(HomeShowroom, TheEquippedCarStandsDressedAtYawMinus140) {
    HomeFixture fx(HomeFixture::choseFirstCar);
    MainLayerScript& h = fx.home();
    ASSERT_TRUE(h.curShowCar) << "the showroom model of the car in use";
    EXPECT_EQ(h.curShowCarId, GameData::getUsingCar());
    EXPECT_EQ(h.curShowCar->parent(), stand());
    // The stand turns on its own from frame to frame, so its yaw has drifted by now. Showing the
    // car again sets the yaw afresh, and it is read before another frame can move it.
    h.setCar(Tab::Car, 1);
    // Euler angles are reported from 0 to 360, so -140 reads as -140 + 360 = 220.
    EXPECT_NEAR(stand()->transform().localEulerAngles().y, 220.0f, 0.01f);
    const PaintData* paint = PaintEntity::getInstance().getDataById(GameData::getLocalCarData(1)->paint);
    ASSERT_NE(paint, nullptr);
    EXPECT_NEAR(bodyColor(h, "body").r, paint->r / 255.0f, 1e-4);
    TextMesh* rear = h.curShowCar->find("carParent/BC_Car/Car_license_B/chepaihao_hou")->getComponent<TextMesh>();
    EXPECT_EQ(rear->text(), GameData::getLicensePlate());
}

TEST(HomeShowroom, SwitchArrowsWrapAroundTheCatalogue) {
    HomeFixture fx(HomeFixture::choseFirstCar);
    MainLayerScript& h = fx.home();
    const auto& cars = CarEntity::getInstance().dataList;
    ASSERT_GE(cars.size(), 2u);
    // Starting on the last car, one step forward has to wrap to the first and one step back to the
    // last again. A further step back reaches the last but one, which is why at least two cars are
    // required above.
    h.setCar(Tab::Car, cars.back().id);
    h.onClickSwitchCar(false);
    EXPECT_EQ(h.curShowCarId, cars.front().id);
    h.onClickSwitchCar(true);
    EXPECT_EQ(h.curShowCarId, cars.back().id);
    h.onClickSwitchCar(true);
    EXPECT_EQ(h.curShowCarId, cars[cars.size() - 2].id);
    int using_ = GameData::getUsingCar();
    EXPECT_EQ(using_, 1) << "browsing equips nothing";
    // The field is written directly, because no car with this id exists to be shown through
    // setCar. With no place in the catalogue there is no neighbour to step to, so the id stays.
    h.curShowCarId = 424242;
    h.onClickSwitchCar(false);
    EXPECT_EQ(h.curShowCarId, 424242) << "a car outside the catalogue leaves the arrows idle";
}

TEST(HomeShowroom, ActionAreaBuysWithExactCoinsAndEquipsOnlyOnTap) {
    HomeFixture fx(HomeFixture::choseFirstCar);
    MainLayerScript& h = fx.home();
    h.setCar(Tab::Car, 2);  // 800 coins or a video
    EXPECT_EQ(shownArea(h), (std::vector<std::string>{"btn_jinbi", "btn_ad"}));
    EXPECT_EQ(h.unlockType_car->find("btn_jinbi/Text")->getComponent<Text>()->text(), "800");
    // Adds the difference instead of a fixed sum, so the balance is exactly 800 whatever the
    // profile started with. This is the edge case where the price equals the balance.
    GameData::changeGold(800 - GameData::getGold(), "test");
    clickArea(h, "btn_jinbi");
    EXPECT_EQ(GameData::getGold(), 0);
    EXPECT_EQ(GameData::getLocalCarData(2)->isUnlock, 1);
    EXPECT_EQ(shownArea(h), (std::vector<std::string>{"btn_equip"}));
    // Buying and equipping are separate steps: car 2 is owned at this point, yet car 1 stays in
    // use until the equip button is clicked.
    EXPECT_EQ(GameData::getUsingCar(), 1);
    clickArea(h, "btn_equip");
    EXPECT_EQ(GameData::getUsingCar(), 2);
    EXPECT_EQ(shownArea(h), (std::vector<std::string>{"btn_equiped"}));
}

TEST(HomeShowroom, ActionAreaShortOfCoinsSpendsNothingAndOffersTheVideoPopUp) {
    HomeFixture fx(HomeFixture::choseFirstCar);
    MainLayerScript& h = fx.home();
    struct Case {
        int car;
        bool popUp;
    } cases[] = {{3, false}, {2, true}};  // 2500 coins only; 800 coins or a video
    for (const Case& c : cases) {
        SCOPED_TRACE(c.car);
        // With 799 coins car 2 is missed by a single coin and car 3 by 1701.
        GameData::changeGold(799 - GameData::getGold(), "test");
        h.setCar(Tab::Car, c.car);
        clickArea(h, "btn_jinbi");
        EXPECT_EQ(GameData::getGold(), 799);
        EXPECT_EQ(GameData::getLocalCarData(c.car)->isUnlock, 0);
        // Both cases share one home screen, so the order of the table matters: the coins-only car
        // comes first, while no pop-up is open yet. The other way round, the pop-up from car 2
        // would still be there when car 3 is checked.
        EXPECT_EQ(GoldNotEnoughLayer::s_instance() != nullptr, c.popUp);
    }
    // One toast per failed purchase: the pop-up for car 2 comes in addition to the toast and does
    // not replace it.
    EXPECT_EQ(fx.logged("toast: Not enough coins!"), 2);
}

TEST(HomeShowroom, TheStandTurnsBy15DegreesASecondAndFollowsADragLeft) {
    HomeFixture fx(HomeFixture::choseFirstCar);
    MainLayerScript& h = fx.home();
    auto yaw = [] { return stand()->transform().localEulerAngles().y; };
    float before = yaw();
    fx.frames(60);
    // Adding 360 before the remainder keeps the difference positive across the wrap: from 350 to 5
    // degrees gives -345 + 360 = 15.
    EXPECT_NEAR(std::fmod(yaw() - before + 360.0f, 360.0f), 15.0f, 0.5f);
    // A drag of 40 pixels to the left across the touch area in one frame: 0.25 * 40 * 60 * dt more.
    h.isAutoRotateCar = false;
    Vec2 at = Rect::centerOf(h.player_touch_content.get());
    Vec2 px = Canvas::canvasToScreen(at);
    auto& in = fx.tg().engine().inputState();
    in.push({PointerEvent::Down, px});
    fx.frames(1);
    // Read again after the frame that handles the press, so only the move is measured. With the
    // automatic turn switched off above, nothing else adds to the yaw.
    before = yaw();
    in.push({PointerEvent::Move, {px.x - 40, px.y}});
    fx.frames(1);
    // At 60 frames a second dt is 1/60, so the expected turn is 0.25 * 40 = 10 degrees.
    EXPECT_NEAR(std::fmod(yaw() - before + 360.0f, 360.0f), 0.25f * 40 * 60 * fx.dt(), 0.05f);
    in.push({PointerEvent::Up, {px.x - 40, px.y}});
    fx.frames(1);
}

TEST(HomeShowroom, ThePlateTakesTenLettersDigitsSpacesAndHyphensAndIsStoredOnEndEdit) {
    HomeFixture fx(HomeFixture::choseFirstCar);
    MainLayerScript& h = fx.home();
    InputField* field = h.licensePlate.get();
    // Set before editing starts, because the scale at that moment is the one to return to. A value
    // other than 1 tells a restored scale from a reset one.
    stand()->transform().setLocalScale({0.9f, 0.9f, 0.9f});
    field->activate();
    EXPECT_FALSE(h.isAutoRotateCar);
    // The zoom runs over several frames; forty of them, two thirds of a second, let it finish
    // before the scale is read.
    fx.frames(40);
    EXPECT_NEAR(stand()->transform().localScale().x, 1.3f, 1e-3);
    for (int i = 0; i < 6; ++i) UiSystem::current()->pressKey(UiSystem::Key::Backspace);  // "RACING" goes
    // The characters <, >, # and _ are dropped, which leaves "bA-1 z9Q77777" with 13 characters,
    // and the limit of ten then cuts the last three sevens. Case is kept.
    UiSystem::current()->typeText("<b>A-1 z#9_Q77777");
    fx.frames(1);
    EXPECT_EQ(field->text(), "bA-1 z9Q77");
    // Ending the edit is what stores the plate, restarts the turning and sends the stand back to
    // its old scale.
    field->deactivate();
    EXPECT_EQ(GameData::getLicensePlate(), "bA-1 z9Q77");
    EXPECT_TRUE(h.isAutoRotateCar);
    fx.frames(40);
    EXPECT_NEAR(stand()->transform().localScale().x, 0.9f, 1e-3) << "back to the scale before editing, not 1";
    TextMesh* front = h.curShowCar->find("carParent/BC_Car/Car_license_B/chepaihao_qian")->getComponent<TextMesh>();
    EXPECT_EQ(front->text(), "bA-1 z9Q77");
}

TEST(HomeShowroom, LowGraphicsPaintsTheLowBodyAndSwitchesTheStage) {
    HomeFixture fx(HomeFixture::choseFirstCar);
    MainLayerScript& h = fx.home();
    // This changes the stored setting; graphicChanged below is what applies it to the stage, the
    // light and the car.
    GameData::changeSetData<int>(SetData::graphic, 1);
    h.graphicChanged();
    EXPECT_EQ(h.pinpu_jiange, 3);
    EXPECT_FALSE(stand()->find("car_stage")->activeSelf());
    EXPECT_TRUE(stand()->find("car_stage_Low")->activeSelf());
    EXPECT_FALSE(GlobalComponent::s_instance()->mainWorldLight->activeSelf());
    // Looks for a paint that belongs to car 1 but is not the one it wears, so that the colour
    // check proves a repaint. If there is none, the value stays -1 and the assertion ends the
    // test.
    int otherPaint = -1;
    for (const PaintData& p : PaintEntity::getInstance().dataList)
        if (p.carId == 1 && p.id != GameData::getLocalCarData(1)->paint) otherPaint = p.id;
    ASSERT_GT(otherPaint, 0);
    h.setCar(Tab::Paint, otherPaint);
    const PaintData* p = PaintEntity::getInstance().getDataById(otherPaint);
    // The normal body is hidden in this mode, so the new paint has to be looked for on "body_Low".
    EXPECT_FALSE(h.curShowCar->find("carParent/BC_Car/body")->activeSelf());
    EXPECT_NEAR(bodyColor(h, "body_Low").g, p->g / 255.0f, 1e-4);
}
