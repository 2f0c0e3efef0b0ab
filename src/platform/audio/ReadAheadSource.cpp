#include "platform/audio/ReadAheadSource.h"

#include <algorithm>
#include <cstring>

namespace bw {
namespace {
// Frames the worker decodes per turn: small enough to start quickly, big enough to stay ahead.
constexpr int kChunkFrames = 2048;
}  // namespace

ReadAheadSource::ReadAheadSource(std::unique_ptr<SampleSource> inner, Reopen reopen)
    : inner_(std::move(inner)),
      reopen_(std::move(reopen)),
      rate_(inner_->rate()),
      channels_(inner_->channels()),
      length_(inner_->lengthFrames()),
      ring_(static_cast<size_t>(kAheadFrames) * static_cast<size_t>(std::max(channels_, 1))) {
    if (channels_ > 0)
        worker_ = std::thread([this] { work(); });
    else
        direct_ = true;
}

ReadAheadSource::~ReadAheadSource() { stopWorker(); }

void ReadAheadSource::stopWorker() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(m_);
        quit_ = true;
    }
    forWorker_.notify_one();
    worker_.join();
}

int ReadAheadSource::read(float* out, int frames) {
    if (direct_) return inner_->read(out, frames);
    if (frames <= 0) return 0;
    std::unique_lock<std::mutex> lock(m_);
    readerWaits_ = true;
    forReader_.wait(lock, [this] { return count_ > 0 || ended_; });
    readerWaits_ = false;
    const size_t ch = static_cast<size_t>(channels_);
    const size_t want = std::min(count_, static_cast<size_t>(frames) * ch);
    // The ring holds whole frames, so a copy split at its end still splits between frames.
    const size_t first = std::min(want, capacitySamples() - head_);
    std::memcpy(out, ring_.data() + head_, sizeof(float) * first);
    std::memcpy(out + first, ring_.data(), sizeof(float) * (want - first));
    head_ = (head_ + want) % capacitySamples();
    // The worker sleeps once the ring is nearly full and is woken when half of it is free,
    // so it decodes several chunks per wake-up rather than one per read.
    const size_t wakeAt = capacitySamples() / 2;
    const size_t roomBefore = capacitySamples() - count_;
    count_ -= want;
    const bool roomMade = roomBefore < wakeAt && roomBefore + want >= wakeAt;
    lock.unlock();
    if (roomMade) forWorker_.notify_one();
    const int got = static_cast<int>(want / ch);
    taken_ += got;
    return got;
}

bool ReadAheadSource::seek(int64_t frame) {
    if (direct_) return inner_->seek(frame);
    stopWorker();
    direct_ = true;
    std::unique_ptr<SampleSource> fresh = reopen_ ? reopen_() : nullptr;
    if (!fresh) return inner_->seek(frame);  // the best left: the reader that ran ahead
    // Read what the frame loop took, so the seek starts from the same decoder state.
    std::vector<float> skip(static_cast<size_t>(kChunkFrames) * static_cast<size_t>(channels_));
    for (int64_t left = taken_; left > 0;) {
        int got = fresh->read(skip.data(), static_cast<int>(std::min<int64_t>(left, kChunkFrames)));
        if (got <= 0) break;
        left -= got;
    }
    inner_ = std::move(fresh);
    return inner_->seek(frame);
}

void ReadAheadSource::work() {
    const size_t ch = static_cast<size_t>(channels_);
    std::vector<float> chunk(static_cast<size_t>(kChunkFrames) * ch);
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
        forWorker_.wait(lock, [&] { return quit_ || (!ended_ && capacitySamples() - count_ >= chunk.size()); });
        if (quit_) return;
        lock.unlock();
        const int got = inner_->read(chunk.data(), kChunkFrames);
        lock.lock();
        if (got <= 0) {
            ended_ = true;
        } else {
            const size_t n = static_cast<size_t>(got) * ch;
            const size_t tail = (head_ + count_) % capacitySamples();
            const size_t first = std::min(n, capacitySamples() - tail);
            std::memcpy(ring_.data() + tail, chunk.data(), sizeof(float) * first);
            std::memcpy(ring_.data(), chunk.data() + first, sizeof(float) * (n - first));
            count_ += n;
        }
        if (readerWaits_) forReader_.notify_one();
    }
}

}  // namespace bw
