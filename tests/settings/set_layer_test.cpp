// The settings tab: switches, the music volume, graphics quality and the
// pages it opens.
#include <cmath>
#include <string>

#include "audio/AudioScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/GameData.h"
#include "settings/SetLayerScript.h"
#include "settings/SettingsFixture.h"
#include "util/LanguageManager.h"

using namespace bw;
using bw::test::SettingsTest;

namespace {

using SetLayerTest = SettingsTest;

Color labelColour(const Ref<Button>& b) { return b->gameObject()->find("Text")->getComponent<Text>()->color(); }

TEST_F(SetLayerTest, TheTabShowsTheBuildVersionAndTheStoredSettings) {
    // Both values are stored before the tab opens, so the switch and the slider have to take them
    // from the profile. For the switches sz_bt_1 is off and sz_bt_2 is on; vibration is not
    // touched here, so its sz_bt_2 shows that it starts on.
    GameData::changeSetData<int>(SetData::isOpenSound, 0);
    GameData::changeSetData<float>(SetData::volume, 0.25f);
    SetLayerScript* set = openSettings();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->text_version->text(), "0.1.0");
    EXPECT_EQ(set->btn_sound->gameObject()->getComponent<Image>()->sprite()->name, "sz_bt_1");
    EXPECT_EQ(set->btn_vibrate->gameObject()->getComponent<Image>()->sprite()->name, "sz_bt_2");
    EXPECT_FLOAT_EQ(set->slider_volume->value(), 0.25f);
    // One press has to change the stored value and the picture together, here from 0 to 1.
    set->btn_sound->click();
    EXPECT_EQ(GameData::getSetData<int>(SetData::isOpenSound), 1);
    EXPECT_EQ(set->btn_sound->gameObject()->getComponent<Image>()->sprite()->name, "sz_bt_2");
    set->btn_vibrate->click();
    EXPECT_EQ(GameData::getSetData<int>(SetData::isOpenVibrate), 0);
    EXPECT_EQ(set->btn_vibrate->gameObject()->getComponent<Image>()->sprite()->name, "sz_bt_1");
}

// Racing one's best run is off until the player asks for it, and the choice is stored.
TEST_F(SetLayerTest, TheGhostSwitchIsOffByDefaultAndStoresTheChoice) {
    SetLayerScript* set = openSettings();
    ASSERT_NE(set, nullptr);
    ASSERT_TRUE(set->btn_ghost);
    // Looks the sprite up again on each call, so it gives the picture after the latest press.
    auto shown = [&] { return set->btn_ghost->gameObject()->getComponent<Image>()->sprite()->name; };
    EXPECT_FALSE(GameData::isRecordPath());
    EXPECT_EQ(shown(), "sz_bt_1");
    set->btn_ghost->click();
    EXPECT_TRUE(GameData::isRecordPath());
    EXPECT_EQ(shown(), "sz_bt_2");
    // The second press shows that the button toggles and does not just switch on.
    set->btn_ghost->click();
    EXPECT_FALSE(GameData::isRecordPath());
    EXPECT_EQ(shown(), "sz_bt_1");
}

TEST_F(SetLayerTest, TheVolumeSliderReachesTheMusicAtOnce) {
    SetLayerScript* set = openSettings();
    ASSERT_NE(set, nullptr);
    AudioScript* audio = AudioScript::getAudioScript();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->musicPlayer(), nullptr);
    // The two ends of the range follow a middle value; 0 must be kept as a real volume and not
    // taken for a missing one.
    for (float v : {0.3f, 0.0f, 1.0f}) {
        SCOPED_TRACE(v);
        set->slider_volume->setValue(v);
        EXPECT_FLOAT_EQ(audio->musicPlayer()->volume(), v) << "no frame needed";
        EXPECT_FLOAT_EQ(GameData::getSetData<float>(SetData::volume), v);
        // The screen keeps its own copy, so three places must agree on v: the playing music, the
        // profile and this field.
        EXPECT_FLOAT_EQ(set->volumwValue, v);
    }
}

TEST_F(SetLayerTest, EachGraphicsChoiceIsStoredColouredAndToasted) {
    struct Case {
        bool low;
        int graphic;
        const char* toast;
    };
    const Color white{1, 1, 1, 1};
    const Color idle{63 / 255.0f, 145 / 255.0f, 232 / 255.0f, 1};
    SetLayerScript* set = openSettings();
    ASSERT_NE(set, nullptr);
    // Low comes first and high second, so the second press must also turn the low label back from
    // white to the idle blue.
    for (const Case& c : {Case{true, 1, "tip_graphic_low"}, Case{false, 2, "tip_graphic_high"}}) {
        SCOPED_TRACE(c.toast);
        // A new capture on each pass, so the toast found belongs to this press.
        LogCapture log;
        (c.low ? set->btn_low : set->btn_high)->click();
        EXPECT_EQ(GameData::getSetData<int>(SetData::graphic), c.graphic);
        EXPECT_TRUE(log.contains("toast: " + LanguageManager::getValueByKey(c.toast)));
        EXPECT_EQ(labelColour(set->btn_low), c.low ? white : idle);
        // The two labels swap colours: whichever choice is stored is white and the other is idle.
        EXPECT_EQ(labelColour(set->btn_high), c.low ? idle : white);
    }
}

TEST_F(SetLayerTest, TheLegalPagesOpenTheConfiguredAddressesOnly) {
    SetLayerScript* set = openSettings();
    ASSERT_NE(set, nullptr);
    // Changed after the tab has opened, so the address has to be read when the button is pressed.
    // The privacy address keeps its configured value, which lets one test see an accepted and a
    // refused page.
    fx.tg().engine().settings().set("terms_url", "file:///etc/passwd");
    LogCapture log;
    set->btn_yinsi->click();
    set->btn_fuwu->click();
    EXPECT_TRUE(log.contains("openUrl (headless): https://beatway.example/privacy"));
    EXPECT_TRUE(log.contains("openUrl: refused 'file:///etc/passwd'"));
    // The refusal alone would not show that the opener was not reached as well.
    EXPECT_FALSE(log.contains("openUrl (headless): file:"));
}

}  // namespace
