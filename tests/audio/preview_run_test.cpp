// A menu preview whose download answers once a run has begun: the run keeps
// its song, against the real content server.
#include <gtest/gtest.h>

#include <filesystem>

#include "audio/AudioScript.h"
#include "audio/BgmUtil.h"
#include "gameplay/GameLayer.h"
#include "net/NetTestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace bw::test {
namespace {

TEST(PreviewDuringARun, ADownloadAnsweringAfterTheRunBeganIsDropped) {
    NetTestWorld w;
    BgmUtil* bgm = w.services->addComponent<BgmUtil>();
    std::filesystem::copy_file(std::string(BW_SOURCE_DIR) + "/content/cdn/velkamore/car/song_1007.mp3",
                               w.root + "/velkamore/car/song_1007.mp3");
    ASSERT_TRUE(w.startCdn());
    LogCapture log;
    ASSERT_TRUE(bgm->play(1007));  // downloadable, not on the device yet

    // Another song is started before the download ends: its level and its music.
    GameObject::create("GameLayer")->addComponent<GameLayer>()->setEnabled(false);
    AudioScript* audio = AudioScript::getAudioScript();
    audio->playMusic("Audios/song/song_1006", false);
    ASSERT_TRUE(w.pump([&] { return bgm->isDownloadSongEnd; }, 20));
    w.game->frames(5);

    AudioSource* m = audio->musicPlayer();
    EXPECT_TRUE(w.exists("song_1007.mp3")) << "the file is still kept for later";
    EXPECT_TRUE(m->isPlaying());
    EXPECT_FALSE(m->loop()) << "the run's song, not the looping preview";
    EXPECT_FALSE(log.contains("playMusicByDownFile"));
    EXPECT_TRUE(log.contains(
        "BgmUtil: the preview download of song 1007 answered after another preview or a run began; dropped"));
}

}  // namespace
}  // namespace bw::test
