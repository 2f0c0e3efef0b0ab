// Every localised label of every screen must stay inside its box in every
// language: German-length Portuguese, Thai without spaces and CJK wide glyphs
// all go through the same fitting the renderer uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTexts.h"
#include "boot/GameBoot.h"
#include "hud/KeyedText.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/render/FontStack.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "profile/GameData.h"
#include "support/TestGame.h"
#include "util/LanguageComponent.h"
#include "util/LanguageManager.h"

using namespace bw;
using bw::test::measure;
using bw::test::Measured;
using bw::test::pathBelow;
using bw::test::screenTemplates;

namespace {

void collect(GameObject* o, std::vector<GameObject*>& out) {
    if (o->getComponent<Text>() && o->getComponent<LanguageComponent>()) out.push_back(o);
    for (auto& ch : o->children()) collect(ch.get(), out);
}

// One line per localised text under `root` that leaves its box in the current language.
// Texts on hidden panels are checked too: the player sees them once the panel opens.
std::vector<std::string> overflowsUnder(FontStack& fonts, GameObject* root, const std::string& screen) {
    std::vector<GameObject*> nodes;
    collect(root, nodes);
    std::vector<std::string> out;
    for (GameObject* node : nodes) {
        const Text* text = node->getComponent<Text>();
        std::string shown = LanguageManager::getValueByKey(node->getComponent<LanguageComponent>()->key);
        // A live label must already show the switched language.
        if (node->activeInHierarchy() && text->text() != shown)
            out.push_back(screen + " " + pathBelow(node, root) + " [" + GameData::getLanguage() +
                          "] not refreshed: \"" + text->text() + "\"");
        Measured m = measure(fonts, node, shown);
        if (m.fits()) continue;
        out.push_back(screen + " " + pathBelow(node, root) + " [" + GameData::getLanguage() + "] \"" + shown +
                      "\" is " + std::to_string(m.width) + "x" + std::to_string(m.height) + " px at " +
                      std::to_string(m.pixelSize) + " px in a " + std::to_string(m.boxWidth) + "x" +
                      std::to_string(m.boxHeight) + " box");
    }
    return out;
}

class LanguageFit : public ::testing::Test {
protected:
    LanguageFit() : fonts(game.engine().settings().get("font_dir")) {}
    void SetUp() override {
        ASSERT_TRUE(game.boot());
        ASSERT_GT(fonts.fontCount(), 0u);
        canvas = GameObject::findGlobal("Canvas");
        ASSERT_NE(canvas, nullptr);
    }
    test::TestGame game;
    FontStack fonts;
    GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(LanguageFit, EveryLocalisedScreenTextFitsItsBoxInEveryLanguage) {
    std::vector<std::string> overflows;
    size_t texts = 0;
    for (const std::string& path : screenTemplates()) {
        GameObject* root = instantiate(path, canvas);
        ASSERT_NE(root, nullptr) << path;
        game.frames(1);  // the screen's first frame, as the player first sees it
        std::vector<GameObject*> nodes;
        collect(root, nodes);
        texts += nodes.size();
        for (const std::string& code : LanguageManager::list_country()) {
            GameData::setLanguage(code);
            LanguageManager::refresh();
            for (std::string& o : overflowsUnder(fonts, root, path)) overflows.push_back(std::move(o));
        }
        GameObject::destroy(root);
        game.frames(1);
    }
    EXPECT_GT(texts, 0u);
    std::string report;
    for (const std::string& o : overflows) report += "\n  " + o;
    EXPECT_TRUE(overflows.empty()) << overflows.size() << " texts leave their box:" << report;
}

// The check itself: a label that cannot fit is reported, the same label made
// to shrink into a box it can reach is not.
TEST_F(LanguageFit, TheCheckReportsATextOnlyWhenItLeavesItsBox) {
    struct Case {
        const char* overflow;
        int minFontSize;
        bool wrap;
        float width, height;
        bool reported;
    } cases[] = {
        {"visible", 10, false, 120, 60, true},    // one line far wider than the box
        {"visible", 10, true, 120, 40, true},     // wrapped into more lines than the box holds
        {"shrink", 24, false, 120, 60, true},     // the smallest size allowed is still too wide
        {"shrink", 8, false, 600, 60, false},     // shrinks until it fits
        {"visible", 10, false, 2000, 60, false},  // fits as it is
    };
    GameData::setLanguage("US");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.overflow) + " " + std::to_string(c.width));
        Json tpl = {{"name", "probe"},
                    {"components",
                     {{{"type", "Rect"}, {"size", {c.width, c.height}}},
                      {{"type", "Text"},
                       {"fontSize", 40},
                       {"overflow", c.overflow},
                       {"minFontSize", c.minFontSize},
                       {"wrap", c.wrap}},
                      {{"type", "LanguageComponent"}, {"key", "tip_1"}}}}};
        GameObject* root = instantiateJson(tpl, canvas, "probe");
        ASSERT_NE(root, nullptr);
        LanguageManager::refresh();
        EXPECT_EQ(overflowsUnder(fonts, root, "probe").size(), c.reported ? 1u : 0u);
        GameObject::destroy(root);
        game.frames(1);
    }
}

