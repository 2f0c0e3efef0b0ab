// The game's audio player: effects pool, shipped and downloaded music, the
// sound switch, stored volumes, the siren players and the headset rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AudioTestSupport.h"
#include "audio/AudioScript.h"
#include "audio/BgmUtil.h"
#include "gameplay/CarScript.h"
#include "gameplay/GameLayer.h"
#include "home/MainLayerScript.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "profile/GameData.h"
#include "services/PlatformUtil.h"
#include "support/TestGame.h"

namespace bw {
namespace {

// Drives the audio player through a headless game and checks its state after a known number of
// frames, at 60 to the second. The fixture makes its own sound files, starts the game on them and
// swaps in a platform whose headset state is a bool that the tests flip. Calls act on the player
// at once, while downloads, headset changes and the removal of siren players need a frame to show.
// Playback times are therefore worked out from frame counts, such as 30 frames for 0.5 s.
class FakePlatform : public PlatformUtil {
public:
    // Keeps the address, not the value, so flipping the fixture's bool shows at the next query.
    // The bool belongs to the fixture.
    explicit FakePlatform(bool* headset) : headset_(headset) {}
    void init() override {}
    void vibrate() override {}
    int64_t getTotalRam() override { return 0; }
    std::string getCountryZipCode() override { return "US"; }
    std::string getCPUInfo() override { return ""; }
    std::string getDeviceModel() override { return "test"; }
    int getApiLevel() override { return 0; }
    void getREADPHONESTATE() override {}
    bool checkREADPHONESTATE() override { return true; }
    bool isBlueToothHeadConnected() override { return *headset_; }

private:
    bool* headset_;
};

// Effects of 0.2 s, a looped siren and one shipped song, in an assets folder of their own.
class AudioScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(assets.path + "/Audios/song");
        // 8820 samples at 44100 a second give the 0.2 s that the frame counts in the tests rely
        // on.
        for (const char* n : {"tap", "use", "unlock", "police_begin", "police_mid"})
            test::writeWav(assets.path + "/Audios/" + n + ".wav", test::sine(440, 0.3, 8820));
        fs::copy_file(test::toneMp3(), assets.path + "/Audios/song/tone.mp3");
        start();
    }
    // Also serves as a restart: a test can call it again with a data folder to see what a new game
    // reads back from disk.
    void start(const std::string& dataDir = "") {
        // Without this the new game would be built while the old one was still alive, because the
        // assignment below destroys the old one last.
        game.reset();
        test::TestGameOptions o;
        o.assetsDir = assets.path;
        o.dataDir = dataDir;
        game = std::make_unique<test::TestGame>(o);
        // Installed anew for each game, after it is built, so a restarted game also asks the fake
        // about the headset.
        PlatformUtil::setInstance(std::make_unique<FakePlatform>(&headset));
    }
    AudioScript& audio() { return *AudioScript::getAudioScript(); }
    // Counts the effects pool alone. The music player and the two siren players are separate
    // fields and do not add to it.
    int playingEffects() {
        int n = 0;
        for (auto& p : audio().m_soundPlayer) n += p && p->isPlaying();
        return n;
    }
    std::string song() const { return "Audios/song/tone"; }

    // Members are destroyed in reverse order, so the game goes before the headset flag and the
    // assets folder it uses.
    test::ScratchDir assets;
    bool headset = false;
    std::unique_ptr<test::TestGame> game;
};

TEST_F(AudioScriptTest, OneAudioObjectWithAMusicPlayerAndOneEffectPlayer) {
    AudioScript* a = AudioScript::getAudioScript();
    EXPECT_EQ(AudioScript::getAudioScript(), a);
    ASSERT_TRUE(AudioScript::s_audioObj());
    EXPECT_EQ(AudioScript::s_audioObj()->name(), "Audio");
    EXPECT_EQ(AudioScript::s_audioObj()->parent(), nullptr);
    ASSERT_TRUE(a->m_musicPlayer);
    EXPECT_EQ(a->m_musicPlayer->gameObject()->name(), "musicPlayer");
    EXPECT_TRUE(a->m_musicPlayer->loop());
    EXPECT_EQ(a->m_musicPlayer->pitch(), 1.0f);
    EXPECT_FALSE(a->m_musicPlayer->isPlaying());
    ASSERT_EQ(a->m_soundPlayer.size(), 1u);
    EXPECT_EQ(a->m_soundPlayer[0]->gameObject()->name(), "soundPlayer");
    EXPECT_FALSE(a->m_soundPlayer[0]->loop());
}

