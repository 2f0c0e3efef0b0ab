// A first launch killed while it writes its records must leave a store whose
// every record reads, and the next launch must complete the rest.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <thread>

#include "platform/store/KeyValueStore.h"
#include "profile/ProfileTestKit.h"

using namespace bw;
using namespace bw::test;

namespace {

// A few hundred rows, so the record writes take long enough to be cut.
void writeLargeCatalogue(ProfileWorld& world) {
    json songs = json::array(), cars = json::array(), paints = json::array(), stickers = json::array(),
         wheels = json::array();
    for (int i = 0; i < 200; ++i)
        songs.push_back({{"song_id", 1001 + i}, {"unlocktype", i % 3 ? "0&300&0&0" : "1&0&0&0"}});
    for (int i = 1; i <= 36; ++i)
        cars.push_back({{"id", i}, {"unlocktype", i == 1 ? "1&0&0&0" : "0&900&0&0"}, {"quality", 1 + i % 4}});
    // Four paints to a car, so 144 rows cover the 36 cars, and the second of each four is free:
    // paint 6 belongs to car 2 and is its free one.
    for (int i = 1; i <= 144; ++i)
        paints.push_back({{"id", i}, {"carId", 1 + (i - 1) / 4}, {"unlocktype", i % 4 == 2 ? "1&0&0&0" : "0&100&0&0"}});
    for (int i = 1; i <= 60; ++i) stickers.push_back({{"id", i}, {"unlocktype", i == 1 ? "1&0&0&0" : "0&50&0&0"}});
    for (int i = 1; i <= 60; ++i) wheels.push_back({{"id", i}, {"unlocktype", i == 1 ? "1&0&0&0" : "0&50&0&0"}});
    world.writeTable("songlist_uitest", songs);
    world.writeTable("car", cars);
    world.writeTable("paint", paints);
    world.writeTable("sticker", stickers);
    world.writeTable("wheel", wheels);
}

// Every record key of a first launch with its stored value.
std::map<std::string, std::string> storedRecords() {
    std::map<std::string, std::string> out;
    // Reads the store of the launch that is open now, and the ids below come from the loaded
    // lists, so the profile must be loaded first.
    KeyValueStore& store = Engine::current().store();
    auto take = [&](const std::string& key) {
        // Absent keys are left out instead of stored as blanks, so comparing two maps also reveals
        // a missing record.
        if (store.hasKey(key)) out[key] = store.getString(key, "");
    };
    for (const auto& r : GameData::songDataList()) take(LocalSongData::keyOf(r.id));
    for (const auto& r : GameData::carDataList()) take(LocalCarData::keyOf(r.id));
    for (const auto& r : GameData::paintDataList()) take(LocalPaintData::keyOf(r.id));
    for (const auto& r : GameData::stickerDataList()) take(LocalStickerData::keyOf(r.id));
    for (const auto& r : GameData::wheelDataList()) take(LocalWheelData::keyOf(r.id));
    return out;
}

TEST(ProfileCrashSafety, AFirstLaunchKilledMidWayLeavesReadableRecordsAndTheNextLaunchCompletesThem) {
    ProfileWorld reference;
    writeLargeCatalogue(reference);
    std::map<std::string, std::string> expected;
    double firstLaunchMs = 0;
    {
        auto launch = reference.open();
        // Times the profile load alone, without building the game, because the child is likewise
        // killed from the moment its load begins.
        auto t0 = std::chrono::steady_clock::now();
        launch->loadProfile();
        firstLaunchMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // Taken while the reference launch is open; it closes with this block, before any child is
        // forked.
        expected = storedRecords();
    }
    // 200 songs, 36 cars, 144 paints, 60 stickers and 60 wheels.
    ASSERT_EQ(expected.size(), 500u);

    int cutMidWay = 0;
    for (int k = 0; k < 10; ++k) {
        ProfileWorld world;
        writeLargeCatalogue(world);
        // The child uses this pipe to say that its game is built and the load is about to start.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            auto launch = world.open();
            // _exit leaves at once, so the child never runs the test framework's own shutdown or
            // reports results.
            if (write(ready[1], "g", 1) != 1) _exit(2);
            launch->loadProfile();
            _exit(0);
        }
        // With the parent's copy of the write end closed, a child that dies early ends the pipe:
        // the read then returns 0 and the assertion fails instead of waiting.
        close(ready[1]);
        pollfd p{ready[0], POLLIN, 0};
        ASSERT_EQ(poll(&p, 1, 5000), 1);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        // Spread the kills over the length of a whole first launch, each well within 2 s.
        double delayMs = std::min(1900.0, firstLaunchMs * 1.2 * k / 9.0);
        // For a first launch of 300 ms, k = 3 waits 300 * 1.2 * 3 / 9 = 120 ms. The first round
        // kills at once and the last waits 1.2 times the measured length, when the load may
        // already be over.
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int64_t>(delayMs * 1000)));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone before its data folder is opened here.
        waitpid(child, &status, 0);

        // The game is built but the profile not yet loaded, because loading would fill the gaps
        // before they could be examined.
        auto after = world.open();
        KeyValueStore& store = Engine::current().store();
        ASSERT_TRUE(store.isOpen());
        int present = 0;
        for (const auto& [key, value] : expected) {
            // A missing record is allowed after a kill; one that is present must match the
            // reference in full.
            if (!store.hasKey(key)) continue;
            ++present;
            EXPECT_EQ(store.getString(key, ""), value) << "kill " << k << " key " << key;
        }
        if (present > 0 && present < static_cast<int>(expected.size())) ++cutMidWay;
        // The kill may fall before or after the counter is written, so both 0 and 1 are valid.
        int openBefore = store.getInt("openCount", 0);
        EXPECT_LE(openBefore, 1);
        after->loadProfile();
        EXPECT_EQ(GameData::getOpenCount(), openBefore + 1);
        EXPECT_EQ(storedRecords(), expected) << "kill " << k;
        EXPECT_EQ(GameData::songDataList().size(), 200u);
    }
    // Only recorded, not asserted, since how many kills land between the first and the last record
    // depends on the machine's speed.
    RecordProperty("kills_mid_way", cutMidWay);
}

}  // namespace
