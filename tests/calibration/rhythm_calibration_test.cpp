// The rhythm calibration screen: the offset buttons and their bounds, the beep
// against the falling bar, the one way out, and the music held meanwhile.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CalibrationFixture.h"
#include "audio/AudioScript.h"
#include "calibration/RhythmCalibrationLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"

using namespace bw;
using bw::test::CalibrationScreen;

namespace {

// The offset goes into the profile before the layer opens, so the layer starts from it. A case
// that passes 250 finds a screen already holding 250.
RhythmCalibrationLayer* openCalibration(CalibrationScreen& s, int storedMs) {
    GameData::changeSetData<int>(SetData::calibration, storedMs);
    return s.open<RhythmCalibrationLayer>(LayerManager::Layer::RhythmCalibrationLayer);
}

TEST(RhythmCalibration, TheButtonsStepByTenWithinPlusMinusOneThousand) {
    struct Case {
        int stored;
        bool add;
        int presses;
        int want;
    };
    // The step is 10 and the result is held to -1000..1000: 101 presses from 0 would make 1010 and
    // stop at 1000, and -995 minus 10 stops at -1000 instead of -1005. 990 lands exactly on the
    // bound, -1000 shows that a bound can be left again, and 30 - 5 * 10 = -20 crosses zero.
    const Case cases[] = {
        {0, true, 101, 1000},   {-995, false, 1, -1000}, {990, true, 1, 1000},
        {-1000, true, 1, -990}, {30, false, 5, -20},
    };
    CalibrationScreen s;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.add ? " plus " : " minus ") + std::to_string(c.presses));
        RhythmCalibrationLayer* layer = openCalibration(s, c.stored);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->text_time->text(), std::to_string(c.stored));
        Button* b = c.add ? layer->btn_add.get() : layer->btn_sub.get();
        // No frame runs between the clicks and the two checks after them, so each click has to
        // update both the number and its text at once.
        for (int i = 0; i < c.presses; ++i) b->click();
        EXPECT_EQ(layer->delayTime, static_cast<float>(c.want));
        EXPECT_EQ(layer->text_time->text(), std::to_string(c.want));
        layer->btn_ok->click();
        // The frame after OK comes before the next case opens the layer again on the same fixture.
        s.frames(1);
        // The fallback 12345 lies outside the allowed range, so a key that was never written
        // cannot pass for a wanted value.
        EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("calibration", 12345), c.want);
    }
}

TEST(RhythmCalibration, ResetShowsZeroAndNothingIsStoredBeforeOk) {
    CalibrationScreen s;
    RhythmCalibrationLayer* layer = openCalibration(s, 250);
    layer->btn_reset->click();
    EXPECT_EQ(layer->delayTime, 0.0f);
    EXPECT_EQ(layer->text_time->text(), "0");
    // Reset changes only the layer's own offset; the profile keeps 250 until OK.
    EXPECT_EQ(GameData::getSetData<int>(SetData::calibration), 250);
    s.frames(600);
    EXPECT_EQ(RhythmCalibrationLayer::s_instance(), layer) << "the screen stays until OK";
}

