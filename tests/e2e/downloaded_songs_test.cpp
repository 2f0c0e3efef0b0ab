// Every song that is not shipped, downloaded from our content server on
// loopback (its own folder of served songs, a certificate made here) and played
// to the end by the keen autopilot, as a player with a fresh download folder.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "CdnProcess.h"
#include "PlayedRuns.h"
#include "RunBeatway.h"
#include "TestCert.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestGame.h"

using namespace bw;
using namespace bw::test;

namespace {

const std::string kServed = std::string(BW_SOURCE_DIR) + "/content/cdn";

}  // namespace

TEST(DownloadedSongs, EachIsFetchedFromTheContentServerAndPlayedToTheEndWithEveryRowJudged) {
    TempDir certs;
    TestCert cert = makeTestCert(certs.path());
    ASSERT_FALSE(cert.certFile.empty());
    const std::string key = "zxcvbnma";
    CdnProcess cdn;
    ASSERT_TRUE(cdn.start(cdnOptions(kServed, cert, key)));
    std::string conf = certs.path() + "/game.conf";
    std::ofstream(conf) << "audio_host = " << cdn.hostPort() << "\nfile_host = " << cdn.hostPort()
                        << "\ncdn_signing_key = " << key
                        << "\ncdn_expiry_stamp = 209912312359\nextra_ca_file = " << cert.certFile << "\n";
    struct Song {
        int id;
        bool hotFix;  // its beat map is downloaded too
    };
    for (Song song : {Song{1007, false}, Song{1008, false}, Song{1009, true}, Song{1010, false}, Song{1013, false},
                      Song{1014, true}, Song{1015, false}, Song{1016, false}}) {
        std::string name = "song_" + std::to_string(song.id);
        TempDir data;
        seedReturningPlayer(data.path());
        std::string result = data.path() + "/r.json";
        std::string log = data.path() + "/out.txt";
        ASSERT_EQ(runBeatway("--headless --config '" + conf + "' --song " + std::to_string(song.id) +
                                 " --autoplay --quit-after-run --result-json '" + result + "' --data-dir '" +
                                 data.path() + "'",
                             log),
                  0)
            << name << readAll(log);
        auto runs = jsonLines(result);
        ASSERT_FALSE(runs.empty()) << name << " never reached its end: " << readAll(log);
        const nlohmann::json& r = runs.front();
        EXPECT_TRUE(r["isSuccess"].get<bool>()) << name << r.dump();
        std::string map = song.hotFix ? kServed + "/velkamore/car/" + name + ".json"
                                      : std::string(BW_SOURCE_DIR) + "/assets/datas/" + name + ".json";
        // A row whose blocks are smashed more than the row window apart is judged once per
        // group, so dense maps may count a row twice; none may go unjudged or be missed.
        EXPECT_GE(judgedRows(r), static_cast<int>(rowsOfMap(map).size())) << name << " " << r.dump().substr(0, 200);
        EXPECT_EQ(r["grades"][0], 0) << name << " " << r.dump().substr(0, 200);
        EXPECT_EQ(r["star"], 3) << name;
        EXPECT_TRUE(std::ifstream(data.path() + "/download/" + name + ".mp3").good()) << name;
    }
}
