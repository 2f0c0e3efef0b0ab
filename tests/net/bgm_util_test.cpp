// The menu preview: its window and loop, the fades, pausing and resuming,
// downloading a song first (one at a time), dropped results and failure toasts.
#include <gtest/gtest.h>

#include <filesystem>

#include "NetTestWorld.h"
#include "StallServer.h"
#include "audio/AudioScript.h"
#include "audio/BgmUtil.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"
#include "util/LanguageManager.h"

namespace bw::test {
namespace {
namespace fs = std::filesystem;
using VolumeState = BgmUtil::VolumeState;

// Catalogue rows used: 1006 shipped, window 30..45; 1007 and 1008 downloadable, 1007's window 50..65.
class BgmUtilTest : public ::testing::Test {
protected:
    BgmUtilTest() {
        bgm = w.services->addComponent<BgmUtil>();
        GameData::changeSetData<float>(SetData::volume, 0.5f);
    }
    AudioSource& music() { return *AudioScript::getAudioScript()->musicPlayer(); }
    // The downloadable song `name` as the content server ships it: a download is kept
    // only when it lasts as long as the song's beat map.
    void serve(const std::string& name) {
        fs::copy_file(std::string(BW_SOURCE_DIR) + "/content/cdn/velkamore/car/" + name + ".mp3",
                      w.root + "/velkamore/car/" + name + ".mp3");
    }
    static std::string toastOf(const std::string& key) { return "toast: " + LanguageManager::getValueByKey(key); }

