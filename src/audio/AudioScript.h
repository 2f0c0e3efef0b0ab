// The game's only sound output: one music player (the song of a run or the
// song previewed on the menus), a pool of one-shot effect players that grows
// when all are busy and never shrinks, and the two players of the police
// siren. Follows the player's sound switch and music volume, and restarts
// music that the system stopped when a headset came or went.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace bw {

class AudioScript : public Component {
public:
    // The single instance, made on first call on a scene object "Audio".
    static AudioScript* getAudioScript();
    // The "Audio" object and its component, or null before the first getAudioScript.
    static GameObject* s_audioObj();
    static AudioScript* s_audioScript();

    Ref<AudioSource> m_musicPlayer;               // child "musicPlayer"
    std::vector<Ref<AudioSource>> m_soundPlayer;  // children "soundPlayer"
    float m_musicVolume = 1.0f;
    float m_soundVolume = 1.0f;
    Ref<AudioSource> m_soundPlayerPoliceBegin;
    Ref<AudioSource> m_soundPlayerPoliceMid;
    bool isShouldPlaying = false;  // the music is meant to be heard
    bool blueToothState = false;   // headset state when music last started or resumed

    void awake() override;
    // The headset check.
    void update(float dt) override;

    // Plays the effect "Audios/" + audioPath unless sound is switched off.
    void playSound(const std::string& audioPath, float volume);
    void playSound_btn() { playSound("tap", 1.0f); }
    void playSound_use() { playSound("use", 1.0f); }
    void playSound_unlock() { playSound("unlock", 1.0f); }

    // Plays a shipped song (resource path) from its start.
    void playMusic(const std::string& audioPath, bool isLoop);
    // Loads a downloaded MP3 file over the next frames and plays it; loadCallback runs once it plays.
    void playMusicByDownFile(const std::string& audioPath, bool isLoop, std::function<void()> loadCallback);
    // A downloaded song still loading will not be played when it has loaded.
    void dropMusicLoad() { ++musicRequest_; }
    void pauseMusic();
    // Plays the music on from where it is; music that played to its end stays ended.
    void resumeMusic();
    // Stops the music and frees its decoder.
    void stopMusic();

    void playPoliceBegin(const std::string& audioPath, float volume);
    void stopPoliceBegin();
    // Also marks the car's siren state Mid.
    void playPoliceMid(const std::string& audioPath, float volume);
    void stopPoliceMid();

    float getMusicVolume() const { return m_musicVolume; }
    float getSoundVolume() const { return m_soundVolume; }
    // Applies to the music player and stores "MusicVolume".
    void setMusicVolume(float volume);
    // Applies to every effect player and stores "SoundVolume".
    void setSoundVolume(float volume);
    // Stops every effect that is playing.
    void stopSound();

    // The music player, for callers that read or set its time and volume.
    AudioSource* musicPlayer() const { return m_musicPlayer.get(); }
    // The run clock after a frame of dt, kept with the music while it plays (see MusicClock).
    float advanceRunClock(float passTime, float dt) const;

private:
    AudioSource* addPlayer(const std::string& name, bool loop, float volume);
    void startMusic(AudioClipPtr clip, bool isLoop);
    static bool soundOn();
    static AudioClipPtr effectClip(const std::string& audioPath, const char* operation);
    void checkHeadset();

    // Whether the music player stopped by itself at the end of a clip that does not loop.
    bool musicEnded(const AudioSource& m) const;

    mutable float startHeld_ = 0.0f;   // how long the run clock has waited for a started song's first samples
    mutable float behindHeld_ = 0.0f;  // how long the music has been far behind the run clock
    // What was last asked of the music: a stop or a pause is not an end.
    enum class MusicAsked { Nothing, Played, Paused, Stopped };
    MusicAsked musicAsked_ = MusicAsked::Nothing;
    // Each request for new music; a load that finishes after a newer one was made is dropped.
    uint64_t musicRequest_ = 0;
};

}  // namespace bw
