// A booted headless game on its home screen for the settings tab, the
// language list and the rating request.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "support/ScreenFixture.h"

namespace bw {
class SetLayerScript;
class LanguageLayer;
class ReviewLayer;
}  // namespace bw

namespace bw::test {

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest();

    // The home screen's settings tab, opened as its bottom button does.
    SetLayerScript* openSettings();
    LanguageLayer* openLanguages();
    ReviewLayer* openReview();
    static bool worldOn();
    static void setWorld(bool on);
    static int storedInt(const std::string& key, int def = -1);
    static std::string todayCountKey();

    ScreenFixture fx;
};

}  // namespace bw::test
