// The tap-along of the calibration screen, fed taps through the pointer at
// exact times (a 1000-frame-a-second game, so a frame is a millisecond).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CalibrationFixture.h"
#include "calibration/RhythmCalibrationLayer.h"
#include "calibration/TapAlongPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/GameData.h"
#include "util/LanguageManager.h"

using namespace bw;
using bw::test::CalibrationScreen;

namespace {

// Opens the calibration screen and starts its tap-along before each test. The fixture `s` runs the
// game, while `layer` and `panel` only point into the open screen.
class TapAlongScreen : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests may use both pointers
    // unchecked.
    void SetUp() override {
        layer = s.open<RhythmCalibrationLayer>(LayerManager::Layer::RhythmCalibrationLayer);
        ASSERT_NE(layer, nullptr);
        panel = layer->tapAlong.get();
        ASSERT_NE(panel, nullptr);
        s.tapOn(layer->btn_tapAlong->gameObject());
        ASSERT_TRUE(panel->running());
    }
    // A tap on the tap area seen on the frame whose track time is `at`.
    void tapAt(double at) {
        while (panel->trackTime() + s.dt() < at - 1e-4) s.frames(1);
        // The loop stops one frame early because the tap's own frame is the one that must land on
        // `at`: for 1.037 it stops at 1.036. The 1e-4 absorbs rounding in the summed clock, which
        // could otherwise cost one more frame. Time cannot go back, so calls must come in
        // ascending order.
        s.tapOn(panel->obj_tapArea.get());
    }
    std::string cell(int beat) const {
        return panel->obj_errors->find("e" + std::to_string(beat))->getComponent<Text>()->text();
    }
    // A button also counts as hidden when one of its parents is switched off.
    bool shown(const Ref<Button>& b) const { return b->gameObject()->activeInHierarchy(); }

    CalibrationScreen s{1000};
    RhythmCalibrationLayer* layer = nullptr;
    TapAlongPanel* panel = nullptr;
};

TEST_F(TapAlongScreen, TapsAllLateByThirtySevenMsProposeMinusThirtySeven) {
    EXPECT_FALSE(layer->obj_barPanel->activeSelf()) << "the bar gives way to the tap area";
    for (int b = 0; b < TapAlongPanel::kBeats; ++b) {
        tapAt(TapAlongPanel::beatTime(b) + 0.037);
        EXPECT_EQ(cell(b), "+37") << "beat " << b;
    }
    EXPECT_FALSE(shown(panel->btn_accept)) << "nothing to accept while the track runs";
    ASSERT_TRUE(s.fx().tg().runUntil([&] { return !panel->running(); }, 2000));
    std::optional<int> proposal = panel->analysis().proposedCalibrationMs();
    ASSERT_TRUE(proposal.has_value());
    // From here on the checks use the proposal actually made, not -37, so the text, the offset and
    // the stored value must all agree with each other.
    EXPECT_NEAR(*proposal, -37, 5) << "late taps want the elements later, which is a negative calibration";
    std::string want = LanguageManager::getValueByKey("tap_along_result");
    // The translated sentence carries the placeholder "[0]", three characters long. If it were
    // absent, replace would throw and the test would fail.
    want.replace(want.find("[0]"), 3, std::to_string(*proposal));
    EXPECT_EQ(panel->text_proposal->text(), want);
    ASSERT_TRUE(shown(panel->btn_accept));

    s.tapOn(panel->btn_accept->gameObject());
    EXPECT_EQ(layer->delayTime, static_cast<float>(*proposal));
    EXPECT_EQ(layer->text_time->text(), std::to_string(*proposal));
    EXPECT_TRUE(layer->obj_barPanel->activeSelf());
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // Accepting hands the number to the layer only; the profile still holds 0 until OK is tapped.
    EXPECT_EQ(GameData::getSetData<int>(SetData::calibration), 0) << "stored only by OK";
    s.tapOn(layer->btn_ok->gameObject());
    EXPECT_EQ(GameData::getSetData<int>(SetData::calibration), *proposal);
}

TEST_F(TapAlongScreen, ATapFarFromEveryBeatIsIgnored) {
    tapAt(TapAlongPanel::beatTime(0) - 0.012);
    tapAt(TapAlongPanel::beatTime(0) + 0.3);  // half way to the next beat
    // 260 ms before beat 1 is beyond the 250 ms reach and must not use the beat up, because a beat
    // takes only one tap. The next tap, 12 ms early, still has to count for beat 1.
    tapAt(TapAlongPanel::beatTime(1) - 0.26);
    tapAt(TapAlongPanel::beatTime(1) - 0.012);
    EXPECT_EQ(cell(0), "-12");
    EXPECT_EQ(cell(1), "-12");
    EXPECT_EQ(panel->analysis().tapCount(), 2);
    for (int b = 2; b < TapAlongPanel::kBeats; ++b) tapAt(TapAlongPanel::beatTime(b) - 0.012);
    ASSERT_TRUE(s.fx().tg().runUntil([&] { return !panel->running(); }, 2000));
    // Every counted error is -12, so the median is -12 and its negation 12.
    EXPECT_EQ(panel->analysis().proposedCalibrationMs(), 12);
}

TEST_F(TapAlongScreen, TooFewTapsProposeNothingAndBackKeepsTheOffset) {
    // Two taps are below the number the analysis needs for a median, so the track ends without a
    // proposal.
    tapAt(TapAlongPanel::beatTime(0) + 0.05);
    tapAt(TapAlongPanel::beatTime(1) + 0.05);
    // Most of the track is still to run after two beats, hence the larger limit than in the tests
    // that tap to the end.
    ASSERT_TRUE(s.fx().tg().runUntil([&] { return !panel->running(); }, 10000));
    EXPECT_EQ(panel->text_proposal->text(), LanguageManager::getValueByKey("tap_along_few"));
    EXPECT_FALSE(shown(panel->btn_accept));
    EXPECT_TRUE(shown(panel->btn_again));
    s.tapOn(panel->btn_back->gameObject());
    // Back leaves the offset the screen opened with and brings the bar back.
    EXPECT_EQ(layer->delayTime, 0.0f);
    EXPECT_TRUE(layer->obj_barPanel->activeSelf());
}

TEST_F(TapAlongScreen, TheTrackCountsInThenPlaysEightBeatsOnTime) {
    int countIn = 0, beats = 0;
    // -1 marks that no beat has sounded yet, so only the first one records its time.
    double firstBeat = -1;
    while (panel->running()) {
        s.frames(1);
        if (s.started(TapAlongPanel::kCountInSound)) ++countIn;
        if (s.started(TapAlongPanel::kBeatSound)) {
            if (firstBeat < 0) firstBeat = panel->trackTime();
            ++beats;
        }
    }
    EXPECT_EQ(countIn, TapAlongPanel::kCountIn);
    EXPECT_EQ(beats, TapAlongPanel::kBeats);
    // One frame is a millisecond here, so the first beat may be at most about one frame off.
    EXPECT_NEAR(firstBeat, TapAlongPanel::beatTime(0), 0.001);
}

}  // namespace
