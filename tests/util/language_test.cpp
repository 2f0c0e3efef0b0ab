/*
 * Checks how a key becomes text on three levels: the table's own lookup, the manager's lookup for
 * the current language, and the components that write the result into a Text. Each fixture test
 * runs a game on a private assets folder with a four-row table, so the expected strings come from
 * that table. Where the current language matters, a test sets it through GameData first; the
 * components then pick it up on a frame or when the manager refreshes them. The last test builds
 * its own game around a table of the wrong shape.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/LanguageEntity.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "profile/GameData.h"
#include "support/TestGame.h"
#include "util/LanguageComponent.h"
#include "util/LanguageManager.h"

using namespace bw;

namespace {

// A language table of its own in a private assets folder.
class LanguageTest : public ::testing::Test {
protected:
    LanguageTest() {
        std::filesystem::create_directories(assets.path() + "/datas");
        // The stream is a temporary that closes at the end of this statement, so the whole table
        // is on disk before the game is created. The rows carry the edge cases: a repeated key, a
        // blank cell and languages with no column.
        std::ofstream(assets.path() + "/datas/language.json") << R"([
            {"key": "hello", "US": "Hello", "CN": "你好", "RU": "Привет", "TH": "สวัสดี"},
            {"key": "hello", "US": "Second row", "CN": "第二行"},
            {"key": "cn_blank", "US": "Only English", "CN": ""},
            {"key": "coin", "US": "Coins", "CN": "金币", "RU": "Монеты"}
        ])";
        test::TestGameOptions o;
        o.assetsDir = assets.path();
        game = std::make_unique<test::TestGame>(o);
    }
    // A text with a language binding, as a screen's layout makes it.
    Text* boundText(const std::string& key) {
        // The key is set once the component has been added, and the text stays empty until a frame
        // runs or the components are refreshed.
        GameObject* o = GameObject::create("text_" + key);
        Text* t = o->addComponent<Text>();
        o->addComponent<LanguageComponent>()->key = key;
        return t;
    }
    // Declared before the game, so it is destroyed after it and the folder object outlives its
    // user.
    test::TempDir assets;
    std::unique_ptr<test::TestGame> game;
};

}  // namespace

TEST_F(LanguageTest, TableLookupTakesTheFirstRowAndReadsUsForUnknownCodes) {
    auto& table = LanguageEntity::getInstance();
    // The repeated "hello" row is kept in the list; the lookup simply stops at the first match.
    EXPECT_EQ(table.dataList.size(), 4u);
    EXPECT_EQ(table.getDataById("hello", "CN"), "你好");
    EXPECT_EQ(table.getDataById("hello", "TH"), "สวัสดี");
    // A code the table does not know, even an empty one, reads the US column. VN is a known code
    // that this row has no cell for, so it gives an empty string and no US text.
    EXPECT_EQ(table.getDataById("hello", "XX"), "Hello");
    EXPECT_EQ(table.getDataById("hello", ""), "Hello");
    EXPECT_EQ(table.getDataById("hello", "VN"), "");
    EXPECT_EQ(table.getDataById("missing", "US"), "");
}

TEST_F(LanguageTest, MissingOrEmptyTextShowsTheKeyAndIsLogged) {
    struct Case {
        const char *language, *key, *shown;
        bool logged;
    };
    // A blank cell counts as missing: cn_blank in CN shows its key although the US cell is filled.
    // The unknown code ZZ reads US and is not logged.
    const Case cases[] = {
        {"CN", "hello", "你好", false},
        {"CN", "missing_key", "missing_key", true},
        {"US", "missing_key", "missing_key", true},
        {"CN", "cn_blank", "cn_blank", true},
        {"US", "cn_blank", "Only English", false},
        {"ZZ", "hello", "Hello", false},
        {"ZZ", "coin", "Coins", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + "/" + c.key);
        GameData::setLanguage(c.language);
        // Made anew for each case, after the language is set, so only lines from this lookup
        // count.
        LogCapture log;
        EXPECT_EQ(LanguageManager::getValueByKey(c.key), c.shown);
        EXPECT_EQ(log.contains(std::string("key=") + c.key), c.logged);
        if (c.logged) {
            EXPECT_TRUE(log.contains(std::string("language=") + c.language));
        }
    }
}

TEST_F(LanguageTest, CountryCodesAreTheTen) {
    EXPECT_EQ(LanguageManager::list_country(),
              (std::vector<std::string>{"US", "CN", "ID", "VN", "RU", "PT", "ES", "TH", "HI", "TR"}));
    for (const char* yes : {"US", "TR", "HI"}) EXPECT_TRUE(LanguageManager::checkHasCountry(yes)) << yes;
    // The match is exact: lower case, a longer code and an empty one all fail.
    for (const char* no : {"", "us", "GB", "USA"}) EXPECT_FALSE(LanguageManager::checkHasCountry(no)) << no;
}

TEST_F(LanguageTest, ComponentFillsItsTextOnItsFirstFrame) {
    GameData::setLanguage("CN");
    Text* t = boundText("coin");
    // Adding the component writes nothing yet; the frame below does.
    EXPECT_EQ(t->text(), "");
    game->frames(1);
    EXPECT_EQ(t->text(), "金币");
}

TEST_F(LanguageTest, RefreshRefillsEveryLiveComponentAtOnce) {
    GameData::setLanguage("US");
    Text* a = boundText("hello");
    Text* b = boundText("coin");
    Text* gone = boundText("coin");
    game->frames(1);
    EXPECT_EQ(LanguageManager::list_Component().size(), 3u);
    // The count is read after a frame has run, by which time the destroyed component has left the
    // list.
    GameObject::destroy(gone->gameObject());
    game->frames(1);
    EXPECT_EQ(LanguageManager::list_Component().size(), 2u);

    GameData::setLanguage("RU");
    // No frame runs between this call and the checks, so the refresh itself must write the texts.
    LanguageManager::refresh();
    EXPECT_EQ(a->text(), "Привет");
    EXPECT_EQ(b->text(), "Монеты");
}

TEST_F(LanguageTest, TemplateKeyFieldBindsTheText) {
    GameData::setLanguage("CN");
    // In these braces a list of pairs that start with a string becomes an object, and a list of
    // objects stays an array, so "components" holds two objects.
    nlohmann::json node = {{"name", "label"},
                           {"components", {{{"type", "Text"}}, {{"type", "LanguageComponent"}, {"key", "hello"}}}}};
    GameObject* o = instantiateJson(node, nullptr, "test label");
    ASSERT_NE(o, nullptr);
    ASSERT_NE(o->getComponent<LanguageComponent>(), nullptr);
    EXPECT_EQ(o->getComponent<LanguageComponent>()->key, "hello");
    game->frames(1);
    EXPECT_EQ(o->getComponent<Text>()->text(), "你好");
}

TEST(LanguageTable, MalformedTableLeavesNoRows) {
    test::TempDir assets;
    std::filesystem::create_directories(assets.path() + "/datas");
    // This parses as JSON, but its root is an object where the table needs an array of rows.
    std::ofstream(assets.path() + "/datas/language.json") << R"({"key": "not an array"})";
    test::TestGameOptions o;
    o.assetsDir = assets.path();
    test::TestGame g(o);
    // Opened before the table is asked for, so that the complaint about its shape is caught here.
    LogCapture log;
    EXPECT_TRUE(LanguageEntity::getInstance().dataList.empty());
    EXPECT_TRUE(log.contains("LanguageEntity"));
    EXPECT_EQ(LanguageEntity::getInstance().getDataById("key", "US"), "");
}
