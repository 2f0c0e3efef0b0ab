// A component that plays one clip at a time through the mixer: play, pause,
// stop, loop, pitch, volume, playback time and the spectrum of what it plays.
// Without a live engine every call is a no-op answering defaults.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Spectrum.h"
#include "platform/core/Component.h"

namespace bw {

class Mixer;

class AudioSource : public Component {
public:
    // Template fields: "clip" (resource path), "volume", "pitch", "loop", "playOnAwake".
    static void describe(Fields<AudioSource>& f);
    AudioSource();
    ~AudioSource() override;
    void awake() override;
    void onDestroy() override;

    // Replaces the clip: stops and rewinds; null leaves the source silent.
    void setClip(AudioClipPtr clip);
    const AudioClipPtr& clip() const { return clip_; }
    // Plays from the current position (the start after a new clip, stop or the end);
    // nothing without a clip. A streamed clip whose reader cannot be opened logs and stays silent.
    void play();
    // Holds the position; isPlaying becomes false.
    void pause();
    // Continues a paused source.
    void unPause() { play(); }
    // Stops and rewinds to the start.
    void stop();
    bool isPlaying() const;
    // Drops the reader and decoded buffers of a streamed clip; the next play reopens the file.
    void unloadAudioData();

    // Playback position in seconds as heard now.
    float time() const;
    // Moves the playback position (clamped into the clip), playing or not.
    void setTime(float seconds);
    // The clip's length in seconds; 0 without a clip.
    float length() const { return clip_ ? static_cast<float>(clip_->length()) : 0.0f; }
    float volume() const;
    // Volume 0..1.
    void setVolume(float v);
    float pitch() const;
    // Speed and pitch together, 0..8.
    void setPitch(float p);
    bool loop() const;
    void setLoop(bool on);

    // Magnitudes of what this source played last (left channel, see Spectrum);
    // zeros when it plays nothing; false when `bins` is not a power of two up to 256.
    bool getSpectrumData(float* out, int bins, FFTWindow window) const;
    bool getSpectrumData(std::vector<float>& out, FFTWindow window) const {
        return getSpectrumData(out.data(), static_cast<int>(out.size()), window);
    }

    // The mixer voice this source plays on (see Mixer::lastMix); 0 without a live engine.
    int voiceId() const { return bind() ? voice_ : 0; }

private:
    bool bind() const;  // finds the mixer and makes the voice on first use
    bool openReader();

    AudioClipPtr clip_;
    mutable std::shared_ptr<Mixer> mixer_;  // shared so the voice can be removed whatever is torn down first
    mutable int voice_ = 0;
    // Template fields.
    std::string clipPath_;
    float initVolume_ = 1, initPitch_ = 1;
    bool initLoop_ = false, playOnAwake_ = false;
};

}  // namespace bw
