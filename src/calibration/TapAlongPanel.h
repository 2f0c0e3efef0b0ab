// The tap-along of the calibration screen: a click track counts in four clicks
// and then plays eight beats; the player taps on the beats, each tap's error is
// shown under its beat, and once the track is over the median is offered as the
// offset. The clicks are the game's own sound effects, so they come out of the
// same player and with the same delay as every sound of a run.
#pragma once
#include <functional>
#include <vector>

#include "calibration/TapAlongAnalysis.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class Button;
class Text;

class TapAlongPanel : public Component {
public:
    static void describe(Fields<TapAlongPanel>& f);

    static constexpr int kCountIn = 4;
    static constexpr int kBeats = 8;
    static constexpr double kLeadIn = 1.0;    // seconds before the first click
    static constexpr double kInterval = 0.6;  // 100 beats a minute: far enough apart that a stray tap can miss them all
    static constexpr const char* kCountInSound = "second";
    static constexpr const char* kBeatSound = "di";

    Ref<GameObject> obj_tapArea;  // where a tap counts
    Ref<GameObject> obj_errors;   // children "e0".."e7", each with a Text
    Ref<Text> text_tip;
    Ref<Text> text_proposal;
    Ref<Button> btn_accept;
    Ref<Button> btn_again;
    Ref<Button> btn_back;

    std::function<void(int)> onAccept;  // with the proposed calibration in ms
    std::function<void()> onBack;

    // Starts the click track from its beginning, taps forgotten.
    void begin();
    // Stops the track where it is.
    void stop();
    bool running() const { return running_; }
    // Seconds since the track began, on the clock the clicks and the taps are timed by.
    double trackTime() const { return trackTime_; }
    // When click `i` (count-in first, then the beats) is due.
    static double clickTime(int i) { return kLeadIn + i * kInterval; }
    static double beatTime(int beat) { return clickTime(kCountIn + beat); }
    const TapAlongAnalysis& analysis() const { return analysis_; }

    void onClickAccept();
    void onClickAgain();
    void onClickBack();

    void awake() override;
    void update(float dt) override;

private:
    static std::vector<double> beatTimes();
    void playDueClicks(float dt);
    void showError(int beat);
    void finish();
    Text* errorText(int beat) const;

    TapAlongAnalysis analysis_{beatTimes()};
    double trackTime_ = 0;
    int nextClick_ = 0;
    bool running_ = false;
};

}  // namespace bw
