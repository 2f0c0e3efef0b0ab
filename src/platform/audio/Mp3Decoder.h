// An MP3 file decoded as it is read (libmpg123), so memory stays the same
// whatever the song's length. Opening scans the file once for its exact
// length and a seek index.
#pragma once
#include <memory>
#include <string>

#include "platform/audio/SampleSource.h"

namespace bw {

class Mp3Decoder : public SampleSource {
public:
    // Opens `path`; null with `error` set when it is missing or not MP3.
    static std::unique_ptr<Mp3Decoder> open(const std::string& path, std::string* error);
    // Decodes a whole file into memory (short effects); null with `error` set on failure.
    static std::shared_ptr<PcmData> decodeAll(const std::string& path, std::string* error);
    ~Mp3Decoder() override;

    int rate() const override { return rate_; }
    int channels() const override { return channels_; }
    int64_t lengthFrames() const override { return length_; }
    int read(float* out, int frames) override;
    bool seek(int64_t frame) override;

private:
    Mp3Decoder() = default;
    void* handle_ = nullptr;  // mpg123_handle, kept out of this header
    int rate_ = 0;
    int channels_ = 0;
    int64_t length_ = -1;
};

}  // namespace bw