TEST_F(AudioScriptTest, EffectPoolGrowsWhenEveryPlayerIsBusyAndNeverShrinks) {
    // The pool starts with one player, which this sound takes. The next two sounds find no free
    // player and add one each, making 2 and then 3.
    audio().playSound("tap", 1);
    audio().playSound_use();
    EXPECT_EQ(audio().m_soundPlayer.size(), 2u);
    EXPECT_EQ(playingEffects(), 2);
    audio().playSound_unlock();
    EXPECT_EQ(audio().m_soundPlayer.size(), 3u);
    EXPECT_EQ(audio().m_soundPlayer[2]->clip()->name(), "Audios/unlock");
    EXPECT_EQ(playingEffects(), 3);

    game->frames(15);  // 0.25 s: every effect has ended
    EXPECT_EQ(playingEffects(), 0);
    audio().playSound("tap", 0.5f);
    EXPECT_EQ(audio().m_soundPlayer.size(), 3u);
    // With all three idle again the first is reused, and it takes the new volume.
    EXPECT_TRUE(audio().m_soundPlayer[0]->isPlaying());
    EXPECT_EQ(audio().m_soundPlayer[0]->volume(), 0.5f);
}

TEST_F(AudioScriptTest, MissingClipsLogTheirPathAndStaySilent) {
    LogCapture log;
    audio().playSound("nope", 1);
    EXPECT_TRUE(log.contains("Audios/nope"));
    EXPECT_EQ(playingEffects(), 0);
    EXPECT_EQ(audio().m_soundPlayer.size(), 1u);

    audio().playPoliceBegin("no_siren", 1);
    EXPECT_TRUE(log.contains("Audios/no_siren"));
    // The siren player is made although its clip is missing, so it can be dereferenced here; it
    // just does not play.
    EXPECT_FALSE(audio().m_soundPlayerPoliceBegin->isPlaying());

    audio().playMusic("Audios/song/none", false);
    EXPECT_TRUE(log.contains("toast: 本地没有音频：Audios/song/none"));
    EXPECT_FALSE(audio().m_musicPlayer->isPlaying());
    // The flag records that music was asked for, not that it plays, so a missing song still sets
    // it.
    EXPECT_TRUE(audio().isShouldPlaying);
}

TEST_F(AudioScriptTest, SoundSwitchOffSilencesEffectsAndSirensButNotMusic) {
    auto* car = GameObject::create("Car")->addComponent<CarScript>();
    GameData::changeSetData<int>(SetData::isOpenSound, 0);
    audio().playSound("tap", 1);
    audio().playPoliceBegin("police_begin", 1);
    audio().playPoliceMid("police_mid", 1);
    EXPECT_EQ(playingEffects(), 0);
    // With the switch off the siren players are not even created, unlike with a missing clip,
    // where an idle one exists.
    EXPECT_FALSE(audio().m_soundPlayerPoliceBegin);
    EXPECT_FALSE(audio().m_soundPlayerPoliceMid);
    // The siren state belongs to the run, not to the sound: it is kept either way.
    EXPECT_EQ(car->policeSoundType, CarScript::PoliceSoundType::Mid);
    audio().playMusic(song(), true);
    EXPECT_TRUE(audio().m_musicPlayer->isPlaying());
}

TEST_F(AudioScriptTest, ShippedMusicPlaysFromItsStartAtTheProfileVolume) {
    // Music takes its volume from the profile when playMusic is called.
    GameData::changeSetData<float>(SetData::volume, 0.6f);
    AudioSource* m = audio().musicPlayer();
    audio().playMusic(song(), false);
    EXPECT_TRUE(m->isPlaying());
    EXPECT_FALSE(m->loop());
    EXPECT_FLOAT_EQ(m->volume(), 0.6f);
    game->frames(30);
    EXPECT_NEAR(m->time(), 0.5, 1e-4);
    audio().playMusic(song(), true);  // again: from the start
    EXPECT_EQ(m->time(), 0.0f);
    EXPECT_TRUE(m->loop());

    // Pausing clears isShouldPlaying, while stopMusic further down leaves it set and rewinds to 0.
    audio().pauseMusic();
    EXPECT_FALSE(m->isPlaying());
    EXPECT_FALSE(audio().isShouldPlaying);
    // These 10 frames pass while paused and must not count: the music was at 0, so 6 frames after
    // the resume it stands at 6 / 60 = 0.1 s.
    game->frames(10);
    audio().resumeMusic();
    EXPECT_TRUE(audio().isShouldPlaying);
    game->frames(6);
    EXPECT_NEAR(m->time(), 0.1, 1e-4);

    audio().stopMusic();
    EXPECT_FALSE(m->isPlaying());
    EXPECT_EQ(m->time(), 0.0f);
    EXPECT_TRUE(audio().isShouldPlaying);
    audio().resumeMusic();  // the freed decoder is opened again
    game->frames(6);
    EXPECT_NEAR(m->time(), 0.1, 1e-4);
}

