// The worker that makes the player's songs: the work is never done on the
// calling thread, progress comes through poll(), and stopping cancels the file
// in work and joins the thread at once.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Mp3Fixtures.h"
#include "mymusic/MyMusicWorker.h"
#include "support/TestGame.h"

using namespace bw;
using namespace bw::test;
using namespace std::chrono_literals;

namespace {

TEST(MyMusicWorker, MakesFilesOneAtATimeOffTheCallingThreadWithProgress) {
    TempDir dir;
    const std::string file = dir.path() + "/song.mp3";
    writeFile(file, readFile(shippedSong()));
    // A count taken on entry and dropped on exit: if two analyses ever overlapped, the second
    // would see 2 and mostInWork would keep it.
    std::atomic<int> inWork{0}, mostInWork{0};
    std::thread::id caller = std::this_thread::get_id(), worker;
    OwnSongSteps steps;
    steps.analyse = [&](const std::string& p, beats::BeatAnalysis& a, std::string* e, const beats::AnalyseWatch& w) {
        worker = std::this_thread::get_id();
        mostInWork = std::max(mostInWork.load(), ++inWork);
        bool ok = beats::analyseMp3File(p, a, e, w);
        --inWork;
        return ok;
    };
    // The steps hold references to the locals above, so the worker is declared after them and is
    // destroyed, its thread joined, before they go.
    MyMusicWorker w(dir.path() + "/cache", steps);
    // The same file at two difficulties: the second finds the first's maps.
    w.add({1, file, 2});
    w.add({2, file, 1});
    std::vector<float> progress;
    std::vector<MyMusicWorker::Report> finished;
    // The 30 second limit turns a worker that never reports into a failed count below instead of a
    // hang.
    for (auto until = std::chrono::steady_clock::now() + 30s;
         finished.size() < 2 && std::chrono::steady_clock::now() < until;) {
        for (auto& r : w.poll()) {
            if (r.finished)
                finished.push_back(r);
            else if (r.id == 1)
                progress.push_back(r.progress);
        }
        std::this_thread::sleep_for(1ms);
    }
    // This stops the test on a timeout, since the lines below index both reports.
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[0].id, 1);
    EXPECT_EQ(finished[0].result.state, OwnSongMap::State::Ready) << finished[0].result.detail;
    EXPECT_TRUE(finished[0].result.analysed);
    EXPECT_EQ(finished[1].result.state, OwnSongMap::State::Ready);
    EXPECT_FALSE(finished[1].result.analysed);
    EXPECT_NE(worker, caller);
    EXPECT_EQ(mostInWork.load(), 1);
    // An empty list has to end the test here, because back() below needs an element.
    ASSERT_FALSE(progress.empty());
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_LE(progress.back(), 1.0f);
    EXPECT_FALSE(w.busy());
}

TEST(MyMusicWorker, StoppingCancelsTheFileInWorkAndJoins) {
    TempDir dir;
    const std::string file = dir.path() + "/song.mp3";
    writeFile(file, readFile(shippedSong()));
    std::atomic<bool> started{false};
    OwnSongSteps steps;
    // An analysis that would never end unless cancelled.
    steps.analyse = [&](const std::string&, beats::BeatAnalysis&, std::string* e, const beats::AnalyseWatch& w) {
        started = true;
        while (!w.cancel->load()) std::this_thread::sleep_for(1ms);
        *e = "cancelled";
        return false;
    };
    // Held by pointer so that destruction can be set off and timed while the flag its step refers
    // to is still alive.
    auto w = std::make_unique<MyMusicWorker>(dir.path() + "/cache", steps);
    w->add({1, file, 2});
    // The first analysis ends only when cancelled, so this song is still waiting when the worker
    // goes: stopping is tried with work queued as well as in hand.
    w->add({2, file, 2});
    // Waits up to about 5 seconds for the analysis to begin; stopping before that would only show
    // that an idle worker can be joined.
    for (int i = 0; i < 5000 && !started; ++i) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(started);
    const auto t0 = std::chrono::steady_clock::now();
    w.reset();  // the game ends
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 2s);
}

}  // namespace
