// A small catalogue written into its own assets folder, a data folder that
// outlives single launches, and the fakes a profile test needs: a device
// bridge with settable memory, country and model, and a recording analytics
// service.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "profile/Config.h"
#include "profile/GameData.h"
#include "services/AnalyticsUtil.h"
#include "services/FakeAnalytics.h"
#include "services/PlatformUtil.h"
#include "support/TestGame.h"

namespace bw::test {

using nlohmann::json;

// Lets a test play several launches of the game over one set of folders. ProfileWorld owns the
// assets and data folders and writes the tables; each open() starts a Launch, which builds a
// TestGame on those folders and installs a fake device bridge and a recording analytics service.
// Loading the profile is a separate step, so a test can first change the store or the settings.
// Whatever one launch stores in the data folder is there for the next, as long as the world lives.
struct FakePlatform : PlatformUtil {
    int64_t ram = 3000000000LL;
    std::string country = "US";
    std::string model = "Pixel 7";
    void init() override {}
    void vibrate() override {}
    // Passes the figure to setTotalRam as well as returning it, so the one field `ram` decides
    // both.
    int64_t getTotalRam() override {
        setTotalRam(ram);
        return ram;
    }
    std::string getCountryZipCode() override { return country; }
    std::string getCPUInfo() override { return "8-2400000"; }
    std::string getDeviceModel() override { return model; }
    int getApiLevel() override { return 33; }
    void getREADPHONESTATE() override {}
    bool checkREADPHONESTATE() override { return true; }
    bool isBlueToothHeadConnected() override { return false; }
};

// The defaults describe a phone with 3 GB; a test overrides just the fields it is about, such as
// width and height for a tablet.
struct LaunchOptions {
    int64_t ram = 3000000000LL;
    std::string country = "US";
    std::string model = "Pixel 7";
    int64_t startTimeMs = 1709798400000;  // 2024-03-07 08:00 UTC
    int width = 720, height = 1560;
};

// One launch of the game over the world's folders.
class Launch {
public:
    Launch(const std::string& assetsDir, const std::string& dataDir, const LaunchOptions& o) {
        TestGameOptions t;
        t.assetsDir = assetsDir;
        t.dataDir = dataDir;
        t.startTimeMs = o.startTimeMs;
        t.width = o.width;
        t.height = o.height;
        game = std::make_unique<TestGame>(t);
        auto p = std::make_unique<FakePlatform>();
        p->ram = o.ram;
        p->country = o.country;
        p->model = o.model;
        // Kept before the pointer is moved away: PlatformUtil owns the fake from the next line on,
        // and this is only a view of it.
        platform = p.get();
        PlatformUtil::setInstance(std::move(p));
        auto a = std::make_unique<FakeAnalytics>();
        analytics = a.get();
        // The recording service must be in place before init, so that init already works with it.
        AnalyticsUtil::setService(std::move(a));
        AnalyticsUtil::init();
    }
    // The profile's part of the boot, in the boot's order.
    void loadProfile() {
        // Not called by the constructor, so values put into the store between open() and this call
        // are what the profile loads.
        GameData::initBefore();
        Config::getConfigData();
        GameData::init();
    }
    // Hands every queued analytics item to the fake; answers what it has received so far.
    const std::vector<std::string>& sent() {
        // Steps the game until analytics has initialised and its queue is empty. The limit of 2000
        // rounds keeps a queue that never drains from hanging the test. Note that each round also
        // advances the game by a step.
        for (int i = 0; i < 2000 && (!AnalyticsUtil::initState() || AnalyticsUtil::waitingCount() > 0); ++i) {
            game->game().step();
            AnalyticsUtil::update();
        }
        // The list covers the whole launch, not just the items since the last call.
        return analytics->sent;
    }
    bool wasSent(const std::string& item) {
        // An item matches only as a whole string, with its prefix and its parameters in the order
        // they were sent.
        const auto& s = sent();
        return std::find(s.begin(), s.end(), item) != s.end();
    }

    std::unique_ptr<TestGame> game;
    // Neither pointer is owning; both fakes belong to the services they were handed to.
    FakePlatform* platform = nullptr;
    FakeAnalytics* analytics = nullptr;
};

// The assets and data folders of several launches.
class ProfileWorld {
public:
    ProfileWorld() {
        // A small default catalogue with free and locked rows in each table; the first part of
        // unlocktype is 1 on the free ones. Tests that count records rely on these sizes, such as
        // the three songs.
        writeTable("songlist_uitest", json::array({
                                          {{"song_id", 1001}, {"unlocktype", "1&0&0&0"}, {"song_note", "map1001"}},
                                          {{"song_id", 1002}, {"unlocktype", "0&200&0&0"}},
                                          {{"song_id", 1003}, {"unlocktype", "0&0&0&1"}, {"isIllegal", 1}},
                                      }));
        writeTable("car", json::array({{{"id", 1}, {"unlocktype", "1&0&0&0"}, {"quality", 1}},
                                       {{"id", 2}, {"unlocktype", "0&1000&0&0"}, {"quality", 4}}}));
        // Car 1's free paint is its second row; car 2 has none.
        writeTable("paint", json::array({{{"id", 1}, {"carId", 1}, {"unlocktype", "0&100&0&0"}},
                                         {{"id", 2}, {"carId", 1}, {"unlocktype", "1&0&0&0"}},
                                         {{"id", 3}, {"carId", 2}, {"unlocktype", "0&100&0&0"}}}));
        writeTable("sticker",
                   json::array({{{"id", 1}, {"unlocktype", "1&0&0&0"}}, {{"id", 2}, {"unlocktype", "0&50&0&0"}}}));
        writeTable("wheel",
                   json::array({{{"id", 1}, {"unlocktype", "1&0&0&0"}}, {{"id", 2}, {"unlocktype", "0&0&1&0"}}}));
    }

    const std::string& assetsDir() const { return assets_.path(); }
    const std::string& dataDir() const { return data_.path(); }

    // Overwrites a table of the same name, which is how a test swaps the default catalogue for its
    // own. Write it before the profile is loaded.
    void writeTable(const std::string& name, const json& rows) { writeText("datas/" + name + ".json", rows.dump()); }
    void writeText(const std::string& relPath, const std::string& text) {
        writeFile(assets_.path() + "/" + relPath, text);
    }
    // Goes into the data folder, not the assets, so it persists between launches like the store
    // does.
    void writeDownload(const std::string& fileName, const std::string& text) {
        writeFile(data_.path() + "/download/" + fileName, text);
    }

    // Each call is a new launch on the same two folders; drop the previous one first when
    // imitating a restart.
    std::unique_ptr<Launch> open(const LaunchOptions& o = {}) {
        return std::make_unique<Launch>(assets_.path(), data_.path(), o);
    }

private:
    static void writeFile(const std::string& path, const std::string& text) {
        // The parent folders may not exist yet, and opening a stream does not create them.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The temporary stream is closed at the end of this statement, so the text is written out
        // before the function returns.
        std::ofstream(path, std::ios::binary) << text;
    }
    TempDir assets_;
    TempDir data_;
};

}  // namespace bw::test