TEST_F(AudioScriptTest, VolumesAreStoredAndReadWhenThePlayerIsBuilt) {
    audio().playSound("tap", 1);
    // The second sound starts while the first still plays, so the pool holds two players and
    // setSoundVolume has to reach both.
    audio().playSound("use", 1);
    audio().setMusicVolume(0.3f);
    audio().setSoundVolume(0.4f);
    EXPECT_FLOAT_EQ(audio().musicPlayer()->volume(), 0.3f);
    for (auto& p : audio().m_soundPlayer) EXPECT_FLOAT_EQ(p->volume(), 0.4f);
    EXPECT_FLOAT_EQ(game->engine().store().getFloat("MusicVolume", 0), 0.3f);
    EXPECT_FLOAT_EQ(game->engine().store().getFloat("SoundVolume", 0), 0.4f);

    test::ScratchDir keep;
    // The folder is copied while the first game still runs, so the volumes must already be in its
    // files. The restart then reads the copy, which does not depend on the old game.
    std::filesystem::copy(game->dataDir(), keep.path, std::filesystem::copy_options::recursive);
    start(keep.path);
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio().getSoundVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio().musicPlayer()->volume(), 0.3f);
    EXPECT_FLOAT_EQ(audio().m_soundPlayer[0]->volume(), 0.4f);
}

TEST_F(AudioScriptTest, DownloadedMusicPlaysOnALaterFrameThenCallsBack) {
    std::string file = game->dataDir() + "/download/song.mp3";
    std::filesystem::create_directories(game->dataDir() + "/download");
    std::filesystem::copy_file(test::toneMp3(), file);
    // A song is already playing, so the download request can be seen to stop it at once, before
    // its own file is loaded.
    audio().playMusic(song(), false);
    game->frames(3);

    int called = 0;
    audio().playMusicByDownFile(file, true, [&] { ++called; });
    AudioSource* m = audio().musicPlayer();
    EXPECT_FALSE(m->isPlaying());  // the previous song stopped at once
    EXPECT_EQ(called, 0);
    game->frames(1);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(m->isPlaying());
    EXPECT_TRUE(m->loop());
    // The frame that finishes the load starts the song but does not advance it.
    EXPECT_EQ(m->time(), 0.0f);
    // A downloaded clip is named by its full file path, unlike shipped ones, which have names such
    // as Audios/unlock.
    EXPECT_EQ(m->clip()->name(), file);
    game->frames(10);
    EXPECT_EQ(called, 1);
}

TEST_F(AudioScriptTest, MissingOrBrokenDownloadsCallNothingBack) {
    // The file exists, so it passes the existence test and fails later, when it is loaded.
    std::string broken = game->dataDir() + "/broken.mp3";
    { std::ofstream(broken) << "<html>not found</html>"; }
    audio().playMusic(song(), false);
    LogCapture log;
    int called = 0;
    audio().playMusicByDownFile(game->dataDir() + "/none.mp3", false, [&] { ++called; });
    // A missing file is reported within the call, before a frame has run, and the song that was
    // playing is stopped all the same.
    EXPECT_TRUE(log.contains("File not Exists:" + game->dataDir() + "/none.mp3"));
    EXPECT_FALSE(audio().musicPlayer()->isPlaying());
    audio().playMusicByDownFile(broken, false, [&] { ++called; });
    // Loading happens on a later frame, so the error for the broken file appears only after these.
    game->frames(3);
    EXPECT_TRUE(log.contains("LoadAudio error:"));
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(audio().musicPlayer()->isPlaying());
}

