// The rhythm calibration screen: a bar falls through a line in `time` seconds
// while the beep "di" sounds half way plus the offset, so the player shifts the
// offset until the two meet; a tap-along mode measures it instead. The music
// holds still meanwhile, and OK is the only way out.
#pragma once
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class Button;
class TapAlongPanel;
class Text;

class RhythmCalibrationLayer : public Component {
public:
    static void describe(Fields<RhythmCalibrationLayer>& f);
    // The screen while it is open, or null.
    static RhythmCalibrationLayer* s_instance();

    static constexpr float kMinDelay = -1000.0f;
    static constexpr float kMaxDelay = 1000.0f;
    static constexpr float kStep = 10.0f;
    // Where the bar's fall ends (local y); it starts where the template puts it.
    static constexpr float kBarEndY = -250.0f;

    Ref<Text> text_time;
    Ref<GameObject> img_bar;
    Ref<GameObject> obj_barPanel;  // the bar, its line and the offset buttons
    Ref<Button> btn_add;
    Ref<Button> btn_sub;
    Ref<Button> btn_reset;
    Ref<Button> btn_ok;
    Ref<Button> btn_tapAlong;
    Ref<TapAlongPanel> tapAlong;

    float delayTime = 0;      // ms
    float time = 3;           // the bar's fall, seconds
    bool isPauseBgm = false;  // the music was playing and this screen paused it

    void onClickJiaJian(bool isAdd);
    void onClickReset();
    void onClickOk();
    // Swaps the bar for the tap-along and back.
    void onClickTapAlong();
    // The tap-along's proposal taken: it becomes the offset, and the bar shows it.
    void acceptProposal(int calibrationMs);
    void leaveTapAlong();

    // Seconds from the start of a fall to its beep, for the current offset.
    float beepDelay() const { return time * 0.5f + delayTime / 1000.0f; }

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void refreshText();
    void startFall();
    void stopFall();
    void scheduleBeep();

    float barStartY_ = 0;
    bool closing_ = false;
};

}  // namespace bw
