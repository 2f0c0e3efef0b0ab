// States of a run: start, pause and resume, the finish and the ways a run ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "RunFixture.h"
#include "audio/AudioScript.h"
#include "frame/TimerUtil.h"
#include "gameplay/ObjectPool.h"
#include "gameplay/RunView.h"
#include "platform/core/Log.h"
#include "profile/LocalDataScript.h"

using namespace bw;
using bw::test::El;
using bw::test::RunFixture;

namespace {

// The log line written when the result layer is shown. The tests below count it to learn whether,
// and how often, a run was settled.
constexpr const char* kSettlement = "----LayerManager.showLayer------GameResult";

// Reads a file with one JSON object per line. A file that does not exist gives an empty list,
// while a malformed line throws and so fails the test.
std::vector<nlohmann::json> resultLines(const std::string& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(RunState, TheRunStartsOnceFromReady) {
    RunFixture f;
    f.writeMap({{1, 1000}, {1, 5000}});
    GameLayer* gl = f.build();
    f.tg().frames(10);
    EXPECT_EQ(gl->gameState, Consts::GameState::Ready);
    EXPECT_EQ(gl->passTime, 0.0f) << "the clock waits for the start";
    gl->startGame();
    EXPECT_EQ(gl->gameState, Consts::GameState::Gaming);
    // Thirty frames are 0.5 s of run time. The second start below must leave that clock as it is,
    // not set it back to 0.
    f.tg().frames(30);
    LogCapture log;
    gl->startGame();
    EXPECT_TRUE(log.contains("GameLayer.startGame: the run has already started"));
    EXPECT_NEAR(gl->passTime, 0.5f, 1e-4);
    // Resuming a run that is not paused changes nothing either.
    gl->gameResume();
    EXPECT_EQ(gl->gameState, Consts::GameState::Gaming);
}

TEST(RunState, GameOverEndsTheRunOnceAndClearsTheLevel) {
    for (bool success : {true, false}) {
        RunFixture f;
        const std::string resultFile = f.tg().dataDir() + "/results/run.jsonl";
        f.tg().engine().settings().set("result_json", resultFile);
        f.writeMap({{1, 500}, {1, 1000}, {10, 1200}, {1, 9000}});
        GameLayer* gl = f.buildAndStart();
        // Stops before the car reaches the first block at 0.5 s, so no judgement alters the values
        // set by hand below.
        f.runTo(0.3f);
        gl->score = 120;
        gl->gold = 10;
        gl->star = 1;
        // The slots are indexed by grade, with misses first. The values differ from each other, so
        // a record that mixed up the order would be noticed.
        gl->grades = {1, 0, 2, 3};
        bool timerFired = false;
        // Due 0.5 s from now, well inside the 60 frames run after the end. If GameOver did not
        // cancel the timer, the flag would be set by then.
        TimerUtil::getInstance().delayTime("GameLayer", 0.5f, [&] { timerFired = true; });
        ASSERT_FALSE(f.live(BlockType::Standard).empty());

        LogCapture log;
        gl->GameOver(success);
        gl->GameOver(true);  // the wheel panel and the timer may both ask
        EXPECT_EQ(log.count(kSettlement), 1) << success;
        EXPECT_EQ(gl->gameState, Consts::GameState::End);
        EXPECT_TRUE(gl->isGameOver);
        EXPECT_EQ(ObjectPool::existing(), nullptr) << "the pools go with the run";
        EXPECT_FALSE(TimerUtil::getInstance().checkCanBack("GameLayer"));
        // Only a successful run adds to this count; a failed one leaves it at the default 0.
        EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("PlayCountForPolice", 0), success ? 1 : 0);

        // The pool and the timers are gone as soon as GameOver returns, but the level itself is
        // only looked for after some frames have passed.
        f.tg().frames(60);
        EXPECT_EQ(GameLayer::s_instance(), nullptr);
        EXPECT_EQ(f.level(), nullptr);
        EXPECT_FALSE(timerFired) << "the run's timers are cancelled";

        // GameOver was called twice, so a single line shows that the second call wrote no record,
        // and isSuccess below shows that the first call's outcome stands.
        auto lines = resultLines(resultFile);
        ASSERT_EQ(lines.size(), 1u) << success;
        const nlohmann::json& r = lines[0];
        EXPECT_EQ(r["songID"], RunFixture::kSong);
        EXPECT_EQ(r["isSuccess"], success);
        EXPECT_EQ(r["score"], 120);
        EXPECT_EQ(r["star"], 1);
        EXPECT_EQ(r["gold"], 10);
        EXPECT_NEAR(r["passTime"].get<double>(), 0.3, 0.02);
        // The length is 10 s here, one second beyond the last element at 9 s, and 0.3 s of it
        // makes the 3 percent checked next.
        EXPECT_NEAR(r["songAllTime"].get<double>(), 10.0, 1e-6);
        EXPECT_EQ(r["percent"], 3);
        EXPECT_EQ(r["grades"], nlohmann::json::array({1, 0, 2, 3}));
        EXPECT_TRUE(r.contains("curBlood"));
    }
}

// Every entry under `dir` (links not followed) with its size, except those under `skip`.
std::map<std::string, std::uintmax_t> filesUnder(const std::filesystem::path& dir, const std::filesystem::path& skip) {
    namespace fs = std::filesystem;
    std::map<std::string, std::uintmax_t> out;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
        // Leaves out the folder itself and, by cancelling the pending descent, all that is in it.
        // Without that call the iterator would still enter it after the continue.
        if (it->path() == skip) {
            it.disable_recursion_pending();
            continue;
        }
        // The link test comes first, because is_regular_file looks at a link's target. Folders and
        // links are recorded with size 0, so they show up only when they come or go.
        const bool file = !it->is_symlink() && it->is_regular_file();
        // Names are relative to `dir`, which makes two snapshots of the same tree comparable by
        // key.
        out[it->path().lexically_relative(dir).string()] = file ? it->file_size() : 0;
    }
    return out;
}

