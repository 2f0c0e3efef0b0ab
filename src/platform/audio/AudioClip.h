// A sound as the game holds it: samples in memory (effects) or a file that is
// decoded while it plays (songs). Clips are immutable and shared; every voice
// that plays one opens its own reader.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/SampleSource.h"

namespace bw {

class Mp3Decoder;

class AudioClip {
public:
    enum class LoadMode { Decompress, Stream };

    ~AudioClip();
    // The clip behind a resource path ("Audios/tap" is assets/Audios/tap.wav or .mp3),
    // loaded once and cached; null (logged once) when missing or unreadable.
    // Stream keeps an MP3 on disk and decodes it while it plays.
    static std::shared_ptr<AudioClip> load(const std::string& resPath, LoadMode mode = LoadMode::Decompress);
    // A WAV file decoded into memory; null with `error` set on failure.
    static std::shared_ptr<AudioClip> loadWav(const std::string& path, std::string* error);
    // An MP3 file decoded into memory; null with `error` set on failure.
    static std::shared_ptr<AudioClip> loadMp3(const std::string& path, std::string* error);
    // An MP3 file streamed from disk; checked and scanned now; null with `error` set on failure.
    static std::shared_ptr<AudioClip> openStream(const std::string& path, std::string* error);
    // Samples already in memory.
    static std::shared_ptr<AudioClip> fromPcm(std::string name, std::shared_ptr<const PcmData> pcm);

    const std::string& name() const { return name_; }
    bool streamed() const { return !pcm_; }
    int frequency() const { return rate_; }
    int channels() const { return channels_; }
    int64_t lengthFrames() const { return frames_; }
    // Length in seconds.
    double length() const { return rate_ > 0 ? static_cast<double>(frames_) / rate_ : 0.0; }
    // A fresh reader positioned at the start; null with `error` set when the file went away.
    std::unique_ptr<SampleSource> openSource(std::string* error) const;

private:
    AudioClip() = default;
    std::string name_;
    std::string path_;                    // streamed clips
    std::shared_ptr<const PcmData> pcm_;  // clips in memory
    int rate_ = 0;
    int channels_ = 0;
    int64_t frames_ = 0;
    mutable std::unique_ptr<Mp3Decoder> spare_;  // the scanning decoder, handed to the first reader
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace bw
