// The game's deployment settings: added to the engine's by the game itself,
// reachable from the config file and the environment, and documented with
// their defaults in the shipped config file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "frame/Game.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "profile/GameSettings.h"

using namespace bw;
namespace fs = std::filesystem;

namespace {

// `name = value` lines of a config file, comments and blank lines skipped.
std::map<std::string, std::string> readConf(const fs::path& path) {
    // Also copes with a blank string: the first erase empties it, and the second then finds npos,
    // which plus one wraps to 0.
    auto trim = [](std::string s) {
        s.erase(0, s.find_first_not_of(" \t"));
        s.erase(s.find_last_not_of(" \t") + 1);
        return s;
    };
    std::map<std::string, std::string> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // A '#' anywhere starts a comment, so a value cannot contain one. With no '#', find gives
        // npos and substr keeps the whole line.
        line = trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Splits at the first '=', so further ones stay in the value; a repeated name keeps its
        // last value.
        out[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    return out;
}

TEST(GameSettings, TheGameTableAddsToTheEnginesWithoutClaimingAnEngineName) {
    Settings s;
    LogCapture log;
    GameSettings::addTo(s);
    EXPECT_FALSE(log.contains("Settings.addDefaults"));
    // The sizes add up only if no name occurs in both tables.
    EXPECT_EQ(s.defaults().size(), Settings::engineDefaults().size() + GameSettings::defaults().size());
    for (const auto& [name, value] : GameSettings::defaults()) EXPECT_EQ(s.get(name), value) << name;
}

TEST(GameSettings, TheShippedConfigFileListsEverySettingWithItsDefault) {
    Settings s;
    GameSettings::addTo(s);
    // Comparing whole maps catches a setting absent from the file, one the code does not know, and
    // a default that differs.
    std::map<std::string, std::string> known(s.defaults().begin(), s.defaults().end());
    EXPECT_EQ(readConf(fs::path(BW_SOURCE_DIR) / "config" / "beatway.conf"), known);
}

TEST(GameSettings, AGameReadsTheConfigFileAndTheEnvironmentForEngineAndGameSettings) {
    // The process id keeps test runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("bw-game-settings-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path conf = dir / "beatway.conf";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game reads it.
    std::ofstream(conf) << "audio_host = cdn.example:443\nfont_dir = /fonts\nrank_url_test = http://file\n";
    // The variable is BEATWAY_ plus the setting's name in capitals. This setting is also in the
    // file, and the environment must win.
    setenv("BEATWAY_RANK_URL_TEST", "http://env", 1);
    setenv("BEATWAY_NET_STALL_SECONDS", "7", 1);
    {
        GameOptions o;
        o.engine.dataDir = (dir / "data").string();
        o.configFiles = {conf.string()};
        Game game(o);
        const Settings& s = game.engine().settings();
        EXPECT_EQ(s.get("audio_host"), "cdn.example:443");
        EXPECT_EQ(s.get("font_dir"), "/fonts");
        EXPECT_EQ(s.get("rank_url_test"), "http://env");
        EXPECT_EQ(s.getInt("net_stall_seconds"), 7);
        // Set in neither place, so these two keep their defaults.
        EXPECT_EQ(s.get("attribution_environment"), "sandbox");
        EXPECT_EQ(s.get("ad_revenue"), "0.01");
    }
    // The variables belong to the whole process and would reach later tests. The folder goes last,
    // after the game that keeps its data inside has ended.
    unsetenv("BEATWAY_RANK_URL_TEST");
    unsetenv("BEATWAY_NET_STALL_SECONDS");
    fs::remove_all(dir);
}

}  // namespace
