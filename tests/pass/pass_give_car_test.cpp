// The car-gift gauge: how it climbs and counts, and which car it offers once
// cars were accepted or turned down.
#include <gtest/gtest.h>

#include "frame/LayerManager.h"
#include "pass/PassGiveCarLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"
#include "support/ScreenFixture.h"
#include "util/SpriteDigits.h"

using namespace bw;
using bw::test::ScreenFixture;

namespace {

// Opens the car-gift screen against a running game and reads back its gauge, its counting number
// and the car it picks. The stored values "passGiveCarPercent" and "giveupCars" steer the outcome,
// so tests that need a starting point write them first. The gauge tests open the layer and advance
// it frame by frame; the gift tests call the layer's static functions and open no screen.
class PassGiveCarTest : public ::testing::Test {
protected:
    // Each call also counts as a finish: opening the layer raises the stored gauge, so a test that
    // opens it twice sees two increases. Returns null when the layer was not shown.
    PassGiveCarLayer* open() {
        GameObject* o = LayerManager::showLayer(LayerManager::Layer::PassGiveCarLayer, false);
        fx.frames(1);  // its first frame
        return o ? o->getComponent<PassGiveCarLayer>() : nullptr;
    }
    // The number the digits show, as "jsjs_t_" names joined by spaces, hidden slots left out.
    std::string digits(PassGiveCarLayer* p) const {
        std::string out;
        GameObject* row = p->percent_trans.get();
        for (int i = 0; i < row->childCount(); ++i) {
            if (!row->child(i)->activeSelf()) continue;
            out += (out.empty() ? "" : " ") + SpriteDigits::shown(row->child(i), "jsjs_t_");
        }
        return out;
    }
    static void setOwned(int carId, bool owned) {
        // Works on a copy of the record and hands it back through changeLocalCarData. The pointer
        // is dereferenced unchecked, so carId must be a car the game knows.
        LocalCarData c = *GameData::getLocalCarData(carId);
        c.isUnlock = owned ? 1 : 0;
        GameData::changeLocalCarData(c);
    }
    static std::vector<int> lockedCars() {
        std::vector<int> ids;
        // Keeps the order of the car list, because the gift tests take locked[0], locked[1] and so
        // on as the order in which cars are offered.
        for (const LocalCarData& c : GameData::carDataList())
            if (c.isUnlock == 0) ids.push_back(c.id);
        return ids;
    }

    ScreenFixture fx;
};

TEST_F(PassGiveCarTest, EachFinishMovesTheGaugeByAThirdUpToAFullOne) {
    struct Case {
        int gauge, step;
    };
    // A finish adds 33, and 99 + 33 is held at 100, where it stays on the next finish. The
    // expected steps equal the gauge divided by 20 with the fraction dropped: 66 / 20 = 3.3 gives
    // 3, 99 / 20 = 4.95 gives 4.
    for (Case c : {Case{33, 1}, Case{66, 3}, Case{99, 4}, Case{100, 5}, Case{100, 5}}) {
        int want = c.gauge;
        PassGiveCarLayer* p = open();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->percent, want);
        EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("passGiveCarPercent", -1), want);
        EXPECT_EQ(p->addStep, c.step);
        // Only the layer goes; the stored gauge carries over to the next round, which is how 33
        // becomes 66 and then 99.
        GameObject::destroy(p->gameObject());
        fx.frames(1);
    }
}

TEST_F(PassGiveCarTest, TheNumberCountsUpInStepsAndStopsAtTheGauge) {
    // Opening adds 33 to this, so the number has to climb to 99.
    LocalDataScript::setLocalData<int32_t>("passGiveCarPercent", 66);
    PassGiveCarLayer* p = open();
    EXPECT_EQ(digits(p), "jsjs_t_0");
    EXPECT_EQ(p->addStep, 4);
    fx.frames(6);  // 0.1 s
    EXPECT_EQ(p->curShowPercent, 4);
    EXPECT_EQ(digits(p), "jsjs_t_4");
    // Together with the step above, that makes 24 steps of 4, hence 96.
    fx.frames(6 * 23);  // 24 steps
    EXPECT_EQ(p->curShowPercent, 96);
    fx.frames(6);  // the 25th step would pass the gauge: it stops on it
    EXPECT_EQ(p->curShowPercent, 99);
    EXPECT_EQ(digits(p), "jsjs_t_9 jsjs_t_9");
    fx.frames(60);
    EXPECT_EQ(p->curShowPercent, 99);
}

TEST_F(PassGiveCarTest, AFullGaugeShowsThreeDigits) {
    LocalDataScript::setLocalData<int32_t>("passGiveCarPercent", 99);
    PassGiveCarLayer* p = open();
    // A gauge of 100 moves by 5 a step and needs 20 steps; the 21st is to spare.
    fx.frames(6 * 21);
    EXPECT_EQ(p->curShowPercent, 100);
    EXPECT_EQ(digits(p), "jsjs_t_1 jsjs_t_0 jsjs_t_0");
}

TEST_F(PassGiveCarTest, TheGiftIsTheFirstLockedCarNotTurnedDown) {
    std::vector<int> locked = lockedCars();
    ASSERT_GE(locked.size(), 3u);
    EXPECT_EQ(PassGiveCarLayer::getNextRewardCar(), locked[0]);

    // Turned down: never offered again; a second refusal adds a second id.
    PassGiveCarLayer::giveupCar(locked[0]);
    EXPECT_EQ(PassGiveCarLayer::getNextRewardCar(), locked[1]);
    PassGiveCarLayer::giveupCar(locked[1]);
    // An underscore follows each id, the last one included, so a new refusal can simply be
    // appended.
    EXPECT_EQ(LocalDataScript::getLocalData<std::string>("giveupCars", ""),
              std::to_string(locked[0]) + "_" + std::to_string(locked[1]) + "_");
    EXPECT_EQ(PassGiveCarLayer::getNextRewardCar(), locked[2]);

    // Accepted: the car is owned, so the next locked one follows.
    setOwned(locked[2], true);
    // 0 stands for no car left to offer.
    EXPECT_EQ(PassGiveCarLayer::getNextRewardCar(), locked.size() > 3 ? locked[3] : 0);
}

TEST_F(PassGiveCarTest, UnreadablePartsOfTheRefusalsAreLoggedAndSkipped) {
    std::vector<int> locked = lockedCars();
    LogCapture log;
    // Splitting at the underscores gives empty pieces, the unreadable "x7" and one good id. That
    // id must still count, so the offer moves on to locked[1].
    LocalDataScript::setLocalData<std::string>("giveupCars", "__x7_" + std::to_string(locked[0]) + "__");
    EXPECT_EQ(PassGiveCarLayer::getNextRewardCar(), locked[1]);
    EXPECT_TRUE(log.contains("PassGiveCarLayer.getNextRewardCar异常：giveupCars=__x7_"));
}

TEST_F(PassGiveCarTest, WithEveryCarOwnedOrTurnedDownThereIsNoGift) {
    std::string refused;
    for (const LocalCarData& c : GameData::carDataList()) {
        // Odd ids become owned and even ids refused, so each car is ruled out by exactly one of
        // the two reasons.
        if (c.id % 2)
            setOwned(c.id, true);
        else
            refused += std::to_string(c.id) + "_";
    }
    LocalDataScript::setLocalData<std::string>("giveupCars", refused);
    EXPECT_EQ(PassGiveCarLayer::getNextRewardCar(), 0);
}

}  // namespace