TEST(RhythmCalibration, TheBeepSoundsHalfWayDownPlusTheOffsetInEveryFall) {
    struct Case {
        int stored;
        float beepAt;  // seconds into each fall
    };
    // A fall lasts three seconds, so its middle is at 1.5 s and the offset in milliseconds is
    // added to that: -1000 gives 0.5 s, 1000 gives 2.5 s.
    for (Case c : {Case{-1000, 0.5f}, Case{1000, 2.5f}, Case{0, 1.5f}}) {
        SCOPED_TRACE(c.stored);
        CalibrationScreen s;
        RhythmCalibrationLayer* layer = openCalibration(s, c.stored);
        ASSERT_NE(layer, nullptr);
        // Read before any counted frame, so this is the height each fall begins from.
        float start = layer->img_bar->transform().localPosition().y;
        std::vector<float> beeps, barAtBeep;
        // The opening frame ran start(); time counts from it.
        for (int f = 1; f <= static_cast<int>(6.0f / s.dt()); ++f) {
            s.frames(1);
            if (s.started("di")) {
                beeps.push_back(f * s.dt());
                barAtBeep.push_back(layer->img_bar->transform().localPosition().y);
            }
        }
        ASSERT_EQ(beeps.size(), 2u);
        for (int fall = 0; fall < 2; ++fall) {
            // A beep can only start on a frame, hence a tolerance of one and a half frames.
            EXPECT_NEAR(beeps[fall], fall * layer->time + c.beepAt, 1.5f * s.dt()) << "fall " << fall;
            // The bar moves linearly: at 1.5 s of 3 it is half way from its start to kBarEndY, at
            // 0.5 s a sixth of the way. The tolerance below is two frames of that travel.
            float expectY = start + (RhythmCalibrationLayer::kBarEndY - start) * c.beepAt / layer->time;
            EXPECT_NEAR(barAtBeep[fall], expectY, 2 * (start - RhythmCalibrationLayer::kBarEndY) * s.dt() / layer->time)
                << "where the bar is when it sounds, fall " << fall;
        }
    }
}

TEST(RhythmCalibration, AChangedOffsetMovesTheNextBeep) {
    CalibrationScreen s;
    RhythmCalibrationLayer* layer = openCalibration(s, 0);
    for (int i = 0; i < 50; ++i) layer->btn_sub->click();  // -500: the next fall beeps at 1.0 s
    std::vector<float> beeps;
    for (int f = 1; f <= static_cast<int>(5.0f / s.dt()); ++f) {
        s.frames(1);
        if (s.started("di")) beeps.push_back(f * s.dt());
    }
    ASSERT_EQ(beeps.size(), 2u);
    EXPECT_NEAR(beeps[0], 1.5f, 1.5f * s.dt()) << "the beep already scheduled keeps its time";
    // The second fall begins at 3.0 s and beeps 1.5 - 0.5 = 1.0 s into it.
    EXPECT_NEAR(beeps[1], 3.0f + 1.0f, 1.5f * s.dt());
}

TEST(RhythmCalibration, OkStoresClosesAndResumesOnlyMusicItPaused) {
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music playing" : "no music");
        CalibrationScreen s;
        // Music is started or paused only if it is not already in the wanted state, so the case
        // does not depend on what ran before.
        if (musicOn && !CalibrationScreen::musicPlaying()) CalibrationScreen::playSomeMusic();
        if (!musicOn && CalibrationScreen::musicPlaying()) AudioScript::getAudioScript()->pauseMusic();
        s.frames(2);
        ASSERT_EQ(CalibrationScreen::musicPlaying(), musicOn);
        RhythmCalibrationLayer* layer = openCalibration(s, 0);
        EXPECT_FALSE(CalibrationScreen::musicPlaying());
        // The flag records whether this screen did the pausing. With no music it stays false, and
        // OK must then leave the silence alone.
        EXPECT_EQ(layer->isPauseBgm, musicOn);
        for (int i = 0; i < 3; ++i) layer->btn_add->click();
        s.frames(600);
        EXPECT_FALSE(CalibrationScreen::musicPlaying()) << "held while the screen is open";
        s.tapOn(layer->btn_ok->gameObject());
        EXPECT_EQ(RhythmCalibrationLayer::s_instance(), nullptr);
        EXPECT_EQ(GameData::getSetData<int>(SetData::calibration), 30);
        // Three presses make 30. The fallback 0 differs from it, so a value that was not saved
        // fails here.
        EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("calibration", 0), 30);
        EXPECT_TRUE(s.fx().wasSent("user:delay=30"));
        EXPECT_EQ(CalibrationScreen::musicPlaying(), musicOn);
    }
}

}  // namespace
