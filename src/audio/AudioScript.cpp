/*
 * Plays the game's music through one looping or one-shot player and its effects through a growing
 * pool, each player being a child object of the component. Music comes either from a resource at
 * once or from a file through an asynchronous load, and both ways end in startMusic. A request
 * counter decides which load may still start, while musicAsked_ and isShouldPlaying record what
 * was wanted, so that a pause, a natural end and an interruption can be told apart. Each frame
 * update looks for a headset change, and advanceRunClock ties a run's time to the music.
 */
#include "audio/AudioScript.h"

#include <exception>
#include <filesystem>

#include "audio/AudioRunLink.h"
#include "audio/MusicClock.h"
#include "frame/Game.h"
#include "frame/ToastScript.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"
#include "profile/HomeView.h"
#include "profile/LocalDataScript.h"
#include "services/PlatformUtil.h"

namespace bw {
namespace {

struct AudioScriptState {
    Ref<GameObject> obj;
    Ref<AudioScript> script;
};

AudioScriptState& state() { return gameState<AudioScriptState>(); }

bool headsetConnected() { return PlatformUtil::getInstance().isBlueToothHeadConnected(); }

float profileMusicVolume() { return GameData::getSetData<float>(SetData::volume); }

}  // namespace

// Makes the object only when no live component is on record. awake fills the same state if it is
// empty, so an instance from a template is found here and no second one is made.
AudioScript* AudioScript::getAudioScript() {
    AudioScriptState& s = state();
    if (AudioScript* a = s.script.get()) return a;
    GameObject* obj = GameObject::create("Audio");
    s.obj = Ref<GameObject>(obj);
    s.script = Ref<AudioScript>(obj->addComponent<AudioScript>());
    return s.script.get();
}

GameObject* AudioScript::s_audioObj() { return state().obj.get(); }
AudioScript* AudioScript::s_audioScript() { return state().script.get(); }

void AudioScript::awake() {
    // One made from a template becomes the single instance as well, unless there is one.
    AudioScriptState& s = state();
    if (!s.script) {
        s.obj = Ref<GameObject>(gameObject());
        s.script = Ref<AudioScript>(this);
    }
    m_musicVolume = LocalDataScript::getLocalData<float>("MusicVolume", 1.0f);
    m_soundVolume = LocalDataScript::getLocalData<float>("SoundVolume", 1.0f);
    m_musicPlayer = Ref<AudioSource>(addPlayer("musicPlayer", true, m_musicVolume));
    m_soundPlayer.push_back(Ref<AudioSource>(addPlayer("soundPlayer", false, m_soundVolume)));
}

AudioSource* AudioScript::addPlayer(const std::string& name, bool loop, float volume) {
    GameObject* child = GameObject::create(name, gameObject());
    auto* src = child->addComponent<AudioSource>();
    src->setLoop(loop);
    src->setPitch(1.0f);
    src->setVolume(volume);
    return src;
}

bool AudioScript::soundOn() { return GameData::getSetData<int>(SetData::isOpenSound) != 0; }

// Logs a missing clip under the name of the calling operation and returns null.
AudioClipPtr AudioScript::effectClip(const std::string& audioPath, const char* operation) {
    std::string resPath = "Audios/" + audioPath;
    AudioClipPtr clip = AudioClip::load(resPath);
    if (!clip) Log::error(std::string("AudioScript.") + operation + ": no audio clip " + resPath);
    return clip;
}

// Reuses the first idle player and adds one only when all are busy: three overlapping effects
// leave a pool of three, and a fourth played after they end reuses the first. Clip and volume are
// set on every call because a reused player still has those of its last effect.
void AudioScript::playSound(const std::string& audioPath, float volume) {
    if (!soundOn()) return;
    AudioClipPtr clip = effectClip(audioPath, "playSound");
    if (!clip) return;
    AudioSource* free = nullptr;
    for (auto& p : m_soundPlayer) {
        if (p && !p->isPlaying()) {
            free = p.get();
            break;
        }
    }
    if (!free) {
        free = addPlayer("soundPlayer", false, volume);
        m_soundPlayer.push_back(Ref<AudioSource>(free));
    }
    free->setClip(clip);
    free->setVolume(volume);
    free->play();
}

// The common last step of both ways to start music. Besides playing, it records the state later
// checks rely on: musicAsked_ for musicEnded, and isShouldPlaying with the current headset state
// for checkHeadset.
void AudioScript::startMusic(AudioClipPtr clip, bool isLoop) {
    AudioSource* m = m_musicPlayer.get();
    if (!m) return;
    m->setClip(std::move(clip));
    m->setTime(0.0f);
    m->play();
    m->setLoop(isLoop);
    // The profile's volume replaces whatever the player had, so a caller that wants a fade must
    // set its starting volume after this.
    m->setVolume(profileMusicVolume());
    musicAsked_ = MusicAsked::Played;
    isShouldPlaying = true;
    blueToothState = headsetConnected();
}

void AudioScript::playMusic(const std::string& audioPath, bool isLoop) {
    // Outdates any file load still under way, which would otherwise take the player from this song
    // when it finishes.
    ++musicRequest_;
    if (AudioSource* m = m_musicPlayer.get(); m && m->isPlaying()) m->stop();
    AudioClipPtr clip = AudioClip::load(audioPath, AudioClip::LoadMode::Stream);
    if (!clip) {
        Log::error("AudioScript.playMusic: no audio clip " + audioPath);
        ToastScript::show("本地没有音频：" + audioPath);
    }
    startMusic(std::move(clip), isLoop);
}

// The old music stops at once, but the new one starts only when the device delivers the clip.
// loadCallback runs only after a successful start: a missing file, no device, a load error or a
// newer request all end without it.
void AudioScript::playMusicByDownFile(const std::string& audioPath, bool isLoop, std::function<void()> loadCallback) {
    const uint64_t request = ++musicRequest_;
    if (AudioSource* m = m_musicPlayer.get(); m && m->isPlaying()) m->stop();
    Log::info("AudioScript.playMusicByDownFile:" + audioPath);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(audioPath, ec)) {
        Log::error("File not Exists:" + audioPath);
        return;
    }
    AudioDevice* device = AudioDevice::ensure();
    if (!device) return;
    // The load may finish after this component is gone, so the callback goes through a Ref and
    // tests it instead of using this.
    Ref<AudioScript> self(this);
    device->requestClip("file://" + audioPath, AudioType::Mpeg,
                        [self, isLoop, request, audioPath,
                         loadCallback = std::move(loadCallback)](AudioClipPtr clip, const std::string& error) {
                            AudioScript* me = self.get();
                            if (!me) return;
                            // Music asked for since (a run's song after a menu preview) has the player now.
                            if (request != me->musicRequest_) {
                                Log::info("AudioScript.playMusicByDownFile: newer music was asked for; " + audioPath +
                                          " is not played");
                                return;
                            }
                            if (!clip) {
                                Log::error("LoadAudio error:" + error);
                                return;
                            }
                            me->startMusic(std::move(clip), isLoop);
                            if (loadCallback) loadCallback();
                        });
}

