/*
 * Makes clips in two forms: samples held in memory, and an MP3 path decoded while it plays. load
 * picks the file and form for a resource path and goes through the Resources cache; loadWav and
 * loadMp3 decode everything and meet in fromPcm, while openStream keeps only the path and the
 * decoder that measured it. openSource then gives a voice its own reader, over the shared samples
 * or over the file.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>

#include "platform/assets/Resources.h"
#include "platform/audio/Mp3Decoder.h"
#include "platform/core/Log.h"

namespace bw {
namespace {

// SDL converts the file's sample format to float; rate and (up to two) channels stay.
std::shared_ptr<PcmData> decodeWav(const std::string& path, std::string* error) {
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) {
        if (error) *error = path + ": " + SDL_GetError();
        return nullptr;
    }
    // Mono stays mono and anything wider is converted to two, so a 6-channel file yields 2
    // channels.
    int channels = spec.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, channels, spec.freq) < 0) {
        if (error) *error = path + ": " + SDL_GetError();
        SDL_FreeWAV(buf);
        return nullptr;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size, len *
    // len_mult, and not just the input.
    std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), buf, len);
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        if (error) *error = path + ": " + SDL_GetError();
        return nullptr;
    }
    int outBytes = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
    auto pcm = std::make_shared<PcmData>();
    pcm->rate = spec.freq;
    pcm->channels = channels;
    // Dividing and multiplying by channels drops an incomplete last frame: 8004 stereo bytes are
    // 2001 floats, of which 2000 are kept.
    pcm->samples.resize(static_cast<size_t>(outBytes) / sizeof(float) / channels * channels);
    std::memcpy(pcm->samples.data(), work.data(), pcm->samples.size() * sizeof(float));
    if (pcm->samples.empty() || pcm->rate <= 0) {
        if (error) *error = path + ": no samples";
        return nullptr;
    }
    return pcm;
}

}  // namespace

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::fromPcm(std::string name, std::shared_ptr<const PcmData> pcm) {
    if (!pcm || pcm->rate <= 0 || pcm->channels < 1 || pcm->channels > 2) return nullptr;
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name_ = std::move(name);
    c->rate_ = pcm->rate;
    c->channels_ = pcm->channels;
    // frames() must be read before the move below empties pcm.
    c->frames_ = pcm->frames();
    c->pcm_ = std::move(pcm);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::loadWav(const std::string& path, std::string* error) {
    auto pcm = decodeWav(path, error);
    return pcm ? fromPcm(path, pcm) : nullptr;
}

std::shared_ptr<AudioClip> AudioClip::loadMp3(const std::string& path, std::string* error) {
    auto pcm = Mp3Decoder::decodeAll(path, error);
    return pcm ? fromPcm(path, pcm) : nullptr;
}

std::shared_ptr<AudioClip> AudioClip::openStream(const std::string& path, std::string* error) {
    auto d = Mp3Decoder::open(path, error);
    if (!d) return nullptr;
    // AudioSource::setTime clamps against the clip's length, so a stream whose length the decoder
    // cannot tell is refused here.
    if (d->lengthFrames() <= 0) {
        if (error) *error = path + ": length unknown";
        return nullptr;
    }
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name_ = path;
    c->path_ = path;
    c->rate_ = d->rate();
    c->channels_ = d->channels();
    c->frames_ = d->lengthFrames();
    c->spare_ = std::move(d);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& resPath, LoadMode mode) {
    Resources& res = Resources::get();
    // The mode is part of the key, so one MP3 loaded both ways gives two separate clips. A failed
    // load caches its null as well, so later calls return null without looking at the disk or
    // logging again.
    std::string key = std::string(mode == LoadMode::Stream ? "audio-stream:" : "audio:") + resPath;
    return res.cached<AudioClip>(key, [&]() -> std::shared_ptr<AudioClip> {
        std::string error;
        std::shared_ptr<AudioClip> clip;
        // WAV wins when both files exist, and is decoded into memory even in Stream mode.
        if (res.exists(resPath, ".wav")) {
            clip = loadWav(res.filePath(resPath, ".wav"), &error);
        } else if (res.exists(resPath, ".mp3")) {
            std::string file = res.filePath(resPath, ".mp3");
            clip = mode == LoadMode::Stream ? openStream(file, &error) : loadMp3(file, &error);
        } else {
            Log::error("AudioClip.load: no audio resource " + resPath);
            return nullptr;
        }
        if (!clip) {
            Log::error("AudioClip.load: " + resPath + ": " + error);
            return nullptr;
        }
        clip->name_ = resPath;
        return clip;
    });
}

// Only the first reader of a streamed clip gets the decoder left by openStream; the move leaves
// spare_ null, so later readers open path_ again. Clips in memory never reach the file and leave
// `error` untouched.
std::unique_ptr<SampleSource> AudioClip::openSource(std::string* error) const {
    if (pcm_) return std::make_unique<PcmSource>(pcm_);
    if (spare_) return std::move(spare_);
    return Mp3Decoder::open(path_, error);
}

}  // namespace bw