// The toast shows whole sentences ("storage is full", "progress not saved"):
// every message the game toasts from the language table fits its box in every
// language, wrapped and shrunk as the renderer does.
TEST_F(LanguageFit, EveryToastedMessageFitsTheToastInEveryLanguage) {
    const char* keys[] = {"net_error",    "no_ad",        "no_gold",       "song_error",
                          "song_loading", "storage_full", "unknown_error", "progress_not_saved",
                          "item_2",       "item_3",       "error_code"};
    GameObject* toast = instantiate("Prefabs/Commons/Toast", canvas);
    ASSERT_NE(toast, nullptr);
    GameObject* label = toast->find("Text");
    ASSERT_NE(label, nullptr);
    std::vector<std::string> overflows;
    for (const std::string& code : LanguageManager::list_country()) {
        GameData::setLanguage(code);
        for (const char* key : keys) {
            std::string shown = LanguageManager::getValueByKey(key);
            ASSERT_FALSE(shown.empty()) << key << " [" << code << "]";
            Measured m = measure(fonts, label, shown);
            if (!m.fits())
                overflows.push_back(std::string(key) + " [" + code + "] is " + std::to_string(m.width) + "x" +
                                    std::to_string(m.height) + " px in a " + std::to_string(m.boxWidth) + "x" +
                                    std::to_string(m.boxHeight) + " box");
        }
    }
    std::string report;
    for (const std::string& o : overflows) report += "\n  " + o;
    EXPECT_TRUE(overflows.empty()) << report;
}

// Labels the code fills with a language text around a value (the best score, the
// download percentage, the revive offer) fit with the longest value they show.
TEST_F(LanguageFit, EveryTextWithAValueFitsItsLabelInEveryLanguage) {
    struct Case {
        const char* screen;
        const char* node;
        const char* key;
        const char* value;
    } cases[] = {
        {"Prefabs/Layers/GameSetCarLayer", "top/Text_bestScore", "best_score", "9999999"},
        {"Prefabs/Layers/GameLoadLayer", "progress/text_progress", "downloading", "100"},
        {"Prefabs/Layers/GameUILayer", "panel_relive/text_progress2", "continue_from", "100"},
    };
    std::vector<std::string> overflows;
    for (const Case& c : cases) {
        GameObject* root = instantiate(c.screen, canvas);
        ASSERT_NE(root, nullptr) << c.screen;
        GameObject* label = root->find(c.node);
        ASSERT_NE(label, nullptr) << c.screen << " " << c.node;
        for (const std::string& code : LanguageManager::list_country()) {
            GameData::setLanguage(code);
            std::string shown = KeyedText::format(c.key, c.value);
            EXPECT_EQ(shown.find("[0]"), std::string::npos) << c.key << " [" << code << "] keeps its slot";
            Measured m = measure(fonts, label, shown);
            if (!m.fits())
                overflows.push_back(std::string(c.key) + " [" + code + "] \"" + shown + "\" is " +
                                    std::to_string(m.width) + "x" + std::to_string(m.height) + " px in a " +
                                    std::to_string(m.boxWidth) + "x" + std::to_string(m.boxHeight) + " box");
        }
        GameObject::destroy(root);
        game.frames(1);
    }
    std::string report;
    for (const std::string& o : overflows) report += "\n  " + o;
    EXPECT_TRUE(overflows.empty()) << report;
}
