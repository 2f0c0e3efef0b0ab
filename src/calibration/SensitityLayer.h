// The steering sensitivity screen: a slider sets the gain and a crosshair in a
// try-out area follows a drag with it, scaled to a 720-pixel-wide screen at 60
// frames a second. Closing stores the gain with one decimal.
#pragma once
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class Button;
class Slider;
class Text;

class SensitityLayer : public Component {
public:
    static void describe(Fields<SensitityLayer>& f);
    // The screen while it is open, or null.
    static SensitityLayer* s_instance();

    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceFrame = 0.016666668f;

    Ref<GameObject> touchContent;  // the try-out area
    Ref<GameObject> zhunxing;      // the crosshair
    Ref<Slider> slider_sensitity;
    Ref<Text> text_slider_value;
    Ref<Button> btn_close;

    float before_x = 0;  // pointer x (pixels) at the previous frame
    float moveMaxRange = 220;
    float sensitityValue = 0.9f;

    void onChangeSlider_sensitity(float value);
    void onClickSensitityClose();

    // The value with one decimal, halves away from zero, as the label shows it ("1.26" -> 1.3).
    static float roundToOneDecimal(float value);
    static std::string formatOneDecimal(float value);

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    void refreshLabel();
    bool closing_ = false;
};

}  // namespace bw
