/*
 * Lets the player try a steering gain before it is saved. start() loads the stored gain into
 * sensitityValue and the slider; from then on slider changes update that field, and update() reads
 * it each frame to move the crosshair with the drag. The gain stays unrounded during the try-out,
 * and onClickSensitityClose() rounds and stores it.
 */
#include "calibration/SensitityLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/AudioScript.h"
#include "frame/Instance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/GameData.h"
#include "services/AnalyticsUtil.h"
#include "util/CommonUtil.h"

namespace bw {

void SensitityLayer::describe(Fields<SensitityLayer>& f) {
    f.ref("touchContent", &SensitityLayer::touchContent)
        .ref("zhunxing", &SensitityLayer::zhunxing)
        .ref("slider_sensitity", &SensitityLayer::slider_sensitity)
        .ref("text_slider_value", &SensitityLayer::text_slider_value)
        .ref("btn_close", &SensitityLayer::btn_close)
        .add("moveMaxRange", &SensitityLayer::moveMaxRange);
}

SensitityLayer* SensitityLayer::s_instance() { return instanceOf<SensitityLayer>(); }

float SensitityLayer::roundToOneDecimal(float value) {
    return static_cast<float>(std::round(static_cast<double>(value) * 10.0) / 10.0);
}

// Rounds before printing, so the label and the stored value come from the same rounding rule and
// not from that of snprintf.
std::string SensitityLayer::formatOneDecimal(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(roundToOneDecimal(value)));
    return buf;
}

void SensitityLayer::awake() {
    registerInstance(this);
    Ref<SensitityLayer> self(this);
    if (Slider* s = slider_sensitity.get()) {
        s->onValueChanged.removeAllListeners();
        s->onValueChanged.addListener([self](float v) {
            if (SensitityLayer* me = self.get()) me->onChangeSlider_sensitity(v);
        });
    }
    if (Button* b = btn_close.get()) {
        b->removeAllListeners();
        b->addListener([self] {
            if (SensitityLayer* me = self.get()) me->onClickSensitityClose();
        });
    }
}

void SensitityLayer::start() {
    sensitityValue = GameData::getSetData<float>(SetData::sensitivity);
    // Set silently, since sensitityValue already holds this value and the label is refreshed just
    // below.
    if (Slider* s = slider_sensitity.get()) s->setValueWithoutNotify(sensitityValue);
    refreshLabel();
}

void SensitityLayer::onDestroy() { unregisterInstance(this); }

void SensitityLayer::update(float dt) {
    float x = Input::mousePosition().x;
    // Restarting from the press position makes the first frame of a drag move nothing, however far
    // away the last drag ended.
    if (Input::getMouseButtonDown()) before_x = x;
    if (!Input::getMouseButton()) return;
    GameObject* cross = zhunxing.get();
    if (cross && CommonUtil::mousePosIsInContent(touchContent.get())) {
        // The lower bound of 1 keeps the division below defined if the screen reports no width.
        float width = static_cast<float>(std::max(1, Screen::width()));
        Vec3 p = cross->transform().localPosition();
        // With a gain of 0.9, a 20-pixel drag in one reference frame on a 1440-pixel-wide screen
        // moves the crosshair 0.9 * 20 * 1 * 0.5 = 9 units.
        p.x += sensitityValue * ((x - before_x) * dt / kReferenceFrame) * (kReferenceWidth / width);
        p.x = std::clamp(p.x, -moveMaxRange, moveMaxRange);
        cross->transform().setLocalPosition(p);
    }
    // Updated even while the pointer is outside the area, so the crosshair does not jump by the
    // skipped distance when the drag comes back in.
    before_x = x;
}

void SensitityLayer::refreshLabel() {
    if (Text* t = text_slider_value.get())
        t->setText(formatOneDecimal(slider_sensitity ? slider_sensitity->value() : sensitityValue));
}

void SensitityLayer::onChangeSlider_sensitity(float value) {
    sensitityValue = value;
    refreshLabel();
}

void SensitityLayer::onClickSensitityClose() {
    if (closing_) return;
    closing_ = true;
    // The slider has the last word; sensitityValue stands in when the template has no slider.
    float value = roundToOneDecimal(slider_sensitity ? slider_sensitity->value() : sensitityValue);
    GameData::changeSetData<float>(SetData::sensitivity, value);
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
    AnalyticsUtil::setUserData("sensitivity", formatOneDecimal(value));
    unregisterInstance(this);
    GameObject::destroy(gameObject());
}

}  // namespace bw
