// Deployment settings from more than one file, as the local servers each write
// their own: files are read in the order given, a later one overrides an
// earlier one name by name, a file that cannot be read costs only its own
// settings, and the environment still wins over every file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "frame/Game.h"
#include "platform/core/Log.h"
#include "support/TestGame.h"

using namespace bw;
using namespace bw::test;

namespace {

std::string write(const TempDir& dir, const std::string& name, const std::string& text) {
    std::string path = dir.path() + "/" + name;
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(SettingsFiles, LaterFilesOverrideEarlierOnesNameByNameAndTheEnvironmentWinsOverAll) {
    TempDir dir;
    std::string rank = write(dir, "rank.conf",
                             "rank_url_live = http://127.0.0.1:4000/\nrank_access_key = fromRankFile123\n"
                             "audio_host = stale.example:1\n");
    std::string cdn = write(dir, "cdn.conf", "audio_host = 127.0.0.1:8443\nfile_host = 127.0.0.1:8443\n");
    std::string missing = dir.path() + "/nowhere.conf";
    std::string last = write(dir, "last.conf", "net_stall_seconds = 12\nrank_url_test = http://file/\n");
    setenv("BEATWAY_RANK_URL_TEST", "http://env/", 1);
    {
        LogCapture log;
        Log::setStderr(false);
        GameOptions o;
        o.engine.dataDir = dir.path() + "/data";
        o.configFiles = {rank, cdn, missing, last};
        Game game(o);
        Log::setStderr(true);
        const Settings& s = game.engine().settings();
        struct Case {
            const char* name;
            std::string want;
        } cases[] = {
            {"rank_url_live", "http://127.0.0.1:4000/"},  // only in the first file
            {"rank_access_key", "fromRankFile123"},
            {"audio_host", "127.0.0.1:8443"},  // the later file's
            {"file_host", "127.0.0.1:8443"},   // only in the second
            {"net_stall_seconds", "12"},       // after the missing file: still read
            {"rank_url_test", "http://env/"},  // the environment over every file
            {"ad_revenue", "0.01"},            // in no file: the default
        };
        for (const Case& c : cases) EXPECT_EQ(s.get(c.name), c.want) << c.name;
        EXPECT_TRUE(log.contains("nowhere.conf")) << "the file that could not be read is named";
    }
    unsetenv("BEATWAY_RANK_URL_TEST");
}
