// One reading of a reward's claimed flag for the pass panel and the home
// screen's red dot: a damaged flag counts as claimed everywhere, so it is never
// paid twice and never leaves a dot on for a reward the panel will not offer.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "PassFixture.h"
#include "home/HomeKeys.h"
#include "home/MainLayerScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "profile/GameData.h"
#include "rules/PassRewardFlags.h"
#include "util/CommonUtil.h"

using namespace bw;
using bw::test::PassFixture;

namespace {

constexpr int kLevel1Exp = 1000;  // level 1 reached, level 2 not yet

// One way a flag can sit in the store: `store` writes it under the key it is given, `claimed` is
// the reading expected everywhere.
struct StoredFlag {
    const char* what;
    std::function<void(KeyValueStore&, const std::string&)> store;
    bool claimed;
};

// Only an absent key or the integer 0 leaves a reward open. The float 0.0 and the text "0" look
// like zero but have the wrong type, so they count as claimed.
const StoredFlag kFlags[] = {
    {"absent", [](KeyValueStore&, const std::string&) {}, false},
    {"0", [](KeyValueStore& s, const std::string& k) { s.setInt(k, 0); }, false},
    {"1", [](KeyValueStore& s, const std::string& k) { s.setInt(k, 1); }, true},
    {"2", [](KeyValueStore& s, const std::string& k) { s.setInt(k, 2); }, true},
    {"-1", [](KeyValueStore& s, const std::string& k) { s.setInt(k, -1); }, true},
    {"huge", [](KeyValueStore& s, const std::string& k) { s.setInt(k, INT_MAX); }, true},
    {"a float", [](KeyValueStore& s, const std::string& k) { s.setFloat(k, 0.0f); }, true},
    {"a text", [](KeyValueStore& s, const std::string& k) { s.setString(k, "0"); }, true},
};

// A key is a side's prefix followed by the level, so the bare prefix and one ending in "x" are
// both refused.
TEST(PassClaimFlags, TheFlagKeysAreThePassesOwn) {
    EXPECT_EQ(PassRewardFlags::keyOf(7, false), "isGetLevelFreeReward7");
    EXPECT_EQ(PassRewardFlags::keyOf(30, true), "isGetLevelVipReward30");
    for (const char* key : {"isGetLevelFreeReward1", "isGetLevelVipReward30"})
        EXPECT_TRUE(PassRewardFlags::isFlagKey(key)) << key;
    for (const char* key : {"isGetLevelFreeReward", "isGetLevelVipRewardx", "isChoiceFirstCar", "isClickBP_2024/3/7"})
        EXPECT_FALSE(PassRewardFlags::isFlagKey(key)) << key;
}

// Eight stored values on two sides make sixteen rounds, each with its own fixture so that no claim
// carries over.
TEST(PassClaimFlags, PanelClaimAndRedDotReadEveryStoredValueAlike) {
    for (const StoredFlag& f : kFlags) {
        for (bool vip : {false, true}) {
            SCOPED_TRACE(std::string(f.what) + (vip ? " premium" : " free"));
            PassFixture pf;
            KeyValueStore& store = Engine::current().store();
            // This mark for the current day and the other side's claim below are set first,
            // leaving the reward under test as the one thing expected to decide the dot.
            PassFixture::setInt("isClickBP_" + CommonUtil::getCurYearMonthDay(), 1);
            PassFixture::setExp(kLevel1Exp);
            const std::string key = PassRewardFlags::keyOf(1, vip);
            PassFixture::setInt(PassRewardFlags::keyOf(1, !vip), 1);
            // Stored before the panel opens, so the rows are built from this value. The "absent"
            // case writes nothing and relies on the key not being there yet.
            f.store(store, key);

            EXPECT_EQ(PassRewardFlags::isClaimed(1, vip), f.claimed);
            // The home screen's reading is folded to 0 or 1: a stored 2, -1 or INT_MAX all come
            // back as 1.
            EXPECT_EQ(HomeKeys::readFlag(key), f.claimed ? 1 : 0);

            PassTicketLayer* p = pf.open();
            ASSERT_NE(p, nullptr);
            const char* button = vip ? "right/btn_get" : "left/btn_get";
            EXPECT_EQ(PassFixture::activeAt(pf.row(1), button), !f.claimed);

            MainLayerScript* home = MainLayerScript::s_instance();
            ASSERT_NE(home, nullptr);
            GameObject* dot = home->gameObject()->find("bottom/btn_passTicket/Image/red");
            ASSERT_NE(dot, nullptr);
            // The dot is recomputed on request, so this call is needed after the flag changes and
            // again after the claim.
            home->checkRedPoint();
            EXPECT_EQ(dot->activeSelf(), !f.claimed) << "the dot shows exactly when the panel offers a claim";

            // Level 1 pays coins on either side (200 free, 500 premium): once, and never over a damaged flag.
            int before = GameData::getGold();
            // The handlers are called directly because a claimed reward has no active button to
            // press; the refusal must therefore come from the handler itself.
            vip ? p->onClickGetVip(1) : p->onClickGetFree(1);
            vip ? p->onClickGetVip(1) : p->onClickGetFree(1);
            EXPECT_EQ(GameData::getGold() > before, !f.claimed);
            // Holds for every stored value: an open reward was claimed just now, and a damaged
            // flag still reads as claimed.
            EXPECT_TRUE(PassRewardFlags::isClaimed(1, vip));
            home->checkRedPoint();
            EXPECT_FALSE(dot->activeSelf());
        }
    }
}

}  // namespace
