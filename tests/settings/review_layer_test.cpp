// The rating request: what a visit counts whatever the player does, and what
// four and five stars lead to.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "profile/LocalDataScript.h"
#include "settings/ReviewLayer.h"
#include "settings/SettingsFixture.h"

using namespace bw;
using bw::test::SettingsTest;

namespace {

using ReviewTest = SettingsTest;

void seedCounts(int star3Count, int shownToday, const std::string& dayKey) {
    LocalDataScript::setLocalData<int32_t>("star3Count", star3Count);
    LocalDataScript::setLocalData<int32_t>(dayKey, shownToday);
}

TEST_F(ReviewTest, ClosedWithoutAChoiceTheRequestStillResetsAndCounts) {
    // Closed after its first frame, and closed before it ever drew one.
    for (int framesBeforeClose : {1, 0}) {
        SCOPED_TRACE(framesBeforeClose);
        // Both seeds differ from the results expected below: 3 must fall to 0, and 1 must rise to
        // 2. They are written again on the second pass because the first one has already moved
        // them.
        seedCounts(3, 1, todayCountKey());
        // Switched off here so that finding the world on at the end shows that the close brought
        // it back.
        setWorld(false);
        ReviewLayer* review = openReview();
        ASSERT_NE(review, nullptr);
        EXPECT_FALSE(review->btn_review->gameObject()->activeSelf()) << "no submit before a star is chosen";
        // With 0 no frame runs, so the counting must not depend on the screen having had its first
        // one.
        fx.frames(framesBeforeClose);
        review->btn_close->click();
        fx.frames(1);
        EXPECT_EQ(ReviewLayer::s_instance(), nullptr);
        EXPECT_EQ(storedInt("star3Count"), 0);
        EXPECT_EQ(storedInt(todayCountKey()), 2);
        // The default of 0 lets a flag that was never stored pass as well as a stored 0.
        EXPECT_EQ(storedInt("isRate5Star", 0), 0);
        EXPECT_EQ(fx.countSent("param:click_rate_submit"), 0);
        EXPECT_TRUE(worldOn()) << "the 3D world comes back when no settings tab is open";
    }
}

TEST_F(ReviewTest, FourStarsAreLoggedAndCloseOnlyFiveStopRequestsAndOpenTheStore) {
    struct Case {
        int stars;
        bool fiveStar;
    };
    for (const Case& c : {Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(c.stars);
        // Cleared on both passes, so a 1 found after five stars was written by that submit.
        LocalDataScript::setLocalData<int32_t>("isRate5Star", 0);
        ReviewLayer* review = openReview();
        ASSERT_NE(review, nullptr);
        fx.frames(1);
        // The stars are pressed as the player presses them; a changed mind keeps the last one.
        review->stars[1]->gameObject()->getComponent<Button>()->click();
        // The second star was pressed just before, so star has to move from 2 to 4 or 5. Stars
        // count from 1 and the array from 0, hence the minus one.
        review->stars[static_cast<size_t>(c.stars - 1)]->gameObject()->getComponent<Button>()->click();
        EXPECT_EQ(review->star, c.stars);
        // With four stars, indexes 0 to 3 show star_l and index 4 shows star.
        for (int i = 0; i < ReviewLayer::kStarCount; ++i)
            EXPECT_EQ(review->stars[static_cast<size_t>(i)]->sprite()->name, i < c.stars ? "star_l" : "star") << i;
        ASSERT_TRUE(review->btn_review->gameObject()->activeSelf());
        // Started after the stars are pressed, so it holds just what the submit logs.
        LogCapture log;
        // Sent events add up over both passes, so the check is on the rise by one and not on the
        // total.
        int before = fx.countSent("param:click_rate_submit");
        review->btn_review->click();
        fx.frames(1);
        EXPECT_EQ(fx.countSent("param:click_rate_submit"), before + 1);
        EXPECT_TRUE(fx.wasSent("param:click_rate_submit{star=" + std::to_string(c.stars) + "}"));
        EXPECT_EQ(ReviewLayer::s_instance(), nullptr) << "the screen closes either way";
        EXPECT_EQ(storedInt("isRate5Star", 0), c.fiveStar ? 1 : 0);
        EXPECT_EQ(log.contains("openUrl (headless): market://details?id=com.beatway.game"), c.fiveStar);
    }
}

}  // namespace
