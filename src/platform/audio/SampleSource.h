// Where a voice reads its samples: a clip held in memory or a decoder
// streaming a file. Read from the mixing thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace bw {

class SampleSource {
public:
    virtual ~SampleSource() = default;
    // Samples per channel per second.
    virtual int rate() const = 0;
    // 1 (mono) or 2 (left, right).
    virtual int channels() const = 0;
    // Total frames, or -1 when unknown until the end is reached.
    virtual int64_t lengthFrames() const = 0;
    // Reads up to `frames` interleaved frames; answers how many, 0 at the end.
    virtual int read(float* out, int frames) = 0;
    // Moves the next read to `frame`; false when that is impossible.
    virtual bool seek(int64_t frame) = 0;
};

// Samples kept in memory, shared by every voice that plays them.
struct PcmData {
    int rate = 0;
    int channels = 1;
    std::vector<float> samples;  // interleaved
    int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// Reads a PcmData without copying it.
class PcmSource : public SampleSource {
public:
    explicit PcmSource(std::shared_ptr<const PcmData> data) : data_(std::move(data)) {}
    int rate() const override { return data_->rate; }
    int channels() const override { return data_->channels; }
    int64_t lengthFrames() const override { return data_->frames(); }
    int read(float* out, int frames) override;
    bool seek(int64_t frame) override;

private:
    std::shared_ptr<const PcmData> data_;
    int64_t next_ = 0;
};

}  // namespace bw