// Clearing isShouldPlaying keeps checkHeadset from resuming music that was paused on purpose. Does
// nothing when the music is not playing, so an earlier stop or natural end keeps its record.
void AudioScript::pauseMusic() {
    AudioSource* m = m_musicPlayer.get();
    if (!m || !m->isPlaying()) return;
    m->pause();
    musicAsked_ = MusicAsked::Paused;
    isShouldPlaying = false;
}

// A silent player alone does not prove an end. A clip paused at 12 s fails on musicAsked_, one
// interrupted at 12 s fails on its time, and a looping clip has no end.
bool AudioScript::musicEnded(const AudioSource& m) const {
    // The player rewinds a clip that played out; a pause or an interruption keeps its place.
    return musicAsked_ == MusicAsked::Played && m.clip() && !m.loop() && !m.isPlaying() && m.time() <= 0.0f;
}

void AudioScript::resumeMusic() {
    AudioSource* m = m_musicPlayer.get();
    if (!m) return;
    // Played again it would start from 0, under a run clock that is past its end.
    if (musicEnded(*m)) {
        Log::info("AudioScript.resumeMusic: the music has played to its end and is not started again");
        return;
    }
    // Continues from the kept position. Taking the headset state anew means only a change after
    // this moment counts as the next interruption.
    m->unPause();
    musicAsked_ = MusicAsked::Played;
    isShouldPlaying = true;
    blueToothState = headsetConnected();
}

void AudioScript::stopMusic() {
    AudioSource* m = m_musicPlayer.get();
    if (!m) return;
    // Recorded before the early return, so music that is paused or already silent also counts as
    // stopped and musicEnded no longer takes it for a natural end.
    musicAsked_ = MusicAsked::Stopped;
    if (!m->isPlaying()) return;
    m->stop();
    m->unloadAudioData();
    isShouldPlaying = true;
    blueToothState = headsetConnected();
}

// The player is made on the first call and kept. Later calls restart it with the clip and volume
// it was made with, until stopPoliceBegin destroys it and the next call makes a new one.
void AudioScript::playPoliceBegin(const std::string& audioPath, float volume) {
    if (!soundOn()) return;
    if (AudioSource* p = m_soundPlayerPoliceBegin.get()) {
        p->stop();
        p->play();
        return;
    }
    AudioSource* p = addPlayer("soundPlayer", false, volume);
    p->setClip(effectClip(audioPath, "playPoliceBegin"));
    p->play();
    m_soundPlayerPoliceBegin = Ref<AudioSource>(p);
}

