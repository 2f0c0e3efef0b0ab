// The "My music" tab drawn in a real window in three scripts, with a song of
// each state: ready, being made (its bar part filled), waiting, and refused
// for its reason. With BEATWAY_SHOT_DIR set the frames are kept there for a look.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "../render/Screenshot.h"
#include "Mp3Fixtures.h"
#include "boot/GameBoot.h"
#include "frame/Game.h"
#include "home/MainLayerScript.h"
#include "home/MyMusicTab.h"
#include "mymusic/MyMusicLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SdlBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScrollList.h"
#include "profile/LocalDataScript.h"
#include "support/TestGame.h"
#include "util/MyFileUtil.h"

using namespace bw;
using namespace bw::test;

namespace {

// Boots the whole game in a window once per language, opens the music tab and saves a picture of
// the top and of the end of the list. The songs are made by the library's worker while the test
// steps frames, and a replaced analyse step holds one of them half done, so that all the states
// can be seen together. The flag that frees the worker is set only after the second picture is
// saved. The last checks then combine the live scene, which no further frame has changed, with a
// pixel of that picture.
TEST(MyMusicScreenshot, EveryStateOfASongIsShownInEachScript) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    TempDir music;
    const std::string song = readFile(shippedSong());
    writeFile(music.path() + "/1 harbour.mp3",
              id3v2(4, textFrame(4, "TIT2", 3, "Harbour Lights") + textFrame(4, "TPE1", 3, "Mara Quinn")) + song);
    // The digit in front of each name fixes the place in the list, whatever order the files are
    // written in: "6 long" becomes songs()[5] and "7 after" songs()[6].
    writeFile(music.path() + "/6 long.mp3", id3v2(3, textFrame(3, "TIT2", 0, "Long Road Home")) + song);
    writeFile(music.path() + "/3 next.mp3", id3v2(3, textFrame(3, "TIT2", 0, "Next In Line")) + song);
    writeFile(music.path() + "/4 lyrics.mp3", "Only the words of a song.\n");
    writeFile(music.path() + "/5 jingle.mp3", silentMp3(5));
    writeFile(music.path() + "/2 cut.mp3", song.substr(0, song.size() / 2 + 3));
    writeFile(music.path() + "/7 after.mp3", id3v2(3, textFrame(3, "TIT2", 0, "After The Rain")) + song);
    for (const char* language : {"US", "CN", "TH"}) {
        SCOPED_TRACE(language);
        // A fresh data folder for each language, so no stored setting carries over from the round
        // before.
        TempDir data;
        GameOptions go;
        go.engine.headless = false;
        go.engine.dataDir = data.path();
        go.engine.width = 720;
        go.engine.height = 1560;
        go.engine.assetsDir = std::string(BW_SOURCE_DIR) + "/assets";
        std::string conf = data.path() + "/no_ads.conf", why;
        int err = 0;
        MyFileUtil::writeWholeFile(conf, "ad_fill_rate = 0\n", why, err);
        go.configFiles = {conf};
        std::string backendWhy;
        auto backend = makeWindowBackend(go.engine, &backendWhy);
        // Skipping returns from the whole test, so the remaining languages are not tried either.
        if (!backend) GTEST_SKIP() << backendWhy;
        Log::setStderr(false);
        Game game(go, std::move(backend));
        // Stored once the game object exists but before bootGame, so the boot already finds the
        // language and the other values.
        LocalDataScript::setLocalData<std::string>("language", language);
        LocalDataScript::setLocalData<int32_t>("isChoiceFirstCar", 1);
        LocalDataScript::setLocalData<int32_t>("playCount", 5);
        ASSERT_TRUE(bootGame(game));
        // The sixth file holds at 42 % until the frame is taken.
        std::atomic<bool> release{false};
        OwnSongSteps steps;
        // Runs on the worker thread, which is why the flag is atomic. Only the path with "6 long"
        // is held, and a cancel ends the wait too; afterwards the real analysis runs with the same
        // watch. While it is held, the song behind it stays Waiting.
        steps.analyse = [&release](const std::string& p, beats::BeatAnalysis& a, std::string* e,
                                   const beats::AnalyseWatch& w) {
            if (p.find("6 long") != std::string::npos) {
                w.progress(0.42f);
                while (!release && !w.cancel->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return beats::analyseMp3File(p, a, e, w);
        };
        MyMusicLibrary& lib = MyMusicLibrary::get();
        // Steps and folder are set before the tab is opened, so no song is analysed without the
        // hold.
        lib.setSteps(steps);
        lib.setFolder(music.path());
        // Asks done() once more after the loop, so a condition met by the very last step still
        // counts.
        auto stepUntil = [&game](const std::function<bool()>& done, int limit) {
            for (int i = 0; i < limit && !done(); ++i) game.step();
            return done();
        };
        ASSERT_TRUE(stepUntil([] { return MainLayerScript::s_instance() != nullptr; }, 900));
        for (int i = 0; i < 60; ++i) game.step();
        MainLayerScript::s_instance()->onClickMyMusic();
        ASSERT_TRUE(stepUntil(
            [&lib] {
                // The size is compared first, which keeps the indexes below in range. Progress
                // must pass 0.3 because a song can be Analysing before the held 0.42 has reached
                // the list.
                const auto& s = lib.songs();
                return s.size() == 7 && s[0].state == OwnSong::State::Ready && s[1].state == OwnSong::State::Refused &&
                       s[5].state == OwnSong::State::Analysing && s[5].progress > 0.3f &&
                       s[6].state == OwnSong::State::Waiting;
            },
            1200))
            << [&lib] {
                   // Only built when the wait fails: each song prints as state number, slash,
                   // progress, such as "1/0.000000".
                   std::string states;
                   for (const OwnSong& s : lib.songs())
                       states += std::to_string(static_cast<int>(s.state)) + "/" + std::to_string(s.progress) + " ";
                   return states;
               }();
        for (int i = 0; i < 20; ++i) game.step();
        const char* keep = std::getenv("BEATWAY_SHOT_DIR");
        const std::string dir = keep ? std::string(keep) : data.path();
        GameObject* content = MainLayerScript::s_instance()->songListContent.get();
        ScrollList* list = content->parent()->getComponent<ScrollList>();
        ASSERT_NE(list, nullptr);
        // The top of the list, then its end, where the song being made is.
        const std::string top = dir + "/mymusic_top_" + language + ".png";
        ASSERT_TRUE(game.engine().saveScreenshot(top));
        // Rows are named by song id, so a child is reached by the path "id/btn_play".
        GameObject* play = content->find(std::to_string(lib.songs()[0].songId) + "/btn_play");
        ASSERT_NE(play, nullptr);
        EXPECT_TRUE(play->activeSelf());
        // Position 0 is the bottom of the list; the frames after it let the rows move before the
        // picture is taken.
        list->setVerticalNormalizedPosition(0);
        for (int i = 0; i < 10; ++i) game.step();
        const std::string end = dir + "/mymusic_end_" + language + ".png";
        ASSERT_TRUE(game.engine().saveScreenshot(end));
        release = true;
        test::Screenshot shot(end);
        ASSERT_TRUE(shot.ok());
        GameObject* making = content->find(std::to_string(lib.songs()[5].songId) + "/progress_bg/progress_front");
        ASSERT_NE(making, nullptr);
        EXPECT_TRUE(making->parent()->activeSelf());
        Vec2 p = Canvas::canvasToScreen(making->getComponent<Rect>()->canvasCenter());
        ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x < shot.width() && p.y < shot.height()) << p.x << "," << p.y;
        // Screen y counts up from the bottom and picture rows count down from the top: at a height
        // of 1560, y 100 is row 1459.
        test::Pixel bar = shot.at(static_cast<int>(p.x), shot.height() - 1 - static_cast<int>(p.y));
        // The point is the centre of the filled part, so it must show the light blue of the bar;
        // the limits are loose enough for small differences in drawing.
        EXPECT_TRUE(bar.b > 180 && bar.g > 150 && bar.r < 140) << bar.r << "," << bar.g << "," << bar.b;
        Log::setStderr(true);
    }
}

}  // namespace
