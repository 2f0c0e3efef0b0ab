// The revive offer: its four-second countdown, the way it ends the run, and
// what a tap on the video button does while no video can be shown.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "services/AdManager.h"
#include "support/ScreenFixture.h"
#include "util/LanguageManager.h"
#include "util/SpriteDigits.h"

using namespace bw;
using bw::test::ScreenFixture;

namespace {

// Opens the revive offer on a run held in Pause and follows it to each of its ends: running out,
// being declined, or a tap that finds no video. The end of the run is recognised by this log line,
// so a LogCapture has to exist before the offer opens. Time passes only through fx.frames, which
// lets the tests compare the countdown with exact frame counts. Ending the run also takes the
// level and the HUD away, which limits what may be read afterwards.
const char* const kFailed = "GameLayer.GameOver: the run ends, failure";

class ReliveTest : public ::testing::Test {
protected:
    void SetUp() override {
        level = fx.bareLevel(100, "Night Drive");
        // 37.5 of 100 is shown and reported as 37 percent: the fraction is dropped, not rounded up
        // to 38.
        level->passTime = 37.5f;
        hud = fx.openHud();
        ASSERT_NE(hud, nullptr);
        level->gameState = Consts::GameState::Pause;  // as the car's death leaves it
    }
    std::string digit() const { return SpriteDigits::shown(hud->img_reliveRestTime->gameObject(), "fh_t_"); }
    int countSecondSounds() const {
        int n = 0;
        // The sound counts under its bare name or its path, and only while it is still playing, so
        // callers check on the frame of the change.
        for (const std::string& name : fx.playingSounds()) n += name == "second" || name == "Audios/second";
        return n;
    }

    ScreenFixture fx;
    GameLayer* level = nullptr;
    GameUILayer* hud = nullptr;
};

TEST_F(ReliveTest, CountsDownFourThreeTwoOneInStepsOfThreeHundredthsThenEndsTheRun) {
    LogCapture log;
    hud->showRelive();
    EXPECT_TRUE(hud->panel_relive->activeSelf());
    EXPECT_EQ(digit(), "fh_t_4");
    EXPECT_EQ(hud->text_progress1->text(), "37%");
    std::string offer = LanguageManager::getValueByKey("continue_from");
    // The phrase must contain [0]; if find came back with npos, replace would throw.
    offer.replace(offer.find("[0]"), 3, "37%");
    EXPECT_EQ(hud->text_progress2->text(), offer);

    std::vector<std::string> digits{digit()};
    int changesWithSound = 0;
    int frames = 0;
    // The cap of 600 frames, 10 s, ends the loop if the run never does.
    while (!log.contains(kFailed) && frames < 600) {
        fx.frames(1);
        ++frames;
        if (frames == 18) EXPECT_NEAR(hud->restReliveTime, 4.0f - 0.3f, 1e-3f);  // ten steps in 0.3 s
        // Leave before digit() is read again, because the HUD goes when the run ends.
        if (log.contains(kFailed)) break;
        if (digit() != digits.back()) {
            digits.push_back(digit());
            changesWithSound += countSecondSounds() > 0;
        }
        if (digits.size() == 1) EXPECT_EQ(countSecondSounds(), 0) << "no tick before the first change";
    }
    EXPECT_EQ(digits, (std::vector<std::string>{"fh_t_4", "fh_t_3", "fh_t_2", "fh_t_1"}));
    EXPECT_EQ(changesWithSound, 3);
    // 134 steps of 0.03 s bring 4 s to or below zero: the run ends 4.02 s in, on the frame that reaches it.
    float seconds = static_cast<float>(frames) * fx.dt();
    EXPECT_GE(seconds, 4.02f - 1e-4f);
    // The end may fall up to one frame late: 4.02 s is 241.2 frames, so it shows on frame 242.
    EXPECT_LT(seconds, 4.02f + fx.dt());
    EXPECT_EQ(log.count(kFailed), 1);
    EXPECT_TRUE(fx.wasSent("param:enter_revive{percent=37,songname=Night Drive}"));
}

TEST_F(ReliveTest, WithoutAVideoTheTapShowsNoAdAndTheCountdownGoesOnFromWhereItWas) {
    AdManager::setOpenAd(false);  // advertising off: no video can be had
    LogCapture log;
    hud->showRelive();
    fx.frames(60);
    float before = hud->restReliveTime;
    // After 1 s, 33 steps of 0.03 s leave 3.01; the tolerance is a little more than one step.
    EXPECT_NEAR(before, 3.0f, 0.035f);
    hud->onClickRelive();
    EXPECT_TRUE(log.contains("toast: " + LanguageManager::getValueByKey("no_ad")));
    EXPECT_TRUE(hud->isReliveCounting());
    EXPECT_TRUE(hud->panel_relive->activeSelf());
    fx.frames(30);
    EXPECT_NEAR(hud->restReliveTime, before - 0.5f, 0.035f) << "not restarted at 4";
    EXPECT_TRUE(fx.wasSent("param:click_adrevive{songname=Night Drive}"));
    EXPECT_TRUE(fx.wasSent("param:ad_reward_click{placement=revive,type=revive}"));
    EXPECT_EQ(fx.countSent("param:click_adrevive_success"), 0);
    EXPECT_FALSE(log.contains(kFailed));
    fx.frames(160);  // 4.17 s since the offer opened: the tap cost at most one step
    EXPECT_TRUE(log.contains(kFailed)) << "the offer still runs out about 4 s after it opened";
}

TEST_F(ReliveTest, DecliningEndsTheRunAtOnceAndStopsTheCountdown) {
    LogCapture log;
    hud->showRelive();
    fx.frames(10);
    // The panel is held by its own Ref, since hud may not be read once declining has ended the
    // run.
    Ref<GameObject> panel = hud->panel_relive;
    hud->onClickNoRelive();
    EXPECT_EQ(log.count(kFailed), 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(GameLayer::s_instance(), nullptr);
    // 300 frames are 5 s, longer than the whole countdown, so one still running would log a second
    // failure.
    fx.frames(300);
    EXPECT_EQ(log.count(kFailed), 1);
    EXPECT_EQ(GameUILayer::s_instance(), nullptr) << "the run's end takes the HUD with it";
}

TEST_F(ReliveTest, TheNoThanksButtonOfThePanelDeclines) {
    LogCapture log;
    hud->showRelive();
    // Clicks the panel's real button instead of calling onClickNoRelive, so the button's wiring is
    // tested too.
    hud->panel_relive->find("btn_noRelive")->getComponent<Button>()->click();
    EXPECT_TRUE(log.contains(kFailed));
}

}  // namespace