void AudioScript::stopPoliceBegin() {
    if (AudioSource* p = m_soundPlayerPoliceBegin.get()) {
        p->stop();
        // Each siren player has its own child object, so that object is destroyed too; the
        // reference is then cleared so the next play builds a fresh one.
        GameObject::destroy(p->gameObject());
    }
    m_soundPlayerPoliceBegin.reset();
}

void AudioScript::playPoliceMid(const std::string& audioPath, float volume) {
    // Comes before the sound switch is read, so the car's state changes even when the siren is not
    // heard.
    seam<AudioRunLink>().markCarSirenMid();
    if (!soundOn()) return;
    if (AudioSource* p = m_soundPlayerPoliceMid.get()) {
        p->stop();
        p->play();
        return;
    }
    // Loops, unlike the opening siren sound, and so goes on until stopPoliceMid.
    AudioSource* p = addPlayer("soundPlayer", true, volume);
    p->setClip(effectClip(audioPath, "playPoliceMid"));
    p->play();
    m_soundPlayerPoliceMid = Ref<AudioSource>(p);
}

void AudioScript::stopPoliceMid() {
    if (AudioSource* p = m_soundPlayerPoliceMid.get()) {
        p->stop();
        GameObject::destroy(p->gameObject());
    }
    m_soundPlayerPoliceMid.reset();
}

void AudioScript::setMusicVolume(float volume) {
    m_musicVolume = volume;
    if (AudioSource* m = m_musicPlayer.get()) m->setVolume(volume);
    LocalDataScript::setLocalData<float>("MusicVolume", volume);
}

void AudioScript::setSoundVolume(float volume) {
    m_soundVolume = volume;
    for (auto& p : m_soundPlayer)
        if (p) p->setVolume(volume);
    LocalDataScript::setLocalData<float>("SoundVolume", volume);
}

void AudioScript::stopSound() {
    // Covers the pool only; the siren players are kept outside it and have their own stop methods.
    for (auto& p : m_soundPlayer)
        if (p && p->isPlaying()) p->stop();
}

// Without usable music time the clock simply adds the frame: 12.0 with a dt of 0.016 becomes
// 12.016. Otherwise MusicClock decides, by fromStart while the clock is still at or below zero and
// by advance afterwards. The held times are mutable because they carry over between frames
// although the method is const.
float AudioScript::advanceRunClock(float passTime, float dt) const {
    AudioSource* m = m_musicPlayer.get();
    AudioDevice* device = AudioDevice::current();
    // The virtual device plays exactly one frame of samples per frame: nothing to correct.
    // Music that is paused, stopped or over says nothing about the run's time.
    if (!m || !device || device->isVirtual() || !m->isPlaying()) {
        behindHeld_ = 0.0f;
        return passTime + dt;
    }
    float music = m->time();
    if (passTime <= 0.0f) return MusicClock::fromStart(dt, music, startHeld_);
    // The clock has left zero, so the wait for the song's start is over and must not count towards
    // the next start.
    startHeld_ = 0.0f;
    // At the end of the clip the music time can go no further, so following it would hold the run
    // back; the clock goes on by dt alone.
    if (m->length() > 0.0f && music >= m->length()) {
        behindHeld_ = 0.0f;
        return passTime + dt;
    }
    return MusicClock::advance(passTime, dt, music, behindHeld_);
}

void AudioScript::update(float) {
    // A failure in the headset query or in resuming is logged and goes no further than this
    // frame's check.
    try {
        checkHeadset();
    } catch (const std::exception& e) {
        Log::error(std::string("AudioScript.update: ") + e.what());
    } catch (...) {
        Log::error("AudioScript.update: unknown failure");
    }
}

// Acts only when music that should be heard is silent and the headset state differs from the one
// noted at the last start or resume. Silence without a headset change, such as a song that ended,
// is left alone.
void AudioScript::checkHeadset() {
    AudioSource* m = m_musicPlayer.get();
    if (!isShouldPlaying || !m || m->isPlaying()) return;
    bool connected = headsetConnected();
    if (connected == blueToothState) return;
    Log::info(std::string("AudioScript: headset ") + (connected ? "connected" : "disconnected") +
              ", the music was interrupted");
    // Stored before anything is resumed, so one change is handled once even when neither a run nor
    // the home view wants the music back.
    blueToothState = connected;
    if (std::optional<float> passTime = seam<AudioRunLink>().gamingPassTime()) {
        resumeMusic();
        // The run clock may have moved on during the silence. If it stands at 42.5 s, the music is
        // placed at 42.5 s as well, so that the two agree again.
        m->setTime(*passTime);
    } else if (seam<HomeView>().isShowing()) {
        resumeMusic();
    }
}

}  // namespace bw
