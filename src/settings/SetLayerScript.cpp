/*
 * Draws the settings panel from the stored values and writes each change straight back to them.
 * awake binds the controls, while init runs at each enable and fetches the atlas, switches,
 * quality labels and slider position afresh. A switch click changes the stored value first and
 * then redraws from it, so the picture has no state of its own. The row buttons open other layers
 * or configured pages, and closing hands over to the home screen's song list when there is one.
 */
#include "settings/SetLayerScript.h"

#include "audio/AudioScript.h"
#include "frame/GlobalComponent.h"
#include "frame/Instance.h"
#include "frame/LayerManager.h"
#include "frame/ToastScript.h"
#include "home/MainLayerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/OpenUrl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/GameData.h"
#include "services/AnalyticsUtil.h"
#include "util/AtlasUtil.h"
#include "util/LanguageManager.h"

namespace bw {

namespace {

void buttonSound() {
    if (AudioScript* a = AudioScript::getAudioScript()) a->playSound_btn();
}

// A missing engine and an empty setting are treated alike: the operation and the setting's name
// are logged and nothing is opened.
void openPage(const char* setting, const char* operation) {
    Engine* e = Engine::currentOrNull();
    std::string url = e ? e->settings().get(setting) : std::string();
    if (url.empty()) {
        Log::warn(std::string("SetLayerScript.") + operation + ": no " + setting + " configured");
        return;
    }
    openUrl(url);
}

}  // namespace

void SetLayerScript::describe(Fields<SetLayerScript>& f) {
    f.ref("btn_sound", &SetLayerScript::btn_sound)
        .ref("btn_vibrate", &SetLayerScript::btn_vibrate)
        .ref("btn_ghost", &SetLayerScript::btn_ghost)
        .ref("text_version", &SetLayerScript::text_version)
        .ref("btn_low", &SetLayerScript::btn_low)
        .ref("btn_high", &SetLayerScript::btn_high)
        .ref("slider_volume", &SetLayerScript::slider_volume)
        .ref("funcList", &SetLayerScript::funcList)
        .ref("btn_sensitivity", &SetLayerScript::btn_sensitivity)
        .ref("btn_calibration", &SetLayerScript::btn_calibration)
        .ref("btn_language", &SetLayerScript::btn_language)
        .ref("btn_rate", &SetLayerScript::btn_rate)
        .ref("btn_yinsi", &SetLayerScript::btn_yinsi)
        .ref("btn_fuwu", &SetLayerScript::btn_fuwu);
}

SetLayerScript* SetLayerScript::s_instance() { return instanceOf<SetLayerScript>(); }

// The build puts the project's version here (settings/CMakeLists.txt).
std::string SetLayerScript::versionText() { return BEATWAY_VERSION; }

void SetLayerScript::awake() {
    registerInstance(this);
    bindButtons();
}

void SetLayerScript::onDestroy() { unregisterInstance(this); }

// The panel shows the stored settings each time its tab opens (a tester switch may have changed them).
void SetLayerScript::onEnable() { init(); }

// The notch correction changes the list's current size and position, so it belongs here and not in
// init, which runs at each enable and would shrink the list again every time the tab opens.
void SetLayerScript::start() {
    GlobalComponent* g = GlobalComponent::s_instance();
    Rect* list = funcList ? funcList->getComponent<Rect>() : nullptr;
    if (!g || !list || g->liuhaiHeight <= 0) return;
    // The notch takes the top of the screen: the list gives up that much height, keeping its bottom edge.
    Vec3 p = funcList->transform().localPosition();
    // With a centred pivot, a list 1000 high at y 0 and a notch of 80 becomes 920 high at y -40:
    // the top edge drops from 500 to 420 and the bottom edge stays at -500.
    list->size.y -= g->liuhaiHeight;
    funcList->transform().setLocalPosition({p.x, p.y - g->liuhaiHeight / 2, p.z});
}

void SetLayerScript::bindButtons() {
    Ref<SetLayerScript> self(this);
    // Takes a member function, so each row below is one button and one handler. A button absent
    // from the template is skipped, and old listeners are cleared so that a click runs its handler
    // once.
    auto bind = [&](const Ref<Button>& b, void (SetLayerScript::*fn)()) {
        if (!b) return;
        b->removeAllListeners();
        b->addListener([self, fn] {
            if (SetLayerScript* me = self.get()) (me->*fn)();
        });
    };
    bind(btn_sound, &SetLayerScript::onClickSound);
    bind(btn_vibrate, &SetLayerScript::onClickVibrate);
    bind(btn_ghost, &SetLayerScript::onClickGhost);
    bind(btn_low, &SetLayerScript::onClickLow);
    bind(btn_high, &SetLayerScript::onClickHigh);
    bind(btn_sensitivity, &SetLayerScript::onClickSensitivity);
    bind(btn_calibration, &SetLayerScript::onClickRhythmCalibration);
    bind(btn_language, &SetLayerScript::onClickLanguage);
    bind(btn_rate, &SetLayerScript::onClickRate);
    bind(btn_yinsi, &SetLayerScript::onClickYinSi);
    bind(btn_fuwu, &SetLayerScript::onClickFuWu);
    if (Slider* s = slider_volume.get()) {
        s->onValueChanged.removeAllListeners();
        s->onValueChanged.addListener([self](float v) {
            if (SetLayerScript* me = self.get()) me->onChangeSlider_volume(v);
        });
    }
}

void SetLayerScript::init() {
    // Comes first because drawSwitch takes its pictures from this atlas and draws nothing without
    // it.
    atlas_set = AtlasUtil::getAtlas_set();
    if (Text* t = text_version.get()) t->setText(versionText());
    setSoundToogle();
    setVibrateToogle();
    drawSwitch(btn_ghost, GameData::isRecordPath() ? 1 : 0);
    drawQuality(GameData::getSetData<int>(SetData::graphic));
    volumwValue = GameData::getSetData<float>(SetData::volume);
    // Set without notifying, since this only shows the stored volume; a notification would run
    // onChangeSlider_volume and write the same value back.
    if (Slider* s = slider_volume.get()) s->setValueWithoutNotify(volumwValue);
}

// Only a setting of exactly 1 gets the "sz_bt_2" picture; any other value gets "sz_bt_1". If the
// button, its image, the atlas or the sprite is missing, the old picture stays.
void SetLayerScript::drawSwitch(const Ref<Button>& button, int setting) {
    Image* img = button ? button->gameObject()->getComponent<Image>() : nullptr;
    if (!img || !atlas_set) return;
    if (auto s = atlas_set->getSprite(setting == 1 ? "sz_bt_2" : "sz_bt_1")) img->setSprite(s);
}

void SetLayerScript::setSoundToogle() { drawSwitch(btn_sound, GameData::getSetData<int>(SetData::isOpenSound)); }

void SetLayerScript::setVibrateToogle() { drawSwitch(btn_vibrate, GameData::getSetData<int>(SetData::isOpenVibrate)); }

// Anything other than 1 counts as off, so 0 becomes 1, 1 becomes 0, and an unexpected 5 becomes 1.
// It changes only the stored value, so the caller must redraw the switch.
void SetLayerScript::toggle(int setDataIndex) {
    SetData which = static_cast<SetData>(setDataIndex);
    GameData::changeSetData<int>(which, GameData::getSetData<int>(which) != 1 ? 1 : 0);
}

void SetLayerScript::onClickSound() {
    toggle(static_cast<int>(SetData::isOpenSound));
    setSoundToogle();
    buttonSound();
}

void SetLayerScript::onClickVibrate() {
    toggle(static_cast<int>(SetData::isOpenVibrate));
    setVibrateToogle();
    buttonSound();
}

void SetLayerScript::onClickGhost() {
    GameData::setIsRecordPath(!GameData::isRecordPath());
    // Reads the setting back instead of reusing the negated value, so the switch shows what was
    // really stored.
    drawSwitch(btn_ghost, GameData::isRecordPath() ? 1 : 0);
    buttonSound();
}

// Runs for each slider change, so the music follows the drag. With no audio script or music player
// the value is still stored.
void SetLayerScript::onChangeSlider_volume(float value) {
    volumwValue = value;
    GameData::changeSetData<float>(SetData::volume, value);
    if (AudioScript* a = AudioScript::getAudioScript())
        if (AudioSource* m = a->musicPlayer()) m->setVolume(value);
}

// Only 2 marks the high option as chosen; any other value marks the low one, so one of the two is
// always the chosen option. The colour goes on the button's "Text" child, and a button without one
// is skipped.
void SetLayerScript::drawQuality(int graphic) {
    const Color idle{kIdleRed, kIdleGreen, kIdleBlue, 1};
    const Color chosen{1, 1, 1, 1};
    auto paint = [](const Ref<Button>& b, Color c) {
        GameObject* label = b ? b->gameObject()->find("Text") : nullptr;
        if (Text* t = label ? label->getComponent<Text>() : nullptr) t->setColor(c);
    };
    paint(btn_high, graphic == 2 ? chosen : idle);
    paint(btn_low, graphic == 2 ? idle : chosen);
}

// Expects 1 for low or 2 for high, the values its two callers pass. The labels are painted from
// the argument, so they do not wait for the stored value.
void SetLayerScript::chooseQuality(int graphic) {
    drawQuality(graphic);
    GameData::changeSetData<int>(SetData::graphic, graphic);
    buttonSound();
    ToastScript::show(LanguageManager::getValueByKey(graphic == 1 ? "tip_graphic_low" : "tip_graphic_high"));
}

void SetLayerScript::onClickLow() { chooseQuality(1); }
void SetLayerScript::onClickHigh() { chooseQuality(2); }

void SetLayerScript::onClickSensitivity() {
    buttonSound();
    LayerManager::showLayer(LayerManager::Layer::SensitityLayer, false);
}

void SetLayerScript::onClickRhythmCalibration() {
    buttonSound();
    LayerManager::showLayer(LayerManager::Layer::RhythmCalibrationLayer, false);
}

void SetLayerScript::onClickLanguage() {
    LayerManager::showLayer(LayerManager::Layer::LanguageLayer, false);
    buttonSound();
}

void SetLayerScript::onClickRate() {
    buttonSound();
    AnalyticsUtil::LogEvent("click_rate");
    LayerManager::showLayer(LayerManager::Layer::ReviewLayer, false);
}

// The address comes from the engine's settings by name; the second argument only labels the log
// line when it is empty.
void SetLayerScript::onClickYinSi() { openPage("privacy_url", "onClickYinSi"); }
void SetLayerScript::onClickFuWu() { openPage("terms_url", "onClickFuWu"); }

// With a home screen present, that screen does the whole change of tab and this method adds
// nothing, which avoids a second button sound. The lines at the end serve a panel without a home
// screen: it plays the sound itself and just hides, so it can be enabled again later.
void SetLayerScript::onClickClose() {
    // The song-list tab plays the button sound, shows its panel and switches the 3D world on.
    if (MainLayerScript* home = MainLayerScript::s_instance()) {
        home->onClickSongList(false);
        return;
    }
    buttonSound();
    gameObject()->setActive(false);
}

}  // namespace bw
