// The language list: its rows, the mark, and a choice that changes every
// visible text at once, the language in use included.
#include <string>
#include <vector>

#include "home/MainLayerScript.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/GameData.h"
#include "profile/LocalDataScript.h"
#include "settings/LanguageLayer.h"
#include "settings/SettingsFixture.h"
#include "util/LanguageManager.h"

using namespace bw;
using bw::test::SettingsTest;

namespace {

using LanguageTest = SettingsTest;

// A row carries its mark in two images, and an image counts as shown when it is active with an x
// scale of exactly 1. The two must agree; a mismatch is reported under the row's name, and the
// state of img_kuang is returned.
bool marked(GameObject* row) {
    GameObject* kuang = row->find("img_kuang");
    GameObject* choice = row->find("btn/img_choice");
    bool on = kuang->activeSelf() && kuang->transform().localScale().x == 1;
    EXPECT_EQ(on, choice->activeSelf() && choice->transform().localScale().x == 1) << row->name();
    return on;
}

Text* homeTab(const char* name) {
    GameObject* tab = MainLayerScript::s_instance()->gameObject()->find(std::string("songPanel/") + name + "/Text");
    return tab ? tab->getComponent<Text>() : nullptr;
}

TEST_F(LanguageTest, TheTenLanguagesAreListedInOrderWithTheOneInUseMarked) {
    // Set before the list opens, so the mark has to come from the stored language. VN is the
    // fourth row, so a mark that simply falls on the first one fails.
    GameData::setLanguage("VN");
    LanguageLayer* list = openLanguages();
    ASSERT_NE(list, nullptr);
    const std::vector<std::pair<std::string, std::string>> want = {
        {"US", "English"},   {"CN", "中文"},    {"ID", "Indonesia"}, {"VN", "Tiếng Việt"}, {"RU", "Русский"},
        {"PT", "Português"}, {"ES", "Español"}, {"TH", "ไทย"},       {"HI", "Hindi"},      {"TR", "Turkish"},
    };
    auto& rows = list->content->children();
    // Stops here on a wrong count, because the loop indexes both lists with the same i.
    ASSERT_EQ(rows.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(rows[i]->name(), want[i].first);
        EXPECT_EQ(rows[i]->find("Text")->getComponent<Text>()->text(), want[i].second);
        EXPECT_EQ(marked(rows[i].get()), want[i].first == "VN");
    }
}

TEST_F(LanguageTest, APressStoresTheLanguageAndRefreshesEveryVisibleTextAtOnce) {
    // A new language, and the one already in use, which is stored and refreshed all the same.
    for (const char* code : {"RU", "RU"}) {
        SCOPED_TRACE(code);
        LanguageLayer* list = openLanguages();
        ASSERT_NE(list, nullptr);
        LocalDataScript::setLocalData<std::string>("language", "");
        Text* tab = homeTab("btn_hot");
        ASSERT_NE(tab, nullptr);
        // A press that skipped the language already in use would leave this text standing on the
        // second pass.
        tab->setText("stale");
        list->content->find(code)->find("btn")->getComponent<Button>()->click();
        EXPECT_EQ(LocalDataScript::getLocalData<std::string>("language", ""), code);
        EXPECT_EQ(GameData::getLanguage(), code);
        EXPECT_EQ(tab->text(), LanguageManager::getValueByKey("songs_hot")) << "no frame needed";
        // The lookup above would also agree if the label and the table had both stayed in another
        // language; the literal rules that out.
        EXPECT_EQ(tab->text(), "Хиты") << "the Russian table's text";
        EXPECT_TRUE(marked(list->content->find(code)));
        EXPECT_FALSE(marked(list->content->find("US")));
        // Closed so that the second pass opens a new list.
        list->btn_close->click();
        fx.frames(1);
        EXPECT_EQ(LanguageLayer::s_instance(), nullptr);
    }
}

}  // namespace
