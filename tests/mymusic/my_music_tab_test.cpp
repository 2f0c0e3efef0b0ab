// The "My music" tab of the home song list: the folder's songs with where each
// stands, made on the worker thread while frames go on, a ready one played at
// the chosen difficulty, and the other tabs' lists unchanged beside it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "../home/HomeFixture.h"
#include "Mp3Fixtures.h"
#include "config/SongListEntity.h"
#include "gameplay/GameLayer.h"
#include "home/MyMusicTab.h"
#include "hud/GameLoadLayer.h"
#include "mymusic/MyMusicLibrary.h"
#include "mymusic/OwnSongRules.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/LocalDataScript.h"
#include "util/LanguageManager.h"

using namespace bw;
using namespace bw::test;

namespace {

std::string textAt(GameObject* row, const char* path) {
    GameObject* o = row ? row->find(path) : nullptr;
    Text* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text() : "<none>";
}

// A missing row or child counts as inactive, so a false answer does not prove that the object is
// there.
bool activeAt(GameObject* row, const char* path) {
    GameObject* o = row ? row->find(path) : nullptr;
    return o && o->activeSelf();
}

// Each test gets its own folder and home screen. Members are destroyed in reverse order, so the
// home screen goes first, while the music folder still exists.
class MyMusicTabTest : public ::testing::Test {
protected:
    TempDir music;
    std::unique_ptr<HomeFixture> hf;