// The entries that are new in `after`, have gone or changed size since `before`.
std::vector<std::string> changes(const std::map<std::string, std::uintmax_t>& before,
                                 const std::map<std::string, std::uintmax_t>& after) {
    // From {a: 1, b: 2} to {b: 3, c: 1} the result is "changed: b", "new: c", "gone: a". An empty
    // result means the same names with the same sizes.
    std::vector<std::string> out;
    for (const auto& [name, size] : after) {
        auto was = before.find(name);
        if (was == before.end())
            out.push_back("new: " + name);
        else if (was->second != size)
            out.push_back("changed: " + name);
    }
    for (const auto& [name, size] : before)
        if (!after.count(name)) out.push_back("gone: " + name);
    return out;
}

// Points the working folder, the temp dir and the home folders at fresh empty
// folders for the life of the object, so whatever a run writes outside its data
// folder lands where a test can see it, and no other test's files get in the way.
class Sandbox {
public:
    Sandbox() {
        // The process id keeps test processes that run side by side apart. The temp dir is asked
        // for before TMPDIR is replaced below, so the sandbox lies in the real one.
        root_ = std::filesystem::temp_directory_path() / ("beatway-sandbox-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "cwd");
        std::filesystem::create_directories(root_ / "home");
        std::filesystem::create_directories(root_ / "tmp");
        // Resolves links in the path, so it can be compared with other canonical paths. This works
        // only once the folder exists, hence after the creation above.
        root_ = std::filesystem::canonical(root_);
        oldCwd_ = std::filesystem::current_path();
        std::filesystem::current_path(root_ / "cwd");
        for (const char* name : {"TMPDIR", "HOME", "XDG_DATA_HOME"}) {
            const char* v = std::getenv(name);
            // An unset variable is kept as nullopt, apart from one that is set but empty, so the
            // destructor can unset it again instead of leaving it empty.
            oldEnv_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
        ::setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
        ::setenv("HOME", (root_ / "home").c_str(), 1);
        ::unsetenv("XDG_DATA_HOME");
    }
    ~Sandbox() {
        // The working folder is moved back first, since the current one is inside the tree about
        // to be removed.
        std::filesystem::current_path(oldCwd_);
        for (const auto& [name, v] : oldEnv_) {
            if (v)
                ::setenv(name.c_str(), v->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        // With an error code remove_all reports a failed cleanup instead of throwing, which in a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_, oldCwd_;
    std::vector<std::pair<std::string, std::optional<std::string>>> oldEnv_;
};

TEST(RunState, ARunWritesNothingOutsideItsDataFolder) {
    for (bool withResultFile : {false, true}) {
        SCOPED_TRACE(withResultFile ? "with a result file" : "without a result file");
        // Declared before the fixture, so the fixture already sees the replaced folders when it is
        // made and is destroyed while they are still there.
        Sandbox box;
        RunFixture f;  // its assets copy and data folder are made in the sandbox's temp dir
        const std::filesystem::path data = std::filesystem::canonical(f.tg().dataDir());
        // If the data folder lay elsewhere, the comparison below would look at the wrong tree and
        // could pass without having tested anything.
        ASSERT_EQ(data.parent_path(), box.root() / "tmp") << "the game took the sandbox's temp dir";
        if (withResultFile) f.tg().engine().settings().set("result_json", (data / "results/run.jsonl").string());
        f.writeMap({{1, 500}, {1, 1000}});
        // Taken after the map is written, so the test's own preparation is not mistaken for
        // something the run wrote.
        const auto before = filesUnder(box.root(), data);
        GameLayer* gl = f.buildAndStart();
        f.runTo(0.8f);
        gl->GameOver(true);
        f.tg().frames(30);
        EXPECT_EQ(changes(before, filesUnder(box.root(), data)), std::vector<std::string>{});
        // Nothing, not even the boot before the run, writes into the working folder or the home folder.
        EXPECT_TRUE(std::filesystem::is_empty(box.root() / "cwd"));
        EXPECT_TRUE(std::filesystem::is_empty(box.root() / "home"));
        if (withResultFile)
            EXPECT_TRUE(std::filesystem::exists(data / "results/run.jsonl")) << "the data folder is not looked at";
    }
}

TEST(RunState, TheFinishEndsTheRunThreeAndAHalfSecondsLaterUnlessTheCoinWheelIsOffered) {
    struct Case {
        const char* what;
        int gold;
        bool withHud;
        bool endsByItself;
    };
    const Case cases[] = {
        {"no coins", 0, true, true},
        {"coins and the wheel", 30, true, false},
        {"coins but no HUD to show the wheel", 30, false, true},
    };
    for (const Case& c : cases) {
        RunFixture f;
        f.writeMap({{1, 500}, {1, 1000}});
        GameLayer* gl = f.buildAndStart();
        ASSERT_TRUE(seam<RunView>().hudExists()) << "the level opens the HUD";
        // The level opens the HUD by itself, so the case without one has to close it again.
        if (!c.withHud) seam<RunView>().hudClose();
        f.runTo(2.2f);
        gl->gold = c.gold;
        // The finish is set up by hand and finishAniEnd called directly, so the wait is measured
        // from a known frame and not from the end of a camera clip.
        gl->isArriveEndFlag = true;
        LogCapture log;
        gl->finishAniEnd();
        // 205 frames are 3.42 s and the 10 after them make 3.58 s, so the two checks enclose the
        // 3.5 s delay.
        f.tg().frames(205);  // 3.42 s
        EXPECT_EQ(log.count(kSettlement), 0) << c.what;
        f.tg().frames(10);
        EXPECT_EQ(log.count(kSettlement), c.endsByItself ? 1 : 0) << c.what;
        // When the wheel is offered, the level must still be there after the delay, since the run
        // does not end by itself.
        EXPECT_EQ(f.level() == nullptr, c.endsByItself) << c.what;
    }
}

TEST(RunState, ThePercentReachedIsWholeAndAtMostAHundred) {
    struct Case {
        float passTime, songAllTime;
        int percent;
    };
    // 2.55 of 10 is 25.5 percent and is cut to 25, and 9.99 gives 99, so 100 is reached only at
    // the full length. 12 of 10 is held at 100, and a song of length 0 gives 0 instead of a
    // division by zero.
    const Case cases[] = {{0, 10, 0}, {2.55f, 10, 25}, {9.99f, 10, 99}, {10, 10, 100}, {12, 10, 100}, {1, 0, 0}};
    // One level serves all cases, because both inputs are overwritten each time and no frame runs
    // in between to move the clock.
    RunFixture f;
    f.writeMap({{1, 500}});
    GameLayer* gl = f.build();
    for (const Case& c : cases) {
        gl->passTime = c.passTime;
        gl->songAllTime = c.songAllTime;
        EXPECT_EQ(gl->getMusicPlayPercent(), c.percent) << c.passTime << " of " << c.songAllTime;
    }
}

TEST(RunState, TheSongIsPreparedPausedAndPlaysFromItsStartWithTheRun) {
    RunFixture f;
    f.writeMap({{1, 1000}, {1, 20000}}, "run_song_9003");
    GameLayer* gl = f.build(RunFixture::kMusicSong);
    AudioSource* music = AudioScript::getAudioScript()->musicPlayer();
    ASSERT_NE(music, nullptr);
    // The clip is already loaded once the level is built, before the run starts.
    ASSERT_NE(music->clip(), nullptr);
    f.tg().frames(20);
    EXPECT_FALSE(music->isPlaying()) << "ready and waiting for the start";
    gl->startGame();
    f.tg().frames(60);
    EXPECT_TRUE(music->isPlaying());
    // The song and the run keep separate clocks; after one second they may differ by 0.05 s at
    // most.
    EXPECT_NEAR(music->time(), gl->passTime, 0.05);
    gl->gamePause();
    EXPECT_FALSE(music->isPlaying());
    gl->gameResume();
    EXPECT_TRUE(music->isPlaying());
    gl->GameOver(false);
    // No frame runs after GameOver, so the music has to stop within the call itself.
    EXPECT_FALSE(music->isPlaying());
}

TEST(RunState, TheCameraClipsStartAndFinishTheRunAtTheirEnds) {
    // Records what the camera's animator tells the components on its node.
    struct Recorder : Component {
        // Names are kept in the order they arrive, so comparing the whole list also catches an
        // event that comes twice or too early.
        std::vector<std::string> events;
        void onAnimationEvent(const std::string& name, int) override { events.push_back(name); }
    };
    RunFixture f;
    f.writeMap({{1, 1000}});
    GameLayer* gl = f.build();
    ASSERT_TRUE(gl->mainCameraAnimator);
    // Events reach only components on the animator's own node, so the recorder has to sit on the
    // camera object.
    auto* rec = gl->mainCamera->addComponent<Recorder>();
    gl->playCameraAni("Start");
    // 118 frames are 1.97 s and 122 are 2.03 s, so the event is expected at the end of a
    // two-second clip and not before.
    f.tg().frames(118);
    EXPECT_TRUE(rec->events.empty());
    f.tg().frames(4);
    EXPECT_EQ(rec->events, std::vector<std::string>{"startAniEnd"});
    // Where the start clip leaves the camera: the pose the run is then played from.
    Vec3 rest = gl->mainCamera->transform().localPosition();
    EXPECT_NEAR(rest.y, 4.2f, 1e-3);
    EXPECT_NEAR(rest.z, -9.5f, 1e-3);
    gl->playCameraAni("End");
    // The end clip is given 2.03 s as well. Its event must be the only one added, as the list
    // still holds the one from the start.
    f.tg().frames(122);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"startAniEnd", "finishAniEnd"}));
}

}  // namespace