// A menu preview still loading from its file when the run's song starts must
// not take the player over: the run's clock follows the music.
TEST_F(AudioScriptTest, MusicAskedForWhileADownloadedSongLoadsKeepsThePlayer) {
    std::string preview = game->dataDir() + "/download/preview.mp3";
    std::filesystem::create_directories(game->dataDir() + "/download");
    std::filesystem::copy_file(test::toneMp3(), preview);
    struct Case {
        const char* what;
        bool throughThePreview;  // the menu preview's own drop, as the loading screen asks for it
    };
    // The download is overtaken in two ways: by the newer song alone, or with the menu preview
    // dropped first. Both must leave the shipped song playing.
    for (Case c : {Case{"a newer song", false}, Case{"the preview dropped", true}}) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        int called = 0;
        BgmUtil* bgm = nullptr;
        if (c.throughThePreview) {
            bgm = GameObject::create("Bgm")->addComponent<BgmUtil>();
            bgm->playDownLoadSong(preview);
            bgm->dropDownCallback();
        } else {
            // The counter must stay at 0, because a download that was overtaken does not call
            // back.
            audio().playMusicByDownFile(preview, true, [&] { ++called; });
        }
        audio().playMusic(song(), false);
        // One frame is enough for a download to load, as the earlier test shows, so five give the
        // late song time to interfere.
        game->frames(5);
        AudioSource* m = audio().musicPlayer();
        ASSERT_TRUE(m->clip());
        EXPECT_NE(m->clip()->name(), preview);
        EXPECT_TRUE(m->isPlaying());
        EXPECT_FALSE(m->loop());
        // 5 / 60 is about 0.083 s; a restart or a takeover would show a smaller time.
        EXPECT_NEAR(m->time(), 5.0 / 60, 1e-3) << "the song went on undisturbed";
        EXPECT_EQ(called, 0);
        EXPECT_TRUE(log.contains("is not played"));
        if (bgm) GameObject::destroy(bgm->gameObject());
    }
}

// A run longer than its song: pausing and resuming after the music has played
// out must not start it again from 0.
TEST_F(AudioScriptTest, MusicThatPlayedToItsEndIsNotStartedAgainByAResume) {
    audio().playMusic(song(), false);
    // 150 frames are 2.5 s, past the end of the 2 s tone, which is not looped.
    game->frames(150);  // the tone lasts 2 s
    AudioSource* m = audio().musicPlayer();
    ASSERT_FALSE(m->isPlaying());
    audio().pauseMusic();
    audio().resumeMusic();
    game->frames(2);
    EXPECT_FALSE(m->isPlaying());
    EXPECT_EQ(m->time(), 0.0f);
    // Paused or stopped music is not ended: it plays again when asked.
    audio().playMusic(song(), false);
    game->frames(30);
    audio().pauseMusic();
    audio().resumeMusic();
    EXPECT_TRUE(m->isPlaying());
    // The resume goes on from the 30 frames already played, 0.5 s, and not from 0.
    EXPECT_NEAR(m->time(), 0.5, 0.02);
    audio().stopMusic();
    // A stopped song counts as not ended although its time is 0 as well, so the time alone cannot
    // tell the two cases apart.
    audio().resumeMusic();
    EXPECT_TRUE(m->isPlaying());
}

TEST_F(AudioScriptTest, SirenPlayersAreMadeOnDemandAndDestroyedByStop) {
    audio().playPoliceBegin("police_begin", 0.7f);
    // This reference does not keep the player alive: it turns false once the player is destroyed,
    // which is checked after the stop.
    Ref<AudioSource> begin = audio().m_soundPlayerPoliceBegin;
    ASSERT_TRUE(begin);
    EXPECT_TRUE(begin->isPlaying());
    EXPECT_FALSE(begin->loop());
    EXPECT_FLOAT_EQ(begin->volume(), 0.7f);
    EXPECT_EQ(begin->gameObject()->name(), "soundPlayer");
    audio().playPoliceBegin("police_begin", 0.7f);
    // A second call while the player exists reuses it and makes no new one.
    EXPECT_EQ(audio().m_soundPlayerPoliceBegin.get(), begin.get());

    audio().playPoliceMid("police_mid", 1);
    ASSERT_TRUE(audio().m_soundPlayerPoliceMid);
    EXPECT_TRUE(audio().m_soundPlayerPoliceMid->loop());
    // 30 frames are 0.5 s, more than twice the 0.2 s clip.
    game->frames(30);  // longer than the clip: the loop goes on
    EXPECT_TRUE(audio().m_soundPlayerPoliceMid->isPlaying());

    audio().stopSound();  // effects only
    EXPECT_TRUE(audio().m_soundPlayerPoliceMid->isPlaying());
    audio().stopPoliceBegin();
    audio().stopPoliceMid();
    // The stop calls take effect on the players' objects by the next frame, so one has to run
    // before the references are tested.
    game->frames(1);
    EXPECT_FALSE(begin);
    EXPECT_FALSE(audio().m_soundPlayerPoliceMid);
    audio().playPoliceBegin("police_begin", 1);
    EXPECT_TRUE(audio().m_soundPlayerPoliceBegin);
    EXPECT_NE(audio().m_soundPlayerPoliceBegin.get(), nullptr);
}

