// Deployment settings: the engine's own table, tables added later, and the
// order in which defaults, the config file and the environment win.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

using namespace bw;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the life of the object.
class EnvVar {
public:
    // An existing variable of the same name is overwritten (the third argument of setenv is 1),
    // and the destructor removes the name without putting an earlier value back. Use it only for
    // names that nothing else in the run relies on.
    EnvVar(std::string name, const std::string& value) : name_(std::move(name)) {
        setenv(name_.c_str(), value.c_str(), 1);
    }
    ~EnvVar() { unsetenv(name_.c_str()); }

private:
    std::string name_;
};

// Gives each test a scratch folder of its own and removes it afterwards. The process id in the
// folder's name keeps two test runs on one machine from deleting each other's files.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("bw-settings-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Each call replaces the same beatway.conf, so a test has one settings file at a time and a
    // path from an earlier call then leads to the new text. The stream is a temporary that closes
    // at the end of its statement, so the text is on disk before the path is returned.
    std::string write(const std::string& text) {
        std::string path = (dir / "beatway.conf").string();
        std::ofstream(path) << text;
        return path;
    }
    fs::path dir;
};

// A table such as a game would add on top of the engine's. Neither name may be one the engine
// already declares, because addDefaults skips known names and the tests below expect both to be
// added.
const Settings::Table kGameTable = {{"song_host", "a.example:443"}, {"leader_key", ""}};

TEST(Settings, TheEngineKnowsOnlyWhatItReadsAndEachNameStartsAtItsDefault) {
    Settings s;
    EXPECT_EQ(s.defaults(), Settings::engineDefaults());
    for (const auto& [name, value] : Settings::engineDefaults()) {
        EXPECT_TRUE(s.has(name)) << name;
        EXPECT_EQ(s.get(name), value) << name;
    }
    // These names belong to whoever adds a table for them. If one moved into the engine's own
    // table, this loop would fail.
    for (const char* gameName : {"audio_host", "file_host", "cdn_signing_key", "rank_url_live", "ad_sdk_key",
                                 "attribution_tokens", "privacy_url", "app_id", "is_debug"})
        EXPECT_FALSE(s.has(gameName)) << gameName;
    EXPECT_EQ(s.getDouble("net_stall_seconds"), 30);
}

TEST(Settings, AddedTablesFollowTheEngineAndNeverReplaceAKnownNameOrAGivenValue) {
    Settings s;
    // Set before any table declares the name: the later addDefaults has to list leader_key as a
    // default, yet leave this value alone.
    s.set("leader_key", "given");
    LogCapture log;
    s.addDefaults(kGameTable);
    // Both names are already known, font_dir from the engine and song_host from the call above.
    // Each is skipped with one warning, which makes the two log lines counted below.
    s.addDefaults({{"font_dir", "/elsewhere"}, {"song_host", "b.example"}});

    // The order matters as well as the content: the engine's entries come first, then the added
    // ones as they were given. The second call leaves no trace in the list.
    Settings::Table expected = Settings::engineDefaults();
    expected.insert(expected.end(), kGameTable.begin(), kGameTable.end());
    EXPECT_EQ(s.defaults(), expected);
    EXPECT_EQ(s.get("song_host"), "a.example:443");
    EXPECT_EQ(s.get("leader_key"), "given");
    EXPECT_EQ(s.get("font_dir"), "");
    EXPECT_EQ(log.count("Settings.addDefaults"), 2);
    EXPECT_TRUE(log.contains("font_dir"));
}

