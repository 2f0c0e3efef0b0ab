// The battle-pass car gift: the gauge climbs a third per finish, at 100 the
// next locked car is offered, and a car turned down is never offered again.
#include <gtest/gtest.h>

#include "PassFixture.h"
#include "frame/LayerManager.h"
#include "pass/PassGiveCarLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "popups/RewardLayer.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"

using namespace bw;
using bw::test::PassFixture;

namespace {

class PassCarGiftTest : public ::testing::Test {
protected:
    // One finish: the gauge overlay opens, counts, and goes.
    int finish() {
        GameObject* o = LayerManager::showLayer(LayerManager::Layer::PassGiveCarLayer, false);
        pf.fx.frames(1);
        int percent = o ? o->getComponent<PassGiveCarLayer>()->percent : -1;
        if (o) GameObject::destroy(o);
        pf.fx.frames(1);
        return percent;
    }
    // The settlement's offer of the gift car.
    RewardLayer* offer(int car) {
        GameObject* o = LayerManager::showLayer(LayerManager::Layer::RewardLayer, true);
        RewardLayer* r = o ? o->getComponent<RewardLayer>() : nullptr;
        if (r) r->init(static_cast<int>(Consts::CurShopShowTab::Car), car, static_cast<int>(RewardSource::PassGive));
        pf.fx.frames(1);
        return r;
    }
    static int firstLockedCar(std::initializer_list<int> skip) {
        for (const LocalCarData& c : GameData::carDataList())
            if (c.isUnlock == 0 && std::find(skip.begin(), skip.end(), c.id) == skip.end()) return c.id;
        return 0;
    }

    PassFixture pf;
};

TEST_F(PassCarGiftTest, TheGaugeFillsOfferedDeclinedAndAcceptedCarsMoveTheGiftOn) {
    std::vector<int> gauge;
    for (int i = 0; i < 4; ++i) gauge.push_back(finish());
    EXPECT_EQ(gauge, (std::vector<int>{33, 66, 99, 100}));

    int car = PassGiveCarLayer::getNextRewardCar();
    ASSERT_NE(car, 0);
    EXPECT_EQ(car, firstLockedCar({}));
    RewardLayer* r = offer(car);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(PassFixture::getInt("passGiveCarPercent", -1), 0);  // the gauge restarts once offered
    EXPECT_FALSE(GameData::isUnlockCar(car));                     // nothing given before the video

    r->onClickNoThanks();
    pf.fx.frames(1);
    EXPECT_EQ(LocalDataScript::getLocalData<std::string>("giveupCars", ""), std::to_string(car) + "_");
    int next = PassGiveCarLayer::getNextRewardCar();
    EXPECT_EQ(next, firstLockedCar({car}));
    ASSERT_NE(next, car);

    // A second refusal keeps both.
    offer(next)->onClickNoThanks();
    pf.fx.frames(1);
    EXPECT_EQ(LocalDataScript::getLocalData<std::string>("giveupCars", ""),
              std::to_string(car) + "_" + std::to_string(next) + "_");
    int third = PassGiveCarLayer::getNextRewardCar();
    EXPECT_EQ(third, firstLockedCar({car, next}));

    // A car won (the video watched) is owned, so the next gift is another.
    LocalCarData won = *GameData::getLocalCarData(third);
    won.isUnlock = 1;
    GameData::changeLocalCarData(won);
    EXPECT_EQ(PassGiveCarLayer::getNextRewardCar(), firstLockedCar({car, next}));
    EXPECT_EQ(finish(), 33);
}

TEST_F(PassCarGiftTest, DamagedStoredValuesAreReadSafely) {
    int first = firstLockedCar({});
    LocalDataScript::setLocalData<std::string>("giveupCars", "abc_" + std::to_string(first) + "__-_99999999999_");
    LogCapture log;
    EXPECT_EQ(PassGiveCarLayer::getNextRewardCar(), firstLockedCar({first}));
    EXPECT_TRUE(log.contains("PassGiveCarLayer.getNextRewardCar异常：giveupCars="));

    PassFixture::setInt("passGiveCarPercent", -50);
    EXPECT_EQ(finish(), 33);
    PassFixture::setInt("passGiveCarPercent", 4000);
    EXPECT_EQ(finish(), 100);
}

}  // namespace
