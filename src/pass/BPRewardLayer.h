// The small level pop-up opened from the settlement: the level being worked
// towards and the experience bar to it.
#pragma once
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class Button;
class Text;

class BPRewardLayer : public Component {
public:
    static void describe(Fields<BPRewardLayer>& f);
    // The pop-up while it is open, or null.
    static BPRewardLayer* s_instance();

    // Full width and height of the experience bar, in layout units.
    static constexpr float kBarWidth = 466;
    static constexpr float kBarHeight = 26;

    Ref<GameObject> bg;  // the card that pops in and out
    Ref<Button> btn_close;
    Ref<Text> text_lv;               // "lv/Text"
    Ref<Text> text_exp;              // "progress_bg/Text"
    Ref<GameObject> progress_front;  // "progress_bg/progress_front"

    // Removes the pop-up (once, however often it is pressed).
    void onClickClose();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    bool closing_ = false;
};

}  // namespace bw