TEST_F(SettingsTest, TheFileWinsOverDefaultsAndTheEnvironmentOverBothForEveryKnownName) {
    struct Case {
        const char* name;  // an engine name, an added one, or one nobody declared
        bool inFile;
        bool inEnv;
        const char* expected;
    };
    // The two known names go through all four mixes of file and environment. With both present the
    // answer is "env", with the file alone "file", and with neither the default from the table.
    const Case cases[] = {
        {"ad_revenue", false, false, "0.01"},
        {"ad_revenue", true, false, "file"},
        {"ad_revenue", true, true, "env"},
        {"ad_revenue", false, true, "env"},
        {"song_host", false, false, "a.example:443"},
        {"song_host", true, false, "file"},
        {"song_host", true, true, "env"},
        {"song_host", false, true, "env"},
        // Unknown names: the file may carry them, the environment may not.
        {"private_note", true, false, "file"},
        {"private_note", false, true, ""},
        {"private_note", true, true, "file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.inFile ? " file" : "") + (c.inEnv ? " env" : ""));
        std::string upper = c.name;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold.
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        // Holds the variable only for cases that want one. It goes out of scope with each round,
        // so the next case does not inherit the override.
        std::unique_ptr<EnvVar> env;
        // The environment name is the setting's name in capitals behind a prefix: ad_revenue is
        // looked up as BEATWAY_AD_REVENUE.
        if (c.inEnv) env = std::make_unique<EnvVar>("BEATWAY_" + upper, "env");
        Settings s;
        s.addDefaults(kGameTable);
        if (c.inFile) {
            ASSERT_TRUE(s.loadFile(write(std::string(c.name) + " = file\n")));
        }
        // Runs after the file is loaded, so its values land on top. Only declared names are looked
        // up, which is why private_note keeps what the file said even when BEATWAY_PRIVATE_NOTE is
        // set.
        s.applyEnvironment();
        EXPECT_EQ(s.get(c.name), c.expected);
    }
}

TEST(Settings, ANameAddedAfterTheEnvironmentWasReadStillTakesItsOverride) {
    EnvVar env("BEATWAY_SONG_HOST", "late.example");
    Settings s;
    s.applyEnvironment();
    // The reverse of the usual order: the environment has already been applied when song_host
    // becomes known. addDefaults must therefore honour the override itself, and a name without a
    // variable, such as leader_key, still gets its default.
    s.addDefaults(kGameTable);
    EXPECT_EQ(s.get("song_host"), "late.example");
    EXPECT_EQ(s.get("leader_key"), "");
}

TEST_F(SettingsTest, FileLinesAreTrimmedCommentsDroppedAndABadLineCostsOnlyItselfWithAWarning) {
    Settings s;
    LogCapture log;
    std::string path = write(
        "# header\n\n  font_dir  =  /fonts here  # why\nno equals sign here\n = orphan\n"
        "ad_fill_rate=0.5\nfont_dri = typo\nempty =\r\nad_revenue = 0.5");
    std::string err;
    ASSERT_TRUE(s.loadFile(path, &err));
    // Only the outer spaces and the comment are cut; the space inside the value stays.
    EXPECT_EQ(s.get("font_dir"), "/fonts here");
    EXPECT_EQ(s.getDouble("ad_fill_rate"), 0.5);
    EXPECT_EQ(s.getDouble("ad_revenue"), 0.5);
    // A name with nothing after the equals sign is a setting with an empty value, not a bad line.
    // The carriage return from a Windows line ending must not end up in that value.
    EXPECT_TRUE(s.has("empty"));
    EXPECT_EQ(s.get("empty"), "");
    EXPECT_FALSE(s.has(""));
    // Unknown names are kept (a table added later may read them) but never unseen.
    EXPECT_EQ(s.get("font_dri"), "typo");
    // The whole log is compared, so a warning for any of the good lines would fail here too.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "Settings.loadFile: " + path + ":4: expected name = value; line skipped",
                               "Settings.loadFile: " + path + ":5: no name before '='; line skipped",
                               "Settings.loadFile: " + path + ":7: unknown setting font_dri; kept as given",
                               "Settings.loadFile: " + path + ":8: unknown setting empty; kept as given",
                           }));
}

TEST_F(SettingsTest, WhatIsNoSettingsFileIsRefusedWholeAndChangesNothing) {
    // The first line is 17 bytes long, so this file is 17 bytes over the limit. That line is a
    // valid setting on purpose: if a part of the file were applied before the refusal, ad_revenue
    // would read 0.5 in the loop below.
    std::string big = write("ad_revenue = 0.5\n" + std::string(Settings::kMaxFileBytes, '#'));
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {(dir / "missing.conf").string(), "cannot open " + (dir / "missing.conf").string()},
        {dir.string(), dir.string() + " is a folder, not a settings file"},
        {big, big + " is larger than 1 MB; not read"},
        // An endless device is read only up to the limit.
        {"/dev/zero", "/dev/zero is larger than 1 MB; not read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Settings s;
        std::string err;
        EXPECT_FALSE(s.loadFile(c.path, &err));
        EXPECT_EQ(err, c.error);
        // Still the engine's default, so the refused file left nothing behind.
        EXPECT_EQ(s.get("ad_revenue"), "0.01");
    }
    // Exactly the limit is still a settings file.
    std::string atLimit = write("ad_revenue = 0.5\n" + std::string(Settings::kMaxFileBytes - 17, '#'));
    // The file is now 17 + (kMaxFileBytes - 17) bytes, exactly the limit. Writing it replaced the
    // oversized one at the same path, so it has to come after the loop.
    Settings s;
    EXPECT_TRUE(s.loadFile(atLimit));
    EXPECT_EQ(s.get("ad_revenue"), "0.5");
}

TEST(Settings, NumbersAndSwitchesReadOnlyWhatTheyFullySpell) {
    struct Case {
        const char* text;
        int asInt;
        double asDouble;
        bool asBool;
    };
    // No text here spells -1 or -1.5, so those answers mean the caller's default was used. "2.5"
    // is no int but is a double, "12x" is neither because of the leftover letter, and 99999999999
    // is too large for an int yet fits a double. Only "1", "true", "yes" and "on" switch on, in
    // lower case; "12" does not.
    const Case cases[] = {
        {"", -1, -1.5, false},
        {"12", 12, 12, false},
        {"-3", -3, -3, false},
        {"2.5", -1, 2.5, false},
        {"12x", -1, -1.5, false},
        {"99999999999", -1, 99999999999.0, false},
        {"-99999999999", -1, -99999999999.0, false},
        {"1", 1, 1, true},
        {"true", -1, -1.5, true},
        {"yes", -1, -1.5, true},
        {"on", -1, -1.5, true},
        {"0", 0, 0, false},
        {"off", -1, -1.5, false},
        {"TRUE", -1, -1.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings s;
        s.set("v", c.text);
        EXPECT_EQ(s.getInt("v", -1), c.asInt);
        EXPECT_EQ(s.getDouble("v", -1.5), c.asDouble);
        EXPECT_EQ(s.getBool("v"), c.asBool);
    }
}

}  // namespace
