// The overlay of a run: score, combo, the grade of each block row, point
// pop-ups, hit points, song progress with its star markers, the fever bar,
// the pause panel, the double-tap lesson and the revive offer with its
// countdown and rewarded video. Made hidden by the level, shown by the car
// setup screen when the run starts, destroyed with the level.
//
// Sources: GameUILayer.cpp (life cycle, template fields, judgements and
// pop-ups), GameUILayerBars.cpp (hit points, progress, stars, screen
// effects), GameUILayerPause.cpp (pause panel, double-tap lesson),
// GameUILayerRelive.cpp (revive offer).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/MissBlockData.h"
#include "platform/anim/Tween.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace bw {

class Button;
class TimerSlot;

class GameUILayer : public Component {
public:
    static void describe(Fields<GameUILayer>& f);
    // The HUD of the run in progress, or null.
    static GameUILayer* s_instance();

    // Width of the song progress bar; the star markers are laid out on it.
    static constexpr float kProgressWidth = 344.0f;
    static constexpr float kProgressHeight = 32.0f;
    // Seconds between two steps of the revive countdown.
    static constexpr float kReliveStep = 0.03f;
    // Two taps on the lesson closer than this end it at once.
    static constexpr int64_t kDoubleTapMs = 300;
    // The lesson ends by itself after this long.
    static constexpr float kLessonSeconds = 5.0f;

    // --- Wired in the template ---
    Ref<GameObject> panel_relive;
    Ref<GameObject> panel_pause;
    Ref<GameObject> panel_doubleClickGuide;
    Ref<GameObject> panel_zhuanpan;
    Ref<Text> Text_score;
    Ref<Text> text_combo;
    std::vector<Ref<Image>> list_pinzhi;  // grade 0 (miss) .. 3 (perfect)
    Ref<GameObject> bloodBar;             // children "text_blood" and the pips' row "xuetiao"
    Ref<GameObject> progressBg;           // holds the markers "star1".."star3"
    Ref<Rect> progressFront;
    Ref<GameObject> trans_fever_bg;
    Ref<Image> img_fever_front;
    Ref<Image> img_jump_M_Effect;
    Ref<GameObject> obj_finish;
    Ref<GameObject> btn_pause;
    Ref<Image> img_reliveRestTime;
    Ref<Image> img_timer_progress;
    Ref<Text> text_progress1;
    Ref<Text> text_progress2;

    // --- State ---
    std::array<TweenSequence, 4> list_seq_pinzhi_combo;  // one per grade, made on first use
    std::vector<Ref<Text>> list_getScoreJump;            // the point pop-ups, reused
    float reliveNeedTime = 4;
    float restReliveTime = 0;
    int comboCount = 0;
    int64_t beforeClickTime = 0;

    // Hides the HUD (scale 0) until the run starts.
    void init();
    // Shows a row judgement or a collect and adds its points through the level's scoring rules.
    void showHitPinZhi(const MissBlockData& missBlockData, int _comboCount, const std::string& from);

    // --- Bars (GameUILayerBars.cpp) ---
    void setBloodProgress(int fullBlood, int curBlood);
    // Sizes the progress bar to `progress` (0..1) of its width.
    void setProgress(float progress);
    // Places the first three star markers at their times (unshifted) on the progress bar.
    void setStarProgress(const std::vector<float>& list);
    // Lights the marker of the star at `time`.
    void getStar(float time);
    // The road's rhythm pulse (high graphics only).
    void showScreenEffect();
    // The tunnel flash.
    void showJumpMEffect();
    // The name a star marker takes, so that getStar finds it by the star's time.
    static std::string starMarkerName(float time);

    // --- Pause and lesson (GameUILayerPause.cpp) ---
    void onClickPause();
    void onClickContinue();
    void onClickExit();
    void guideDoubleClick();
    void onClickDoubleGuide();

    // --- Revive (GameUILayerRelive.cpp) ---
    void showRelive();
    void onClickRelive();
    void onClickNoRelive();
    // Whether the revive countdown is running.
    bool isReliveCounting() const { return reliveCounting_; }

    // Destroys the HUD.
    void close();

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void firstActive();
    void bindButtons();
    void showGrade(int grade);
    void showScorePopup(int points, int score);
    // The combo's back-plate shows only behind a combo line, not as an empty pill before the first row.
    void showComboPlate();
    // Revive countdown.
    void startReliveCountdown();
    void stopReliveCountdown();
    void reliveStep();
    void showReliveDigit(int digit);
    void onReliveAdResult(bool watched);
    void endRelive();
    // Lesson.
    void endDoubleClickGuide();

    Ref<TimerSlot> reliveTimer_;
    Ref<TimerSlot> lessonTimer_;
    std::array<Ref<GameObject>, 3> starMarkers_;
    bool reliveCounting_ = false;
    bool lessonShowing_ = false;
    bool firstActiveDone_ = false;
    int reliveDigit_ = 0;
};

}  // namespace bw
