// The coin-multiplier wheel of the finish line, a panel of the HUD: a pointer
// swings across seven sectors; a watched rewarded video takes the multiplier
// under the pointer into the settlement. Every way out ends the run with success.
#pragma once
#include <vector>

#include "platform/anim/Tween.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace bw {

class Button;
class TimerSlot;

class TurntableLayer : public Component {
public:
    static void describe(Fields<TurntableLayer>& f);
    // The wheel on show, or null; the settlement reads isWatchAd and beishu from it.
    static TurntableLayer* s_instance();

    // The wheel ends the run by itself this long after it is shown.
    static constexpr float kAutoCloseSeconds = 5.0f;

    Ref<GameObject> trans_zhizhen;  // the pointer, turning about its z axis
    Ref<Button> btn_ad_get;
    Ref<Button> btn_noThanks;
    Ref<Text> text_gold;

    float beishu = 1;  // the multiplier won
    bool isWatchAd = false;
    // Sector i spans [list_angle[i], list_angle[i + 1]) degrees and pays list_beishu[i].
    std::vector<float> list_angle{-50, -38, -23.5f, -8.7f, 8.7f, 23.5f, 38, 50};
    std::vector<float> list_beishu{1.5f, 2, 2.5f, 3, 2.5f, 2, 1.5f};
    TweenSequence seq;  // the swing
    int getGold = 0;    // the run's coins with the sticker's bonus

    // The multiplier of the sector under the pointer now.
    float getCurBeiShu() const;
    // The multiplier of the sector at `angle` degrees (0..360 or -60..300).
    float beiShuAt(float angle) const;
    void onClickAdGet();
    void onClickNoThanks();
    void onInvokeShowNoThanks();

    void awake() override;
    void onEnable() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    void startSwing();
    void scheduleAutoClose();
    void onAdResult(bool watched);
    void remove();

    Ref<TimerSlot> autoClose_;
};

}  // namespace bw