    NetTestWorld w;
    BgmUtil* bgm = nullptr;
};

TEST_F(BgmUtilTest, AShippedPreviewStartsInItsWindowFadesInAndLoopsThere) {
    ASSERT_TRUE(bgm->play(1006));
    EXPECT_EQ(bgm->curPlaySongId, 1006);
    EXPECT_FLOAT_EQ(bgm->song_start, 30.0f);
    EXPECT_FLOAT_EQ(bgm->song_end, 45.0f);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_NEAR(music().time(), 30.1f, 0.01f);
    EXPECT_EQ(music().volume(), 0.0f);
    EXPECT_EQ(bgm->volumeState, VolumeState::Bigger);

    w.game->frames(15);  // a quarter second: half way to the music setting
    EXPECT_NEAR(music().volume(), 0.25f, 0.02f);
    EXPECT_EQ(bgm->volumeState, VolumeState::Bigger);
    w.game->frames(16);
    EXPECT_FLOAT_EQ(music().volume(), 0.5f);
    EXPECT_EQ(bgm->volumeState, VolumeState::Balance);

    // The check runs before the frame's samples are mixed, so a frame may end up to one
    // frame's worth past the window before the next one brings it back.
    music().setTime(44.95f);
    for (int i = 0; i < 30; ++i) {
        w.game->frames(1);
        float t = music().time();
        EXPECT_GE(t, 30.0f);
        EXPECT_LE(t, 45.0f + 1.0f / 60 + 0.001f);
    }
    EXPECT_LT(music().time(), 31.0f) << "jumped back to the window's start";
}

TEST_F(BgmUtilTest, PauseFadesOutAndTheSameSongFadesBackInFromWhereItStopped) {
    ASSERT_TRUE(bgm->play(1006));
    w.game->frames(40);
    bgm->pause();
    EXPECT_EQ(bgm->volumeState, VolumeState::Smaller);
    w.game->frames(29);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_GT(music().volume(), 0.0f);
    w.game->frames(3);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(music().volume(), 0.0f);
    EXPECT_EQ(bgm->volumeState, VolumeState::Balance);
    float stoppedAt = music().time();

    bgm->pause();  // nothing plays: nothing to fade
    EXPECT_EQ(bgm->volumeState, VolumeState::Balance);
    ASSERT_TRUE(bgm->play(1006));
    EXPECT_TRUE(music().isPlaying());
    EXPECT_NEAR(music().time(), stoppedAt, 0.02f);
    EXPECT_EQ(bgm->volumeState, VolumeState::Bigger);
    ASSERT_TRUE(bgm->play(1006));  // already playing: left as it is
    EXPECT_EQ(bgm->volumeState, VolumeState::Bigger);
}

TEST_F(BgmUtilTest, ASongNotOnTheDeviceIsDownloadedThenPreviewedAndOnlyOneDownloadRuns) {
    serve("song_1007");
    serve("song_1008");
    ASSERT_TRUE(w.startCdn());
    ASSERT_TRUE(bgm->play(1007));
    EXPECT_FALSE(bgm->isDownloadSongEnd);
    EXPECT_FALSE(bgm->play(1008)) << "a second download waits for nobody";
    ASSERT_TRUE(w.pump([&] { return bgm->curPlaySongId == 1007 && music().isPlaying(); }, 20));
    EXPECT_TRUE(bgm->isDownloadSongEnd);
    EXPECT_TRUE(w.exists("song_1007.mp3"));
    EXPECT_FLOAT_EQ(bgm->song_start, 50.0f);
    EXPECT_NEAR(music().time(), 50.1f, 0.05f);
    EXPECT_EQ(bgm->volumeState, VolumeState::Bigger);
    EXPECT_EQ(w.cdn.count("song_1008"), 0);

    // Now on the device: played straight from the file, without a request.
    ASSERT_TRUE(bgm->play(1006));
    ASSERT_TRUE(bgm->play(1007));
    ASSERT_TRUE(w.pump([&] { return bgm->curPlaySongId == 1007 && music().isPlaying(); }, 20));
    EXPECT_EQ(w.cdn.count("GET /velkamore/car/song_1007.mp3"), 1);
}

TEST_F(BgmUtilTest, AShippedSongAskedForDuringADownloadPlaysAndTheDownloadOnlyStoresItsFile) {
    serve("song_1007");
    ASSERT_TRUE(w.startCdn());
    LogCapture log;
    ASSERT_TRUE(bgm->play(1007));
    ASSERT_TRUE(bgm->play(1006));
    EXPECT_TRUE(bgm->isDropDownCallback);
    ASSERT_TRUE(w.pump([&] { return bgm->isDownloadSongEnd; }, 20));
    w.game->frames(5);
    EXPECT_TRUE(w.exists("song_1007.mp3"));
    EXPECT_EQ(bgm->curPlaySongId, 1006);
    EXPECT_FLOAT_EQ(bgm->song_start, 30.0f);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FALSE(log.contains("playMusicByDownFile"));
}

TEST_F(BgmUtilTest, FailedPreviewDownloadsShowTheirToastAndFreeTheNextPreview) {
    StallServer hung;
    w.pointAt("127.0.0.1:" + std::to_string(hung.port()));
    w.game->engine().settings().set("net_stall_seconds", "1");
    LogCapture log;
    ASSERT_TRUE(bgm->play(1007));
    EXPECT_FALSE(bgm->play(1008));
    ASSERT_TRUE(w.pump([&] { return bgm->isDownloadSongEnd; }, 8));
    EXPECT_TRUE(log.contains(toastOf("net_error")));
    EXPECT_EQ(bgm->curPlaySongId, 0);

    // The stalled download no longer holds the slot: the next preview is fetched.
    w.pointAt("");  // no address: the downloader refuses at once
    EXPECT_TRUE(bgm->play(1008));
    EXPECT_TRUE(bgm->isDownloadSongEnd);
    EXPECT_TRUE(log.contains(toastOf("song_error")));
    EXPECT_FALSE(bgm->play(999999)) << "not in the catalogue";
}

TEST(BgmUtilAuditionTest, ReadsTwoNumbersInOrder) {
    struct Case {
        const char* text;
        bool ok;
        float start, end;
    };
    const Case cases[] = {
        {"30.00_45.00", true, 30, 45}, {"34.5_49.5", true, 34.5f, 49.5f},
        {"0_1", true, 0, 1},           {"45_30", false, 0, 0},
        {"30_30", false, 0, 0},        {"abc", false, 0, 0},
        {"30_", false, 0, 0},          {"_45", false, 0, 0},
        {"1.5_2.5x", false, 0, 0},     {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        float s = -1, e = -1;
        EXPECT_EQ(BgmUtil::parseAudition(c.text, s, e), c.ok) << c.text;
        if (c.ok) {
            EXPECT_FLOAT_EQ(s, c.start) << c.text;
            EXPECT_FLOAT_EQ(e, c.end) << c.text;
        }
    }
}

}  // namespace
}  // namespace bw::test
