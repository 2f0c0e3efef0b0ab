// A reader that decodes ahead on its own thread, for the virtual device: the frame
// loop takes samples that are already decoded instead of waiting for the decoder.
// The samples, the length and the end are exactly those of the wrapped reader.
//
// A decoder's output after a seek can depend, in its last bits, on how far it had
// read before. So the first seek rebuilds the state the wrapped reader would have
// had without any reading ahead (a fresh reader that reads just what was taken),
// seeks that one, and hands it every later call directly.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/SampleSource.h"

namespace bw {

class ReadAheadSource : public SampleSource {
public:
    using Reopen = std::function<std::unique_ptr<SampleSource>()>;
    // Frames decoded ahead at most.
    static constexpr int kAheadFrames = 16384;
    // `reopen` answers a fresh reader of the same file (null when it cannot).
    ReadAheadSource(std::unique_ptr<SampleSource> inner, Reopen reopen);
    ~ReadAheadSource() override;
    ReadAheadSource(const ReadAheadSource&) = delete;
    ReadAheadSource& operator=(const ReadAheadSource&) = delete;

    int rate() const override { return rate_; }
    int channels() const override { return channels_; }
    int64_t lengthFrames() const override { return length_; }
    // Waits only when nothing is decoded yet; 0 once the wrapped reader ended.
    int read(float* out, int frames) override;
    bool seek(int64_t frame) override;

private:
    void work();
    void stopWorker();
    size_t capacitySamples() const { return ring_.size(); }

    std::unique_ptr<SampleSource> inner_;  // the worker's while it runs
    Reopen reopen_;
    const int rate_, channels_;
    const int64_t length_;
    int64_t taken_ = 0;    // frames handed out by read()
    bool direct_ = false;  // after the first seek: every call goes to inner_

    std::mutex m_;
    std::condition_variable forReader_;  // samples came or the end was reached
    std::condition_variable forWorker_;  // room was made, or quit
    bool readerWaits_ = false;
    std::vector<float> ring_;  // interleaved samples
    size_t head_ = 0;          // first unread sample
    size_t count_ = 0;         // samples ready
    bool ended_ = false;       // the wrapped reader answered 0
    bool quit_ = false;
    std::thread worker_;
};

}  // namespace bw
