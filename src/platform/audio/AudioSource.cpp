/*
 * Turns component calls into operations on a single mixer voice. bind() finds the mixer and
 * creates that voice on the first call made with a live engine. A clip reaches the voice as a
 * reader: setClip() detaches the old one and openReader() attaches the next, while play() opens
 * one again if it was dropped. Position, volume, pitch and loop live in the voice, and the
 * template fields supply only their starting values.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/ReadAheadSource.h"
#include "platform/core/Log.h"

namespace bw {

void AudioSource::describe(Fields<AudioSource>& f) {
    f.add("clip", &AudioSource::clipPath_)
        .add("volume", &AudioSource::initVolume_)
        .add("pitch", &AudioSource::initPitch_)
        .add("loop", &AudioSource::initLoop_)
        .add("playOnAwake", &AudioSource::playOnAwake_);
}

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    if (mixer_ && voice_) mixer_->destroyVoice(voice_);
}

void AudioSource::awake() {
    // Settings go in before play(), so the first block mixed already uses them.
    setVolume(initVolume_);
    setPitch(initPitch_);
    setLoop(initLoop_);
    if (!clipPath_.empty()) setClip(AudioClip::load(clipPath_));
    if (playOnAwake_) play();
}

// Zeroes voice_ but keeps mixer_, which makes bind() answer false from here on: later calls cannot
// create a second voice, and the destructor has nothing left to remove.
void AudioSource::onDestroy() {
    if (mixer_ && voice_) mixer_->destroyVoice(voice_);
    voice_ = 0;
}

// Const, with mutable members, so that getters can create the voice too. A failure for want of an
// engine is not remembered, and the next call tries again.
bool AudioSource::bind() const {
    if (mixer_) return voice_ != 0;
    AudioDevice* dev = AudioDevice::ensure();
    if (!dev) return false;
    mixer_ = dev->mixer();
    voice_ = mixer_->createVoice();
    return true;
}

void AudioSource::setClip(AudioClipPtr clip) {
    clip_ = std::move(clip);
    if (!bind()) return;
    // The old reader is handed out of the lambda and destroyed when this function ends, after the
    // voice has let go of it.
    std::unique_ptr<SampleSource> old = mixer_->withVoice(voice_, [](Voice& v) { return v.setSource(nullptr); });
    if (clip_) openReader();
}

// Needs a non-null clip_ and a successful bind(); both callers check these first. On failure the
// voice is left untouched.
bool AudioSource::openReader() {
    std::string error;
    std::unique_ptr<SampleSource> reader = clip_->openSource(&error);
    if (!reader) {
        Log::error("AudioSource.play: " + clip_->name() + ": " + error);
        return false;
    }
    // Headless, the frame loop itself mixes: a stream decodes ahead on its own thread.
    if (AudioDevice* dev = AudioDevice::current(); dev && dev->isVirtual() && clip_->streamed()) {
        // The reopening lambda holds its own reference to the clip, so a later setClip() cannot
        // free it while the read-ahead source still needs it.
        AudioClipPtr clip = clip_;
        reader = std::make_unique<ReadAheadSource>(std::move(reader), [clip] { return clip->openSource(nullptr); });
    }
    // Keep the position and state a seek or pause left while there was no reader.
    std::unique_ptr<SampleSource> old = mixer_->withVoice(voice_, [&](Voice& v) {
        double pos = v.position();
        auto prev = v.setSource(std::move(reader));
        v.seek(pos);
        return prev;
    });
    return true;
}

void AudioSource::play() {
    if (!clip_ || !bind()) return;
    // No reader is attached after unloadAudioData() or a failed open, so one is opened now; if
    // that fails the voice is not started.
    bool ready = mixer_->withVoice(voice_, [](Voice& v) { return v.hasSource(); });
    if (!ready && !openReader()) return;
    mixer_->withVoice(voice_, [](Voice& v) { v.play(); });
}

void AudioSource::pause() {
    if (bind()) mixer_->withVoice(voice_, [](Voice& v) { v.pause(); });
}

void AudioSource::stop() {
    if (bind()) mixer_->withVoice(voice_, [](Voice& v) { v.stop(); });
}

bool AudioSource::isPlaying() const {
    return bind() && mixer_->withVoice(voice_, [](Voice& v) { return v.playing(); });
}

void AudioSource::unloadAudioData() {
    // Clips in memory are left alone. clip_ itself stays set, which is what lets play() reopen the
    // file.
    if (!clip_ || !clip_->streamed() || !bind()) return;
    std::unique_ptr<SampleSource> old = mixer_->withVoice(voice_, [](Voice& v) { return v.setSource(nullptr); });
}

float AudioSource::time() const {
    if (!bind()) return 0.0f;
    AudioDevice* dev = AudioDevice::current();
    return static_cast<float>(mixer_->voiceSeconds(voice_, dev ? dev->clockSeconds() : 0.0));
}

void AudioSource::setTime(float seconds) {
    if (!clip_ || !bind()) return;
    // Counted in the clip's own frames, not the mixer's. With a 44100 Hz clip one second long,
    // asking for 2.0 s gives 88200, held to the last frame, 44099.
    double frame = static_cast<double>(seconds) * clip_->frequency();
    int64_t len = clip_->lengthFrames();
    // Without a reader (after unloadAudioData) the place is kept for the next play.
    mixer_->withVoice(voice_,
                      [&](Voice& v) { v.seek(len > 0 ? std::min(frame, static_cast<double>(len - 1)) : frame); });
}

float AudioSource::volume() const {
    return bind() ? mixer_->withVoice(voice_, [](Voice& v) { return v.volume(); }) : initVolume_;
}

void AudioSource::setVolume(float v) {
    if (bind()) mixer_->withVoice(voice_, [v](Voice& x) { x.setVolume(v); });
}

float AudioSource::pitch() const {
    return bind() ? mixer_->withVoice(voice_, [](Voice& v) { return v.pitch(); }) : initPitch_;
}

void AudioSource::setPitch(float p) {
    if (bind()) mixer_->withVoice(voice_, [p](Voice& x) { x.setPitch(p); });
}

bool AudioSource::loop() const {
    return bind() && mixer_->withVoice(voice_, [](Voice& v) { return v.loop(); });
}

void AudioSource::setLoop(bool on) {
    if (bind()) mixer_->withVoice(voice_, [on](Voice& x) { x.setLoop(on); });
}

bool AudioSource::getSpectrumData(float* out, int bins, FFTWindow window) const {
    // An invalid count returns before out is touched. Past this point the answer is true, with
    // zeros when there is no voice to read.
    if (!Spectrum::validBins(bins)) return false;
    if (bind() && mixer_->voiceSpectrum(voice_, out, bins, window)) return true;
    std::fill(out, out + bins, 0.0f);
    return true;
}

}  // namespace bw