    void SetUp() override {
        const std::string song = readFile(shippedSong());
        writeFile(music.path() + "/1 good.mp3",
                  id3v2(3, textFrame(3, "TIT2", 0, "Harbour Lights") + textFrame(3, "TPE1", 0, "Me")) + song);
        writeFile(music.path() + "/2 words.mp3", "Only words in here.\n");
        writeFile(music.path() + "/3 short.mp3", silentMp3(5));
        writeFile(music.path() + "/4 cut.mp3", song.substr(0, song.size() / 3 + 7));
        hf = std::make_unique<HomeFixture>(HomeFixture::choseFirstCar);
        MyMusicLibrary::get().setFolder(music.path());
    }
    // Returns the i-th song row, counted from 0 without the header, or null when there are fewer.
    // Destroyed children are passed over because they can still hang under the content when the
    // list has been refilled.
    GameObject* row(int i) {
        GameObject* content = hf->home().songListContent.get();
        std::vector<std::string> names = hf->rowNames();
        int seen = -1;
        for (int k = 0; k < content->childCount(); ++k) {
            GameObject* r = content->child(k);
            if (r->isDestroyed() || r->name() == MyMusicTab::kHeaderName) continue;
            if (++seen == i) return r;
        }
        return nullptr;
    }
    // Frames pass in simulated time; the worker takes real time.
    bool settle() {
        // Both conditions are needed: the library must have no work in hand, and no song may still
        // be waiting or under analysis.
        auto settled = [] {
            if (MyMusicLibrary::get().busy()) return false;
            for (const OwnSong& s : MyMusicLibrary::get().songs())
                if (s.state == OwnSong::State::Waiting || s.state == OwnSong::State::Analysing) return false;
            return true;
        };
        // The limit is 30 seconds of real time, not a number of frames, since frames could run out
        // long before the worker is done. Every pass steps one frame, then sleeps briefly to leave
        // the worker some time.
        for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
             std::chrono::steady_clock::now() < until;) {
            hf->frames(1);
            if (settled()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
};

TEST_F(MyMusicTabTest, ListsTheFolderWithEachSongsStateAndPlaysAReadyOne) {
    ASSERT_TRUE(hf->waitListFilled());
    hf->home().showTabSongType(MainLayerScript::kMyMusicTab);
    hf->frames(2);
    std::vector<std::string> names = hf->rowNames();
    ASSERT_EQ(names.size(), 5u);  // the header and four songs
    EXPECT_EQ(names[0], MyMusicTab::kHeaderName);
    ASSERT_TRUE(settle());
    // Lets the rows take over the final states before they are read.
    hf->frames(2);

    struct Want {
        const char* title;
        const char* state;
        bool playable;
    };
    const Want want[] = {{"Harbour Lights", "mymusic_ready", true},
                         {"2 words", "mymusic_not_mp3", false},
                         {"3 short", "mymusic_too_short", false},
                         {"4 cut", "mymusic_truncated", false}};
    for (int i = 0; i < 4; ++i) {
        GameObject* r = row(i);
        ASSERT_NE(r, nullptr) << i;
        EXPECT_EQ(textAt(r, "name"), want[i].title);
        EXPECT_EQ(textAt(r, "state"), LanguageManager::getValueByKey(want[i].state)) << want[i].title;
        // Guards the comparison above, which would also pass if the lookup handed back the bare
        // key for a missing entry.
        EXPECT_NE(textAt(r, "state"), want[i].state) << "a language table entry for " << want[i].state;
        EXPECT_EQ(activeAt(r, "btn_play"), want[i].playable) << want[i].title;
        EXPECT_FALSE(activeAt(r, "progress_bg")) << want[i].title;
    }
    EXPECT_EQ(textAt(row(0), "singer"), "Me");

    // Difficulty 3 for every own song: stored, and the ready song at once ready again.
    GameObject* header = hf->home().songListContent->find(MyMusicTab::kHeaderName);
    ASSERT_NE(header, nullptr);
    // The click goes through the real button, so the stored value and the renewed making are both
    // its effect.
    header->find("btn_d3")->getComponent<Button>()->click();
    EXPECT_EQ(LocalDataScript::getLocalData<int32_t>("mymusic_difficulty", 0), 3);
    ASSERT_TRUE(settle());
    hf->frames(2);
    const OwnSong& ready = MyMusicLibrary::get().songs()[0];
    ASSERT_EQ(ready.state, OwnSong::State::Ready);
    EXPECT_FALSE(ready.map.analysed);  // every difficulty was made with the first analysis

    row(0)->find("btn_play")->getComponent<Button>()->click();
    ASSERT_TRUE(hf->tg().runUntil([] { return GameLayer::s_instance() != nullptr; }, 1200));
    GameLayer* run = GameLayer::s_instance();
    EXPECT_TRUE(OwnSongRules::isOwnSong(run->songID));
    EXPECT_EQ(run->songData.song_name, "Harbour Lights");
    EXPECT_EQ(run->songData.difficulty, 3);
    // Shows that the run was laid out from a real map and not from an empty one.
    EXPECT_GT(run->restItem.size(), 20u);
}

TEST_F(MyMusicTabTest, OwnSongsStayOutOfTheCatalogueLists) {
    ASSERT_TRUE(hf->waitListFilled());
    hf->home().showTabSongType(MainLayerScript::kMyMusicTab);
    ASSERT_TRUE(settle());
    hf->frames(2);
    hf->home().showTabSongType(0);
    ASSERT_TRUE(hf->waitListFilled());
    // Catalogue rows are named by their song id. std::stoi throws on a name that is not a number,
    // so a leftover row of another kind fails the test as well.
    for (const std::string& name : hf->rowNames()) {
        EXPECT_NE(name, MyMusicTab::kHeaderName);
        EXPECT_FALSE(OwnSongRules::isOwnSong(std::stoi(name))) << name;
    }
    // Equal counts mean that no own song was added to dataList, although the library has four by
    // now.
    EXPECT_EQ(hf->rowNames().size(), SongListEntity::getInstance().dataList.size());
    // Found by id all the same, for the loading screen and the run.
    EXPECT_NE(SongListEntity::getInstance().getDataBySongId(MyMusicLibrary::get().songs()[0].songId), nullptr);
}

}  // namespace

namespace {

TEST_F(MyMusicTabTest, ShowingTheTabAgainMakesOnlyWhatChanged) {
    // Incremented on the worker thread and read here, hence atomic.
    std::atomic<int> analyses{0};
    OwnSongSteps steps;
    steps.analyse = [&analyses](const std::string& p, beats::BeatAnalysis& a, std::string* e,
                                const beats::AnalyseWatch& w) {
        ++analyses;
        return beats::analyseMp3File(p, a, e, w);
    };
    MyMusicLibrary::get().setSteps(steps);
    ASSERT_TRUE(hf->waitListFilled());
    hf->home().showTabSongType(MainLayerScript::kMyMusicTab);
    ASSERT_TRUE(settle());
    EXPECT_EQ(analyses, 1);  // the other three are refused before any analysis
    // Copied, not referenced, because the entry is made anew further down and the old checksum is
    // still needed then.
    const std::string md5 = MyMusicLibrary::get().songs()[0].map.md5;

    // No frame passes between the two calls, so a Ready state right after them can only be one
    // that was kept.
    hf->home().showTabSongType(0);
    hf->home().showTabSongType(MainLayerScript::kMyMusicTab);
    EXPECT_EQ(MyMusicLibrary::get().songs()[0].state, OwnSong::State::Ready);  // playable at once
    ASSERT_TRUE(settle());
    EXPECT_EQ(analyses, 1);

    // The player retags the file: made again, under its new checksum.
    const std::string path = MyMusicLibrary::get().songs()[0].file.path;
    // The tag is appended, so the bytes and with them the checksum change while the sound stays
    // the same.
    writeFile(path, readFile(path) + id3v1("Harbour Lights", "Me Again"));
    // The tab is already open; showing it once more is enough for the changed file to be noticed.
    hf->home().showTabSongType(MainLayerScript::kMyMusicTab);
    ASSERT_TRUE(settle());
    EXPECT_EQ(analyses, 2);
    const OwnSong& song = MyMusicLibrary::get().songs()[0];
    EXPECT_EQ(song.state, OwnSong::State::Ready);
    EXPECT_NE(song.map.md5, md5);
    EXPECT_EQ(song.file.artist, "Me");  // the ID3v2 artist comes first
}

}  // namespace