TEST_F(AudioScriptTest, StopSoundStopsEveryPlayingEffect) {
    audio().playSound("tap", 1);
    audio().playSound("use", 1);
    audio().playMusic(song(), true);
    audio().stopSound();
    EXPECT_EQ(playingEffects(), 0);
    // stopSound ends the pool's effects and leaves the music alone.
    EXPECT_TRUE(audio().musicPlayer()->isPlaying());
}

// The system stops the music when a headset comes or goes; the player only sees it stopped.
TEST_F(AudioScriptTest, HeadsetChangeResumesMusicOnTheShownHomeScreenOnly) {
    GameObject* home = GameObject::create("MainLayer");
    home->addComponent<MainLayerScript>();
    struct Case {
        const char* name;
        bool pausedByPlayer, homeShown, resumes;
    };
    // The order matters: after the second case blueToothState is one change behind headset. The
    // third case catches up with the home screen hidden, so that late change cannot resume the
    // music.
    const std::vector<Case> cases = {
        {"interrupted on the home screen", false, true, true},
        {"paused by the player", true, true, false},
        {"home screen hidden", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        home->setActive(c.homeShown);
        audio().playMusic(song(), true);
        // pauseMusic clears isShouldPlaying and marks the pause as the player's wish. Pausing the
        // source directly leaves the flag set, as an interruption by the system does.
        if (c.pausedByPlayer)
            audio().pauseMusic();
        else
            audio().musicPlayer()->pause();
        // Two frames without a flip show that stopped music alone does not cause a resume.
        game->frames(2);
        EXPECT_FALSE(audio().musicPlayer()->isPlaying()) << "no change, no resume";
        headset = !headset;
        game->frames(1);
        EXPECT_EQ(audio().musicPlayer()->isPlaying(), c.resumes);
        // Music paused by the player is not watched, so the change is not even noted.
        EXPECT_EQ(audio().blueToothState, c.pausedByPlayer ? !headset : headset);
    }
}

TEST_F(AudioScriptTest, HeadsetChangeDuringARunResumesAtTheRunClock) {
    GameObject* level = GameObject::create("GameLayer");
    auto* run = level->addComponent<GameLayer>();
    run->setEnabled(false);  // the clock stands still where the test puts it
    struct Case {
        const char* name;
        Consts::GameState state;
        bool arrivedAtEnd, resumes;
    };
    // Only a run that is being played and has not reached the finish flag may resume its music.
    const std::vector<Case> cases = {
        {"playing", Consts::GameState::Gaming, false, true},
        {"past the finish flag", Consts::GameState::Gaming, true, false},
        {"paused or dead", Consts::GameState::Pause, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run->gameState = c.state;
        run->isArriveEndFlag = c.arrivedAtEnd;
        // The music will be at 3 / 60 = 0.05 s when it is paused, far from 1.25, so the time
        // checked below can only come from the run clock.
        run->passTime = 1.25f;
        audio().playMusic(song(), false);
        game->frames(3);
        audio().musicPlayer()->pause();
        headset = !headset;
        game->frames(1);
        EXPECT_EQ(audio().musicPlayer()->isPlaying(), c.resumes);
        // The frame that notices the change also plays on, which adds 1 / 60 s to the run clock's
        // 1.25.
        if (c.resumes) EXPECT_NEAR(audio().musicPlayer()->time(), 1.25 + 1.0 / 60, 1e-4);
    }
}

TEST_F(AudioScriptTest, HeadlessRunClockIsExactlyTheFrameClock) {
    audio().playMusic(song(), false);
    float passTime = 0;
    const float dt = 1.0f / 60;
    // 90 frames are 1.5 s, short of the tone's 2 s, so the music plays throughout.
    for (int i = 0; i < 90; ++i) {
        game->frames(1);
        float next = audio().advanceRunClock(passTime, dt);
        // An exact comparison of floats: the clock must be the plain sum of the frame times, with
        // no correction towards the music's position. The music itself need only stay within 1e-4
        // of it.
        ASSERT_EQ(next, passTime + dt);
        passTime = next;
        ASSERT_NEAR(audio().musicPlayer()->time(), passTime, 1e-4);
    }
}

}  // namespace
}  // namespace bw
