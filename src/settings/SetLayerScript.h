// The settings tab of the home screen: sound and vibration switches, the music
// volume, graphics quality, racing the ghost of one's best run, and the rows that open steering sensitivity,
// rhythm calibration, the language list, the legal pages and the rating request.
#pragma once
#include <memory>
#include <string>

#include "platform/assets/Atlas.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class Button;
class Slider;
class Text;

class SetLayerScript : public Component {
public:
    static void describe(Fields<SetLayerScript>& f);
    // The panel while it exists, or null.
    static SetLayerScript* s_instance();

    // The colour of the quality option not chosen.
    static constexpr float kIdleRed = 63 / 255.0f, kIdleGreen = 145 / 255.0f, kIdleBlue = 232 / 255.0f;

    Ref<Button> btn_sound, btn_vibrate;  // switch images
    Ref<Button> btn_ghost;               // race the ghost of the best run (off unless the player asks)
    Ref<Text> text_version;
    Ref<Button> btn_low, btn_high;  // quality choices, each with a "Text"
    Ref<Slider> slider_volume;
    Ref<GameObject> funcList;  // the list of rows
    Ref<Button> btn_sensitivity, btn_calibration, btn_language, btn_rate, btn_yinsi, btn_fuwu;
    std::shared_ptr<Atlas> atlas_set;
    float volumwValue = 1;

    // The version shown on the panel: the game's own build version.
    static std::string versionText();

    void init();
    void setSoundToogle();
    void setVibrateToogle();
    void onClickSound();
    void onClickVibrate();
    void onClickGhost();
    void onChangeSlider_volume(float value);
    void onClickLow();
    void onClickHigh();
    void onClickSensitivity();
    void onClickRhythmCalibration();
    void onClickLanguage();
    void onClickRate();
    void onClickYinSi();
    void onClickFuWu();
    // The panel is a tab of the home screen: closing it goes back to the song list.
    void onClickClose();

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

private:
    void bindButtons();
    void drawSwitch(const Ref<Button>& button, int setting);
    void drawQuality(int graphic);
    void toggle(int setDataIndex);
    void chooseQuality(int graphic);
};

}  // namespace bw
