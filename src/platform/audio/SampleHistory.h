// The most recent samples of one channel, kept for spectrum reads.
#pragma once
#include <array>

namespace bw {

class SampleHistory {
public:
    static constexpr int kCapacity = 512;
    static_assert((kCapacity & (kCapacity - 1)) == 0, "push wraps with a mask");
    // Called for every mixed sample, so it wraps with a mask rather than a division.
    void push(float s) {
        buf_[static_cast<size_t>(next_)] = s;
        next_ = (next_ + 1) & (kCapacity - 1);
    }
    // Copies the latest `count` samples (at most kCapacity), oldest first.
    void copyLatest(float* dst, int count) const {
        int start = (next_ - count + kCapacity) % kCapacity;
        for (int i = 0; i < count; ++i) dst[i] = buf_[static_cast<size_t>((start + i) % kCapacity)];
    }
    void clear() { buf_.fill(0.0f); }

private:
    std::array<float, kCapacity> buf_{};
    int next_ = 0;
};

}  // namespace bw
